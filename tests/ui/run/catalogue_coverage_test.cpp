#include "run_windows_fixture.h"

#include "localization/menu_accelerators.h"
#include "localization/string_catalogue.h"
#include "platform/product.h"
#include "platform/profile_file.h"

#include <QComboBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>

namespace sonwick::test {

namespace {

using namespace Qt::StringLiterals;

// A text as the user reads it: without accelerator marks, without the
// shortcut a menu entry shows after a tab, without blanks at either end.
QString readable(const QString &text)
{
    return WithoutAccelerator(text.section(u'\t', 0, 0)).trimmed();
}

// Every text the catalogue can show in the open language: each row's text,
// and for the rows that take values a pattern with any value in their place.
class CatalogueTexts
{
public:
    CatalogueTexts()
    {
        static const QRegularExpression placeholder(uR"(%s|%[1-9])"_s);
        for (const CatalogueEntry &entry : TextCatalogue()) {
            const QString text = CatalogueText(entry);
            m_texts.insert(readable(text));
            // A filter "description|patterns|..." shows its descriptions.
            if (entry.target == TextTarget::DialogFilter || entry.target == TextTarget::OpenFilters) {
                for (const QString &part : text.split(u'|'))
                    m_texts.insert(part.trimmed());
            }
            if (!text.contains(placeholder))
                continue;
            QStringList pieces;
            for (const QString &piece : readable(text).split(placeholder))
                pieces << QRegularExpression::escape(piece);
            m_patterns << QRegularExpression(QRegularExpression::anchoredPattern(pieces.join(u".*"_s)));
        }
    }

    bool contains(const QString &text) const
    {
        if (m_texts.contains(text))
            return true;
        return std::any_of(
            m_patterns.cbegin(), m_patterns.cend(),
            [&text](const QRegularExpression &pattern) { return pattern.match(text).hasMatch(); });
    }

private:
    QSet<QString> m_texts;
    QList<QRegularExpression> m_patterns;
};

// Texts that no language-file key translates: unit labels and separators
// beside fields, the product's name and the addresses it links to, and
// values (numbers, bitrates, the slider values).
bool untranslatedByDesign(const QString &text, const QStringList &languageNames)
{
    static const QStringList fixed{
        u"kHz"_s, u"dB"_s,     u"x ="_s,      u"y ="_s,       u"n ="_s,       u"m ="_s,
        u"/"_s,   u"LAME :"_s, productName(), productTitle(), lameHomePage(), id3libHomePage(),
    };
    static const QRegularExpression value(uR"(^[-+0-9.,: %]*$)"_s);
    return fixed.contains(text) || value.match(text).hasMatch() || languageNames.contains(text) ||
           (!productAddress().isEmpty() && text == productAddress());
}

bool insideFileDialog(const QObject *object)
{
    for (; object; object = object->parent()) {
        if (qobject_cast<const QFileDialog *>(object))
            return true;
    }
    return false;
}

// Every text `window` shows or can show: its title, the captions of its
// labels, buttons and group boxes, the titles of its menus, the texts and
// hints of its actions and menu entries, the hints of its controls, its tab
// captions, column titles and the items of its fixed drop-down lists; each
// with where it was found. The contents of edit boxes and text areas are the
// user's and the program's data, not texts.
QList<std::pair<QString, QString>> shownTexts(QWidget &window)
{
    QList<std::pair<QString, QString>> texts;
    const auto add = [&texts](const QString &text, const QObject *where, const char *what) {
        if (!readable(text).isEmpty())
            texts.append({readable(text), where->objectName() + u' ' + QString::fromLatin1(what)});
    };
    add(window.windowTitle(), &window, "title");
    QList<QWidget *> widgets{&window};
    widgets << window.findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (insideFileDialog(widget))
            continue;
        add(widget->toolTip(), widget, "hint");
        if (auto *label = qobject_cast<QLabel *>(widget))
            add(label->text(), label, "caption");
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            add(button->text(), button, "caption");
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            add(group->title(), group, "title");
        else if (auto *menu = qobject_cast<QMenu *>(widget))
            add(menu->title(), menu, "title");
        else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int index = 0; index < tabs->count(); ++index)
                add(tabs->tabText(index), tabs, "tab");
        } else if (auto *header = qobject_cast<QHeaderView *>(widget)) {
            for (int section = 0; header->model() && section < header->count(); ++section)
                add(header->model()->headerData(section, header->orientation()).toString(), header, "column");
        } else if (auto *list = qobject_cast<QComboBox *>(widget); list && !list->isEditable()) {
            for (int index = 0; index < list->count(); ++index)
                add(list->itemText(index), list, "item");
        }
    }
    for (QAction *command : window.findChildren<QAction *>()) {
        if (insideFileDialog(command))
            continue;
        add(command->text(), command, "text");
        // Without a hint of its own an action offers its text, shortened.
        QString derived = command->text();
        derived.remove(u"..."_s);
        if (readable(command->toolTip()) != readable(derived))
            add(command->toolTip(), command, "hint");
    }
    // A file dialog is Qt's own and speaks the desktop's language; only its
    // filters' descriptions are the program's.
    for (QFileDialog *dialog : window.findChildren<QFileDialog *>()) {
        for (const QString &filter : dialog->nameFilters())
            add(filter.section(u" ("_s, 0, 0), dialog, "filter");
    }
    return texts;
}

