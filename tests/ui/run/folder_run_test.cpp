// Whole folders in the window: a dropped folder enters the list in natural
// order with its root while the window answers, the Input / Output page shows
// where the current row goes and refuses a pattern it cannot use, and a run
// rebuilds the tree and skips what it converted before.
#include "run_windows_fixture.h"

#include "ui/main_window/folder_adding.h"
#include "ui/main_window/program_options_view.h"
#include "ui/pages/file_list_view.h"
#include "ui/pages/in_out_page.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>

namespace sonwick::test {
namespace {

using namespace Qt::StringLiterals;

class FolderRunTest : public RunWindowsTest
{
protected:
    QString makeInput(const QString &relative)
    {
        const QString path = env->filePath(u"Music/"_s + relative);
        writeFile(path, tinyAudioFor(path));
        writeFakeScript(path + u".fake"_s, {u"write-output 10"_s, u"exit 0"_s});
        return path;
    }

    QStringList rowsRelative() const
    {
        QStringList rows;
        for (const FileListRow &row : mainWindow->fileList()->rows())
            rows << QDir(env->filePath(u"Music"_s)).relativeFilePath(row.fullPath());
        return rows;
    }

    const InOutPage &page() const { return mainWindow->inOutPage(); }
};

TEST_F(FolderRunTest, DroppedFolderIsAddedWithItsRootAndConvertedIntoTheSameTree)
{
    makeInput(u"AC:DC/What?/10 End.wav"_s);
    makeInput(u"AC:DC/What?/2 Intro.wav"_s);
    makeInput(u"Live.../1.wav"_s);
    makeInput(u".hidden/x.wav"_s);
    writeFile(env->filePath(u"Music/Live.../cover.jpg"_s), "jpeg");
    const QString loose = env->filePath(u"loose.wav"_s);
    writeFile(loose, tinyAudioFor(loose));
    writeFakeScript(loose + u".fake"_s, {u"write-output 10"_s, u"exit 0"_s});

    QSignalSpy scanned(&mainWindow->folderAdding(), &FolderAdding::scanFinished);
    emit mainWindow->fileListView()->filesDropped({loose, env->filePath(u"Music"_s)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return scanned.count() == 1; }, 10000));
    EXPECT_EQ(rowsRelative(), (QStringList{u"../loose.wav"_s, u"AC:DC/What?/2 Intro.wav"_s,
                                           u"AC:DC/What?/10 End.wav"_s, u"Live.../1.wav"_s}));
    EXPECT_TRUE(mainWindow->fileList()->row(0).root.isEmpty());
    EXPECT_EQ(mainWindow->fileList()->row(1).root, env->filePath(u"Music"_s));

    // The page says where the current row goes, as the options are edited.
    const QString out = env->filePath(u"out"_s);
    page().rbUseBelow->setChecked(true);
    page().edOutDir->setText(out);
    page().chKeepFolderStructure->setChecked(true);
    mainWindow->fileListView()->setCurrentIndex(mainWindow->fileList()->index(2, FileListModel::FileColumn));
    EXPECT_EQ(page().edOutputPreview->text(), out + u"/AC_DC/What_/10 End.mp3"_s);
    page().edOutNamePattern->setText(u"[%album%/]%filename% (%title%"_s);
    EXPECT_EQ(page().edOutputPreview->text(), out + u"/AC_DC/What_/10 End (.mp3"_s) << "as typed";
    page().edOutNamePattern->setText(u"%nope%/%filename%"_s);
    EXPECT_TRUE(page().edOutputPreview->text().contains(u"%nope%"_s))
        << page().edOutputPreview->text().toStdString();
    emit page().edOutNamePattern->editingFinished();
    EXPECT_TRUE(page().edOutNamePattern->text().isEmpty()) << "refused: the pattern in use stays";
    EXPECT_TRUE(mainWindow->programOptions().output().OutNamePattern.isEmpty());
    EXPECT_TRUE(page().edOutputPreview->text().contains(u"%nope%"_s));
    page().edOutNamePattern->setText(u"[%album% - ]%filename%"_s);
    emit page().edOutNamePattern->editingFinished();
    EXPECT_EQ(mainWindow->programOptions().output().OutNamePattern, u"[%album% - ]%filename%"_s);
    EXPECT_EQ(page().edOutputPreview->text(), out + u"/AC_DC/What_/10 End.mp3"_s);

    page().chSkipConverted->setChecked(true);
    page().chCopyPictures->setChecked(true);
    // Making a row current selected it alone.
    mainAction("actSelectAll")->trigger();
    mainAction("actEncode")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([this] { return allRows(RowRunState::Done); }, 20000));
    for (const char *file :
         {"loose.mp3", "AC_DC/What_/2 Intro.mp3", "AC_DC/What_/10 End.mp3", "Live/1.mp3", "Live/cover.jpg"})
        EXPECT_TRUE(QFileInfo::exists(out + u'/' + QString::fromUtf8(file))) << file;

    // Again: everything is up to date, nobody is asked, LAME does not run.
    QFile::remove(env->filePath(u"args.log"_s));
    mainAction("actEncode")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([this] { return allRows(RowRunState::Skipped); }, 20000));
    EXPECT_FALSE(windows->query().isVisible());
}

} // namespace
} // namespace sonwick::test
