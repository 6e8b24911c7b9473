#include "ui/support/catalogue_texts.h"

#include "localization/string_catalogue.h"
#include "ui/support/control_index.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace sonwick {

namespace {

void setCaption(QObject *target, const QString &text)
{
    if (auto *button = qobject_cast<QAbstractButton *>(target))
        button->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(target))
        group->setTitle(text);
    else if (auto *label = qobject_cast<QLabel *>(target))
        label->setText(text);
    else if (auto *menu = qobject_cast<QMenu *>(target))
        menu->setTitle(text);
    else if (auto *entryAction = qobject_cast<QAction *>(target))
        entryAction->setText(text);
}

// Puts one row's text on its control; returns false for rows no control
// takes here (stored texts, messages, and what the window builds itself).
bool applyRow(const CatalogueEntry &entry, const ControlIndex &controls,
              const QList<QTabWidget *> &pageControls, QWidget *window)
{
    switch (entry.target) {
    case TextTarget::Caption:
        setCaption(controls.find(entry.objectName), CatalogueText(entry));
        return true;
    case TextTarget::Action:
        if (auto *command = controls.find<QAction>(entry.objectName)) {
            const QString text = CatalogueText(entry);
            command->setText(text);
            command->setToolTip(text);
        }
        return true;
    case TextTarget::ActionHint:
        if (auto *command = controls.find<QAction>(entry.objectName))
            command->setToolTip(CatalogueText(entry));
        return true;
    case TextTarget::ButtonHint:
        if (auto *widget = controls.find<QWidget>(entry.objectName))
            widget->setToolTip(CatalogueText(entry));
        return true;
    case TextTarget::PageCaption:
        if (auto *page = controls.find<QWidget>(entry.objectName)) {
            for (QTabWidget *tabs : pageControls) {
                const int index = tabs->indexOf(page);
                if (index >= 0)
                    tabs->setTabText(index, CatalogueText(entry));
            }
        }
        return true;
    case TextTarget::Item:
        // Only the text changes; the chosen item stays chosen.
        if (auto *list = controls.find<QComboBox>(entry.objectName)) {
            if (entry.index >= 0 && entry.index < list->count())
                list->setItemText(entry.index, CatalogueText(entry));
        }
        return true;
    case TextTarget::WindowTitle:
        if (window)
            window->setWindowTitle(CatalogueText(entry));
        return true;
    case TextTarget::StoredText:   // kept by whoever uses it
    case TextTarget::ColumnTitle:  // the file list reads its titles itself
    case TextTarget::DialogFilter: // the filters are built by the window, all at once
    case TextTarget::DialogSuffix:
    case TextTarget::OpenFilters:
    case TextTarget::Message:
        break;
    }
    return false;
}

} // namespace

QString applyMainWindowTexts(const ControlIndex &controls, const QList<QTabWidget *> &pageControls)
{
    QString openWith;
    for (const CatalogueEntry &entry : CatalogueRows(CatalogueWindow::Main)) {
        // The main window's title is the product's, untranslated: it has no row.
        if (!applyRow(entry, controls, pageControls, nullptr) && entry.target == TextTarget::StoredText &&
            entry.key == QLatin1String("OpenWith"))
            openWith = CatalogueText(entry);
    }
    // Entries that repeat another's caption; those following an action
    // already show its new text.
    for (const CaptionCopy &copy : CatalogueCaptionCopies()) {
        auto *target = controls.find<QAction>(copy.target);
        auto *source = controls.find<QAction>(copy.source);
        if (target && source && !target->property("followsAction").toBool())
            target->setText(source->text());
    }
    return openWith;
}

void applyWindowTexts(QWidget &window, CatalogueWindow rows)
{
    const ControlIndex controls(window);
    for (const CatalogueEntry &entry : CatalogueRows(rows))
        applyRow(entry, controls, {}, &window);
}

} // namespace sonwick
