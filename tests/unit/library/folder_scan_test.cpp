/*
 * Checks NaturalOrder sorting, FileTypeFilter matching by extension, and the folder walk of
 * ScanFolders and FolderScanJob. The fixture builds a Music tree with hidden entries, non-audio
 * files and four kinds of link. m_wholeTree holds the relative paths a full scan must return, in
 * order. The scan tests cover several roots, each file tied to the root it came from, and
 * unreadable roots listed apart. They also cover progress reports per folder, a cancel callback,
 * and a job that runs on its own thread and still finishes when cancelled.
 */
#include "library/audio_file_types.h"
#include "library/folder_scan.h"
#include "library/natural_order.h"
#include "support/core_application.h"
#include "support/qt_printers.h"
#include "support/temp_env.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

using namespace sonwick;
using namespace sonwick::test;
using namespace Qt::StringLiterals;

namespace {

TEST(NaturalOrder, CountsNumbersAndIgnoresLetterCase)
{
    // Where "Ä" goes depends on the language (Swedish puts it after "Z").
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German));
    QStringList names{
        u"track10.flac"_s, u"Track2.flac"_s, u"track1.flac"_s, u"b"_s,       u"A"_s,     u"a"_s,
        u"10"_s,           u"9"_s,           u"Disc 2"_s,      u"disc 10"_s, u"Ärger"_s, u"Zorn"_s};
    NaturalOrder().sort(names);
    // Numbers inside names count as numbers, so 9 comes before 10 and Disc 2 before disc 10.
    // Letter case is ignored, and under German Ä sorts with A, between a and b.
    EXPECT_EQ(names,
              QStringList({u"9"_s, u"10"_s, u"A"_s, u"a"_s, u"Ärger"_s, u"b"_s, u"Disc 2"_s, u"disc 10"_s,
                           u"track1.flac"_s, u"Track2.flac"_s, u"track10.flac"_s, u"Zorn"_s}));
    QLocale::setDefault(previous);
}

TEST(NaturalOrder, CountsNumbersWithoutALanguageToo)
{
    const QLocale previous;
    // With the C locale numbers are still counted, so 2.flac comes before 10.flac.
    QLocale::setDefault(QLocale::c());
    QStringList names{u"10.flac"_s, u"2.flac"_s, u"b"_s, u"A"_s};
    NaturalOrder().sort(names);
    EXPECT_EQ(names, QStringList({u"2.flac"_s, u"10.flac"_s, u"A"_s, u"b"_s}));
    QLocale::setDefault(previous);
}

TEST(AudioFileTypes, AcceptsListedTypesInAnyCase)
{
    // Only mp3 and WAV are named here. flac, opus, m4a and the other types below are accepted
    // through DecodedAudioTypes, and x.y.oga passes on its last extension alone.
    const FileTypeFilter filter(QStringList{u"mp3"_s, u"WAV"_s} + DecodedAudioTypes());
    for (const char *name : {"a.flac", "a.FLAC", "b.Mp3", "c.wav", "d.opus", "e.m4a", "f.wv", "g.mpc",
                             "h.tta", "i.ape", "j.wma", "k.ogg", "x.y.oga"})
        EXPECT_TRUE(filter.accepts(QString::fromUtf8(name))) << name;
    // A bare "flac", an empty extension, a path whose last part has no extension and an empty name
    // are all refused.
    for (const char *name : {"flac", "a.flac.txt", "cover.jpg", "a.", "dir.flac/x", ""})
        EXPECT_FALSE(filter.accepts(QString::fromUtf8(name))) << name;
}

class FolderScanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // relativePaths compares m_root with each file's root as reported, so m_root is kept in
        // clean form.
        m_root = QDir::cleanPath(m_dir.path() + u"/Music"_s);
        // Besides audio in mixed letter case, the tree holds a text file, a hidden file, a hidden
        // folder and a folder without audio. None of these may appear in a result.
        for (const char *file :
             {"10 b.flac", "2 a.FLAC", "1.mp3", "notes.txt", ".hidden.flac", ".hiddendir/x.flac",
              "Disc 10/01.flac", "Disc 2/01.flac", "Disc 2/Bonus/1.wv", "Empty/readme.txt"})
            writeFile(m_root + u'/' + QString::fromUtf8(file), "audio");
        link(u"1.mp3"_s, u"linked.flac"_s);          // a link to a file is a file
        link(u"nowhere.flac"_s, u"broken.flac"_s);   // a link to nothing is not
        // The target is relative to the link's own folder, so up points at Disc 2, which holds
        // Bonus.
        link(u".."_s, u"Disc 2/Bonus/up"_s);         // a loop back up the tree
        link(m_root + u"/Disc 2"_s, u"to disc 2"_s); // a second way into a folder
    }

    void link(const QString &target, const QString &name)
    {
        ASSERT_TRUE(QFile::link(target, m_root + u'/' + name)) << name.toStdString();
    }

    FolderScanOptions options() const
    {
        FolderScanOptions result;
        result.accepts = [filter = m_filter](const QString &name) { return filter.accepts(name); };
        return result;
    }

    // Besides making paths relative, this checks that every file carries the root it was found
    // under.
    QStringList relativePaths(const FolderScanResult &result, const QString &root) const
    {
        QStringList paths;
        for (const ScannedFile &file : result.files) {
            EXPECT_EQ(file.root, root) << file.path.toStdString();
            paths << QDir(root).relativeFilePath(file.path);
        }
        return paths;
    }

    // The root's own files come first in natural order, with linked.flac after 10 b.flac. Then
    // each sub-folder follows in turn, Disc 2 before Disc 10. broken.flac and to disc 2 are
    // absent.
    const QStringList m_wholeTree{u"1.mp3"_s,          u"2 a.FLAC"_s,       u"10 b.flac"_s,
                                  u"linked.flac"_s,    u"Disc 2/01.flac"_s, u"Disc 2/Bonus/1.wv"_s,
                                  u"Disc 10/01.flac"_s};
    QTemporaryDir m_dir;
    QString m_root;
    FileTypeFilter m_filter{QStringList{u"mp3"_s} + DecodedAudioTypes()};
};

