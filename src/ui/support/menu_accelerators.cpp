/*
 * Installs an event filter, owned by the menu or bar, that chooses the accelerators again whenever
 * an entry is added, changed or removed. Each entry keeps its given text and its marked text as
 * dynamic properties. From these, MenuEntryPlainText recovers the given text and notices a text
 * set later, because that text no longer equals the stored marked text.
 */
#include "ui/support/menu_accelerators.h"

#include "localization/menu_accelerators.h"

#include <QAction>
#include <QEvent>
#include <QVariant>
#include <QWidget>
#include <QWidgetAction>

namespace sonwick {

namespace {

// The text an entry was given, and the text it shows with its accelerator.
constexpr char kPlainText[] = "sonwickPlainText";
constexpr char kShownText[] = "sonwickShownText";

bool takesAccelerator(const QAction *entry)
{
    return entry->isVisible() && !entry->isSeparator() && !qobject_cast<const QWidgetAction *>(entry);
}

class AcceleratorKeeper : public QObject
{
public:
    explicit AcceleratorKeeper(QWidget &menuOrBar) : QObject(&menuOrBar), m_widget(menuOrBar)
    {
        menuOrBar.installEventFilter(this);
        assign();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ActionAdded:
        case QEvent::ActionChanged:
        case QEvent::ActionRemoved:
            // assign() calls setText, which itself causes ActionChanged; the flag keeps that from
            // starting assign() again inside itself.
            if (!m_assigning)
                assign();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void assign()
    {
        m_assigning = true;
        QList<QAction *> entries;
        QStringList texts;
        for (QAction *entry : m_widget.actions()) {
            const QString plain = MenuEntryPlainText(*entry);
            if (takesAccelerator(entry)) {
                entries.append(entry);
                texts.append(plain);
            } else if (entry->text() != plain) {
                show(*entry, plain, plain); // a hidden entry gives its letter back
            }
        }
        // Reading shown by i relies on WithAccelerators returning one text per given text, in the
        // same order.
        const QStringList shown = WithAccelerators(texts);
        for (qsizetype i = 0; i < entries.size(); ++i)
            show(*entries[i], texts[i], shown[i]);
        m_assigning = false;
    }

    static void show(QAction &entry, const QString &plain, const QString &shown)
    {
        entry.setProperty(kPlainText, plain);
        entry.setProperty(kShownText, shown);
        entry.setText(shown);
    }

    QWidget &m_widget;
    bool m_assigning = false;
};

} // namespace

void KeepMenuAccelerators(QWidget &menuOrBar)
{
    // No pointer is kept: the keeper's parent is the menu, so it is deleted with it.
    new AcceleratorKeeper(menuOrBar);
}

QString MenuEntryPlainText(const QAction &entry)
{
    // A text set since the accelerator was added is the entry's new text.
    const QVariant shown = entry.property(kShownText);
    // Example: given "Open" and shown, say, "&Open". If the text is later set to "Save", it no
    // longer matches the stored shown text, so "Save" is returned.
    if (shown.isValid() && shown.toString() == entry.text())
        return entry.property(kPlainText).toString();
    return entry.text();
}

void SetMenuEntryText(QAction &entry, const QString &text)
{
    // Comparing with the plain text keeps the marked "&Open" when "Open" is set again, instead of
    // stripping its marker.
    if (MenuEntryPlainText(entry) != text)
        entry.setText(text);
}

} // namespace sonwick
