// A tagged FLAC library converted from the window with the real lame: the
// folder dropped on the list, names from a pattern with optional parts, the
// tags and covers in every MP3 as an independent reader sees them; then a
// second run with "Skip files that are already converted" that starts no
// encoder and touches no output.
#include "run_windows_fixture.h"

#include "support/flac_library.h"
#include "support/media_tools.h"
#include "ui/main_window/folder_adding.h"
#include "ui/main_window/program_options_view.h"
#include "ui/pages/file_list_view.h"
#include "ui/pages/in_out_page.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>

namespace sonwick::test {
namespace {

using namespace Qt::StringLiterals;

class FlacLibraryRunTest : public RunWindowsTest
{
protected:
    QMap<QString, QDateTime> modificationTimes(const QString &folder) const
    {
        QMap<QString, QDateTime> times;
        for (const QString &file : filesBelow(folder))
            times.insert(file, QFileInfo(folder + u'/' + file).lastModified());
        return times;
    }
};

TEST_F(FlacLibraryRunTest, DroppedLibraryIsNamedByItsTagsAndSkippedTheSecondTimeTakesSeconds)
{
    const QString lame = QStandardPaths::findExecutable(u"lame"_s);
    if (lame.isEmpty())
        GTEST_SKIP() << "lame is not installed";
    for (const QString &missing : {missingMediaTools(), missingTagReader()}) {
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }
    const FlacLibrary library = makeFlacLibrary(env->filePath(u"Library"_s));
    ASSERT_TRUE(library.error.isEmpty()) << library.error.toStdString();
    // The real encoder, through a script that notes each start.
    const QString starts = env->filePath(u"lame-starts.log"_s);
    const QString encoder = env->filePath(u"lame"_s);
    writeFile(encoder,
              "#!/bin/sh\necho \"$*\" >>'" + starts.toUtf8() + "'\nexec " + lame.toUtf8() + " \"$@\"\n");
    QFile::setPermissions(encoder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    mainWindow->setLameExe(encoder);
    // The Tag page adds nothing of its own: a text typed there would win over the source's.
    check("chAddId3Tag")->setChecked(true);
    check("chAutoNumbering")->setChecked(false);
    childOf<QLineEdit>(*mainWindow, "edTitle")->clear();

    QSignalSpy scanned(&mainWindow->folderAdding(), &FolderAdding::scanFinished);
    emit mainWindow->fileListView()->filesDropped({library.folder});
    ASSERT_TRUE(QTest::qWaitFor([&] { return scanned.count() == 1; }, 10000));
    ASSERT_EQ(mainWindow->fileList()->rowCount(), library.files.size());

    const QString out = env->filePath(u"out"_s);
    const InOutPage &page = mainWindow->inOutPage();
    page.rbUseBelow->setChecked(true);
    page.edOutDir->setText(out);
    page.edOutNamePattern->setText(kFlacLibraryPattern);
    emit page.edOutNamePattern->editingFinished();
    ASSERT_EQ(mainWindow->programOptions().output().OutNamePattern, kFlacLibraryPattern);
    page.chSkipConverted->setChecked(true);
    page.chCopyPictures->setChecked(true);
    mainAction("actSelectAll")->trigger();
    mainAction("actEncode")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return allRows(RowRunState::Done); }, 60000));

    EXPECT_EQ(filesBelow(out), expectedFlacLibraryOutputs(library));
    for (const FlacLibraryFile &file : library.files)
        EXPECT_EQ(readId3Frames(out + u'/' + file.output), file.frames) << file.source.toStdString();
    for (auto it = library.pictures.begin(); it != library.pictures.end(); ++it)
        EXPECT_EQ(readFile(out + u'/' + it.value()), readFile(library.folder + u'/' + it.key()));
    const qsizetype encoderStarts = readFile(starts).count(out.toUtf8() + '/');
    EXPECT_EQ(encoderStarts, library.files.size());

    // Again: every output is up to date, nobody is asked, LAME does not start.
    const QMap<QString, QDateTime> written = modificationTimes(out);
    mainAction("actEncode")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return allRows(RowRunState::Skipped); }, 30000));
    EXPECT_FALSE(windows->query().isVisible());
    EXPECT_EQ(readFile(starts).count(out.toUtf8() + '/'), encoderStarts);
    EXPECT_EQ(modificationTimes(out), written);
}

} // namespace
} // namespace sonwick::test