TEST_F(FolderScanTest, ListsEveryAudioFileFilesFirstInNaturalOrder)
{
    // The root is given with /./ and a trailing slash, yet files come back under the clean m_root.
    const FolderScanResult result = ScanFolders({m_root + u"/./"_s}, options());
    EXPECT_FALSE(result.cancelled);
    EXPECT_TRUE(result.unreadableFolders.isEmpty()) << result.unreadableFolders.join(u' ').toStdString();
    // Hidden entries are skipped, the loop and the second way in end at once.
    EXPECT_EQ(relativePaths(result, m_root), m_wholeTree);
    EXPECT_EQ(result.files.first().path, m_root + u"/1.mp3"_s);
}

TEST_F(FolderScanTest, EachRootKeepsItsOwnTree)
{
    const QString disc = m_root + u"/Disc 2"_s;
    const FolderScanResult result =
        ScanFolders({disc, m_root, m_root + u"/1.mp3"_s, m_root + u"/gone"_s}, options());
    // Music is scanned in full although Disc 2 was already listed under its own root, so its two
    // files appear twice. The file path and the missing path are reported as unreadable folders.
    ASSERT_EQ(result.files.size(), 2 + m_wholeTree.size());
    // Each slice is wrapped in a result of its own, so relativePaths checks it against its own
    // root.
    EXPECT_EQ(relativePaths({result.files.mid(0, 2), {}, false}, disc),
              QStringList({u"01.flac"_s, u"Bonus/1.wv"_s}));
    EXPECT_EQ(relativePaths({result.files.mid(2), {}, false}, m_root), m_wholeTree);
    EXPECT_EQ(result.unreadableFolders, QStringList({m_root + u"/1.mp3"_s, m_root + u"/gone"_s}));
}

TEST_F(FolderScanTest, ReportsProgressAndStopsWhenCancelled)
{
    FolderScanOptions withProgress = options();
    // An interval of zero lets a report through at every folder, which the exact count below
    // relies on.
    withProgress.progressInterval = std::chrono::milliseconds(0);
    QList<FolderScanProgress> reports;
    withProgress.progress = [&](const FolderScanProgress &progress) { reports.append(progress); };
    ScanFolders({m_root}, withProgress);
    // One report as each folder is entered: the root, Disc 2, Bonus, Disc 10, Empty.
    ASSERT_EQ(reports.size(), 5);
    EXPECT_EQ(reports.first().folder, m_root);
    EXPECT_EQ(reports.last().folder, m_root + u"/Empty"_s);
    EXPECT_EQ(reports.last().foldersScanned, 5);
    EXPECT_EQ(reports.last().filesFound, m_wholeTree.size());

    FolderScanOptions cancelling = options();
    int asked = 0;
    // The callback answers true from its fourth call on. Although Music is given twice, the result
    // then holds no files at all.
    cancelling.cancelled = [&] { return ++asked > 3; };
    const FolderScanResult cancelled = ScanFolders({m_root, m_root}, cancelling);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(cancelled.files.isEmpty());
    EXPECT_EQ(asked, 4); // nothing more is read once it said so
}

TEST_F(FolderScanTest, JobScansOnAThreadOfItsOwn)
{
    coreTestApplication();
    FolderScanJob job;
    std::optional<FolderScanResult> finished;
    QObject::connect(&job, &FolderScanJob::finished,
                     [&](const FolderScanResult &result) { finished = result; });
    job.start({m_root}, [filter = m_filter](const QString &name) { return filter.accepts(name); });
    // The scan runs on another thread, so finished is waited for rather than checked at once.
    ASSERT_TRUE(waitFor([&] { return finished.has_value(); }));
    EXPECT_FALSE(finished->cancelled);
    EXPECT_EQ(relativePaths(*finished, m_root), m_wholeTree);
    EXPECT_FALSE(job.isRunning());
}

TEST_F(FolderScanTest, CancelledJobStillFinishes)
{
    coreTestApplication();
    FolderScanJob job;
    std::optional<FolderScanResult> finished;
    QObject::connect(&job, &FolderScanJob::finished,
                     [&](const FolderScanResult &result) { finished = result; });
    // Atomic because the accepts callback reads it on the scan thread while the test writes it
    // here.
    std::atomic_bool released = false;
    // The first file holds the scan until the test has cancelled it.
    job.start({m_root}, [&released](const QString &) {
        while (!released)
            std::this_thread::yield();
        return true;
    });
    // cancel is called while the scan is held on its first file, so it is already in effect when
    // the scan goes on.
    job.cancel();
    released = true;
    ASSERT_TRUE(waitFor([&] { return finished.has_value(); }));
    EXPECT_TRUE(finished->cancelled);
    // Fewer files than a full scan shows the scan stopped early.
    EXPECT_LT(finished->files.size(), m_wholeTree.size());
}

} // namespace
