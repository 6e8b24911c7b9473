/*
 * Checks that, in each language file shipped with the sources, no visible caption is wider than
 * the room its control gives it or cut off by a parent. captionProblem measures one control
 * according to its type, using the style's own rectangles for the caption area, and then walks up
 * through its parents. captionProblems applies it to a window and all its descendants and tags
 * each finding with a place name. The fixture shows each window at its minimum size, visits every
 * visible main-window page in simple and expert mode, and checks the progress, error and query
 * windows. The test repeats all of this after switching to each language through the language
 * menu.
 */
#include "run_windows_fixture.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>

namespace sonwick::test {

namespace {

using namespace Qt::StringLiterals;

// The width a caption takes on screen ("&" marks the accelerator letter).
int captionWidth(const QWidget &control, const QString &caption)
{
    // TextShowMnemonic makes a single "&" take no width, so "&Open" measures as "Open"; size()
    // also honours line breaks and gives the widest line.
    return QFontMetrics(control.font()).size(Qt::TextShowMnemonic, caption).width();
}

// Where a check box or radio button draws its caption.
QRect buttonCaptionRect(const QAbstractButton &button, QStyle::SubElement element)
{
    // The option carries the button's rect, font, state, caption and icon, so the style returns
    // the contents rectangle it would use when painting this very button.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    return button.style()->subElementRect(element, &option, &button);
}

// What is wrong with the caption of one control, or nothing: a caption wider
// than the room its control gives it, or a control cut off by its parents
// (a scrolling area may hide it, which is not cutting it off).
QString captionProblem(const QWidget &control)
{
    QString caption;
    QList<QRect> rooms; // the places the caption is drawn in, each must hold it
    if (const auto *check = qobject_cast<const QCheckBox *>(&control)) {
        caption = check->text();
        rooms << buttonCaptionRect(*check, QStyle::SE_CheckBoxContents);
    } else if (const auto *radio = qobject_cast<const QRadioButton *>(&control)) {
        caption = radio->text();
        rooms << buttonCaptionRect(*radio, QStyle::SE_RadioButtonContents);
    } else if (const auto *button = qobject_cast<const QPushButton *>(&control)) {
        caption = button->text();
        // A push button draws its icon before the text, so the caption's room starts after the
        // icon width plus 4 px.
        QRect room = buttonCaptionRect(*button, QStyle::SE_PushButtonContents);
        if (!button->icon().isNull())
            room.setLeft(room.left() + button->iconSize().width() + 4);
        rooms << room;
    } else if (const auto *label = qobject_cast<const QLabel *>(&control)) {
        // Markup is skipped, and so is any text containing '<', because the drawn width of such
        // text is not the width of the raw string.
        if (label->textFormat() == Qt::RichText || label->text().contains(u'<'))
            return {};
        caption = label->text();
        // The room is the contents rect shrunk by the margin on all four sides; a positive indent
        // moves only the left edge in.
        QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                    -label->margin());
        if (label->indent() > 0)
            room.setLeft(room.left() + label->indent());
        // Wrapped text can always get narrower, so only its wrapped height is tested; clearing
        // rooms skips the width test below but still lets the parent check run.
        if (label->wordWrap()) {
            const int height =
                QFontMetrics(label->font()).boundingRect(room, Qt::TextWordWrap, caption).height();
            if (!caption.isEmpty() && height > room.height())
                return u"needs %1 px of height, has %2"_s.arg(height).arg(room.height());
            rooms.clear();
        } else {
            rooms << room;
        }
    } else if (const auto *group = qobject_cast<const QGroupBox *>(&control)) {
        caption = group->title();
        // With only the frame and label sub-controls set, the style computes the title rectangle;
        // clipping it to the group's rect makes any part of the title outside the box count as
        // lost room.
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = caption;
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect title =
            group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        rooms << title.intersected(group->rect());
    } else if (const auto *list = qobject_cast<const QComboBox *>(&control)) {
        // Any item may be the one shown: each must fit the box's text area.
        QStyleOptionComboBox option;
        // The edit field is where the current item's text is drawn; the first item wider than it
        // is reported, and combo boxes skip the parent check.
        option.initFrom(list);
        option.editable = list->isEditable();
        const QRect room =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        for (int index = 0; index < list->count(); ++index) {
            const int width = QFontMetrics(list->font()).horizontalAdvance(list->itemText(index));
            if (room.width() < width)
                return u"item \"%1\" needs %2 px, has %3"_s.arg(list->itemText(index))
                    .arg(width)
                    .arg(room.width());
        }
        return {};
    } else if (const auto *header = qobject_cast<const QHeaderView *>(&control)) {
        // A column title is never cut to its first letters.
        const QAbstractItemModel *model = header->model();
        // A header without a model has no titles and passes; hidden sections are skipped.
        for (int section = 0; model && section < header->count(); ++section) {
            if (header->isSectionHidden(section))
                continue;
            const QString title = model->headerData(section, header->orientation()).toString();
            QStyleOptionHeader option;
            option.initFrom(header);
            option.text = title;
            option.section = section;
            const int needed =
                header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
            // Only the visible part counts: a 120 px section starting at 500 in a 560 px viewport
            // shows 60 px.
            const int shown =
                std::min(header->sectionSize(section),
                         header->viewport()->width() - header->sectionViewportPosition(section));
            if (!title.isEmpty() && shown < needed)
                return u"column \"%1\" needs %2 px, has %3"_s.arg(title).arg(needed).arg(shown);
        }
        return {};
    } else if (const auto *tabs = qobject_cast<const QTabBar *>(&control)) {
        // Each visible tab must be as wide as its caption and lie wholly inside the bar, so a wide
        // enough tab that reaches past the bar's edge still fails.
        for (int index = 0; index < tabs->count(); ++index) {
            if (!tabs->isTabVisible(index))
                continue;
            const int width = captionWidth(control, tabs->tabText(index));
            const QRect tab = tabs->tabRect(index);
            if (tab.width() < width || !tabs->rect().contains(tab))
                return u"tab \"%1\" needs %2 px, has %3 at %4"_s.arg(tabs->tabText(index))
                    .arg(width)
                    .arg(tab.width())
                    .arg(tab.x());
        }
        return {};
    } else {
        return {};
    }
    // A control without a caption passes without the parent check.
    if (caption.isEmpty())
        return {};
    const int width = captionWidth(control, caption);
    // Every room must hold the whole caption; the first one that is too narrow is reported.
    for (const QRect &room : rooms) {
        if (room.width() < width)
            return u"\"%1\" needs %2 px, has %3"_s.arg(caption).arg(width).arg(room.width());
    }
    // Cut off by a parent that is too small for it?
    QRect area = control.rect();
    for (const QWidget *child = &control, *parent = control.parentWidget(); parent && !child->isWindow();
         child = parent, parent = parent->parentWidget()) {
        // When the parent's parent is a scroll area, parent is its viewport, whose content may
        // reach past it and be scrolled into view.
        if (qobject_cast<const QAbstractScrollArea *>(parent->parentWidget()))
            break; // parent is a scrolling area's viewport
        area.translate(child->pos());
        if (!parent->rect().contains(area))
            return u"\"%1\" is cut off by %2"_s.arg(
                caption, parent->objectName().isEmpty()
                             ? QString::fromLatin1(parent->metaObject()->className())
                             : parent->objectName());
    }
    return {};
}

// Every visible control of a window whose caption does not fit.
QStringList captionProblems(const QWidget &window, const QString &where)
{
    QStringList problems;
    // The window itself comes first; findChildren searches recursively, so every descendant widget
    // follows.
    QList<const QWidget *> controls{&window};
    for (const QWidget *child : window.findChildren<QWidget *>())
        controls << child;
    for (const QWidget *control : controls) {
        // Hidden controls and menu widgets are not measured.
        if (!control->isVisible() || qobject_cast<const QMenu *>(control))
            continue;
        const QString problem = captionProblem(*control);
        if (!problem.isEmpty())
            problems << where + u": "_s + control->objectName() + u" ("_s +
                            QString::fromLatin1(control->metaObject()->className()) + u") "_s + problem;
    }
    return problems;
}

class TextsFitTest : public RunWindowsTest
{
protected:
    // The second pass handles events posted while the first pass was being handled, so geometry
    // has settled before anything is measured.
    void showAndSettle(QWidget &window)
    {
        window.show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Every page of the main window in both modes, at the smallest size the
    // window allows.
    QStringList mainWindowProblems()
    {
        QStringList problems;
        TFormMain &window = *mainWindow;
        showAndSettle(window);
        // At the minimum size each control gets the least room the window can give it.
        window.resize(window.minimumSize());
        QTabWidget *inner = childOf<QTabWidget>(window, "pcLame");
        // Switching mode can change which pages are visible, so tab visibility is checked inside
        // this loop.
        for (const bool expert : {false, true}) {
            if (expert)
                window.actSetExpertModeExecute();
            else
                window.actSetSimpleModeExecute();
            for (int index = 0; index < window.pages()->count(); ++index) {
                if (!window.pages()->isTabVisible(index))
                    continue;
                QWidget *page = window.pages()->widget(index);
                window.pages()->setCurrentWidget(page);
                // A page that holds the inner tab widget is checked once per inner page; any other
                // page is checked once.
                const int innerPages = page->isAncestorOf(inner) ? inner->count() : 1;
                for (int innerIndex = 0; innerIndex < innerPages; ++innerIndex) {
                    if (page->isAncestorOf(inner))
                        inner->setCurrentIndex(innerIndex);
                    QCoreApplication::processEvents();
                    QCoreApplication::processEvents();
                    const QString where =
                        (expert ? u"Expert "_s : u"Simple "_s) + page->objectName() +
                        (page->isAncestorOf(inner) ? u"/"_s + inner->currentWidget()->objectName()
                                                   : QString());
                    problems << captionProblems(window, where);
                }
            }
        }
        return problems;
    }

    QStringList runWindowProblems()
    {
        QStringList problems;
        // Each run window is shown, shrunk to its minimum size, checked and hidden again before
        // the next one.
        for (QWidget *window : {static_cast<QWidget *>(&progress()), static_cast<QWidget *>(&errors()),
                                static_cast<QWidget *>(&query())}) {
            showAndSettle(*window);
            window->resize(window->minimumSize());
            QCoreApplication::processEvents();
            problems << captionProblems(*window, window->objectName());
            window->hide();
        }
        return problems;
    }
};

} // namespace

// In every shipped language, every caption of every visible control fits its
// control: on every page of the main window in both modes at its smallest
// size, and in the progress, error-log and question windows. The smallest
// main window still fits a 640 x 480 screen.
TEST_F(TextsFitTest, EveryCaptionFitsItsControlInEveryShippedLanguage)
{
    // Every .ini file in the sources' data/lang folder is copied into the fixture's lang folder,
    // which the run windows were given as their language folder.
    QStringList languages;
    for (QDirIterator files(QStringLiteral(SONWICK_SOURCE_DIR) + u"/data/lang"_s, {u"*.ini"_s}, QDir::Files);
         files.hasNext();) {
        const QString file = files.next();
        QFile::copy(file, programFolder + u"/lang/"_s + QFileInfo(file).fileName());
        languages << QFileInfo(file).fileName();
    }
    // With at least two languages, switching between them is part of the test.
    ASSERT_GE(languages.size(), 2);
    // This builds the language menu from that folder; the next assertion expects one entry per
    // copied file.
    windows->InitLang(true, 9);
    QMenu *menu = childOf<QMenu>(*mainWindow, "mnuLang");
    ASSERT_EQ(menu->actions().size(), languages.size());
    for (int index = 0; index < languages.size(); ++index) {
        QAction *entry = menu->actions().at(index);
        SCOPED_TRACE(entry->text().toStdString());
        // Triggering an entry loads its language, and the checks that follow measure the captions
        // in it.
        entry->trigger();
        ASSERT_TRUE(IsLangFileOpen());

        // All findings are joined, one per line, into the failure message.
        const QStringList problems = mainWindowProblems() + runWindowProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        // The minimum size is read only after every page in both modes has been shown in this
        // language.
        const QSize smallest = mainWindow->minimumSize();
        EXPECT_LE(smallest.width(), 640);
        EXPECT_LE(smallest.height(), 480);
        // The language's own tab captions, the About page's included.
        EXPECT_EQ(mainWindow->pages()->tabText(
                      mainWindow->pages()->indexOf(childOf<QWidget>(*mainWindow, "tsAbout"))),
                  GetLangString(u"ABOUT"_s, u"Caption"_s, u"About"_s));
    }
}

} // namespace sonwick::test