class CatalogueCoverageTest : public RunWindowsTest
{
protected:
    // The texts of every window found neither in the catalogue nor among
    // the texts no key translates.
    QStringList strayTexts(const QStringList &languageNames)
    {
        const CatalogueTexts catalogue;
        QStringList stray;
        for (QWidget *window : {static_cast<QWidget *>(mainWindow.get()), static_cast<QWidget *>(&progress()),
                                static_cast<QWidget *>(&errors()), static_cast<QWidget *>(&query())}) {
            for (const auto &[text, where] : shownTexts(*window)) {
                if (!catalogue.contains(text) && !untranslatedByDesign(text, languageNames))
                    stray << window->objectName() + u": "_s + where + u": \""_s + text + u'"';
            }
        }
        stray.removeDuplicates();
        return stray;
    }
};

} // namespace

// In every shipped language, and with none: every text the four windows show,
// in both modes, before and after a run, comes from the catalogue (the
// language file) or is one of the few that no key translates.
TEST_F(CatalogueCoverageTest, EveryWindowShowsOnlyCatalogueTextsInEveryLanguage)
{
    QStringList languageFiles;
    QStringList languageNames;
    for (QDirIterator files(QStringLiteral(SONWICK_SOURCE_DIR) + u"/data/lang"_s, {u"*.ini"_s}, QDir::Files);
         files.hasNext();) {
        const QString file = files.next();
        QFile::copy(file, programFolder + u"/lang/"_s + QFileInfo(file).fileName());
        languageFiles << QFileInfo(file).fileName();
        languageNames << ProfileFile(file).readString(u"INFO"_s, u"LangName"_s);
    }
    ASSERT_GE(languageFiles.size(), 2);
    windows->InitLang(true, 9);
    QMenu *menu = childOf<QMenu>(*mainWindow, "mnuLang");
    ASSERT_EQ(menu->actions().size(), languageFiles.size());
    addInput(u"one.wav"_s, {u"lame-progress 2"_s, u"write-output"_s, u"exit 0"_s});
    // Each language runs the file again; no question stops the run.
    check("chOverwrite")->setChecked(true);

    // No language file first, then each shipped one.
    for (int language = -1; language < languageFiles.size(); ++language) {
        if (language >= 0)
            menu->actions().at(language)->trigger();
        SCOPED_TRACE(language < 0 ? std::string("no language file")
                                  : languageFiles.at(language).toStdString());
        ASSERT_EQ(IsLangFileOpen(), language >= 0);

        for (const bool expert : {false, true}) {
            if (expert)
                mainWindow->actSetExpertModeExecute();
            else
                mainWindow->actSetSimpleModeExecute();
            const QStringList stray = strayTexts(languageNames);
            EXPECT_TRUE(stray.isEmpty())
                << (expert ? "Expert mode:\n" : "Simple mode:\n") << stray.join(u'\n').toStdString();
        }
        // After a run: the progress window's ending caption, "Close", the row's state.
        mainWindow->fileList()->setSelected(0, true);
        ASSERT_TRUE(encodeToEnd());
        const QStringList stray = strayTexts(languageNames);
        EXPECT_TRUE(stray.isEmpty()) << "after a run:\n" << stray.join(u'\n').toStdString();
    }
}

} // namespace sonwick::test
