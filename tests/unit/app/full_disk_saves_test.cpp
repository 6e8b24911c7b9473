/*
 * Runs each of the program's file writers against a disk that is full, through the FullDisk
 * helper. Each writer is wrapped in a Case that returns the message a user would see, empty on
 * success. Each case gets a fresh FullDisk and a file of known bytes, and the save then runs under
 * FullDisk::runWhileFull. The test then checks that the message names the file and, where the
 * writer gives one, the system's reason, and that the file on disk is unchanged.
 */
#include "filelist/file_list_model.h"
#include "frame/program_settings.h"
#include "jobs/error_log.h"
#include "jobs/script_export.h"
#include "settings/encoder_settings.h"
#include "shell/desktop_entry.h"
#include "support/core_application.h"
#include "support/full_disk.h"
#include "support/temp_env.h"
#include "support/wav.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace sonwick::test {
namespace {

// Every file the program saves, on a full disk: the save reports the file
// and the reason (or, for the quiet error log, just fails), and the old file
// keeps every byte. Writers that report success and leave an empty file
// lost __Last.ini this way.
TEST(FullDiskSaves, EverySaveKeepsTheOldFileAndSaysWhy)
{
    coreTestApplication();
    QTemporaryDir inputs;
    const QString song = inputs.filePath(u"song.wav"_s);
    writeFile(song, tinyAudioFor(song));
    FileListModel list;
    // The list holds one real song, so the list and script savers have something to write.
    ASSERT_TRUE(list.AddToList(song));
    ErrorLog log;
    // More than the slack of the last block an existing file may own.
    log.AddError(QString(8000, u'm'), u"Main"_s, u"Encoding"_s);

    struct Case
    {
        const char *name;
        std::function<QString(const QString &path)> save; // the message shown, empty on success
    };
    // Writers that throw are turned into the same contract as the others: the text of a
    // std::exception becomes the message, and a normal return becomes an empty string.
    const auto caught = [](const std::function<void()> &save) {
        try {
            save();
        } catch (const std::exception &error) {
            return QString::fromUtf8(error.what());
        }
        return QString();
    };
    const Case cases[] = {
        {"list.lst", [&](const QString &path) { return caught([&] { list.SaveFileList(path); }); }},
        {"job.sh",
         [&](const QString &path) {
             return caught([&] {
                 // Only the encoder and the two command templates are set. The remaining
                 // ScriptOptions fields stay default-constructed.
                 SaveShellScript(path, list.selectedPaths(),
                                 ScriptOptions{u"lame"_s,
                                               u"-V 2 <input_file> <output_file>"_s,
                                               u"--decode <input_file> <output_file>"_s,
                                               {},
                                               {},
                                               {},
                                               {},
                                               {}});
             });
         }},
        {"SWK_Errors.log", [&](const QString &path) { return caught([&] { log.SaveErrorLogAs(path); }); }},
        {"Errors.log", [&](const QString &path) { return log.SaveErrorLog(path) ? QString() : path; }},
        {"__Last.ini",
         [&](const QString &path) {
             QString error;
             return SaveLameSettings(EncoderSettings{}, path, &error) ? QString() : error;
         }},
        {"sonwick.ini",
         [&](const QString &path) {
             return caught([&] {
                 // SaveInfoToIni takes a folder layout rather than a file path. The portable
                 // layout is built from the folder of the case's path, so the save lands on the
                 // disk that is full.
                 SaveInfoToIni(FolderLayout::portable(QFileInfo(path).absolutePath() + u"/sonwick"_s),
                               ProgramSettings{});
             });
         }},
        {"Sonwick 1.0.desktop",
         [&](const QString &path) {
             DesktopEntry entry;
             entry.setString(u"Name"_s, u"Sonwick 1.0"_s);
             // A long comment makes the entry large enough that it cannot fit in space the old
             // file already owns.
             entry.setString(u"Comment"_s, QString(8000, u'c'));
             return entry.save(path, true).message();
         }},
    };
    for (const Case &c : cases) {
        // A new FullDisk for each case, so no case sees space freed or used by another.
        FullDisk disk;
        const QString path = disk.filePath(QString::fromUtf8(c.name));
        const QByteArray old = "the old contents\n";
        writeFile(path, old);
        const QString message = disk.runWhileFull([&] { return c.save(path); });
        EXPECT_TRUE(message.contains(path)) << c.name << ": " << qPrintable(message);
        // The quiet error log returns only a bool, so its case reports the bare path. That passes
        // the path check but has no reason to compare.
        if (message != path) {
            // The expected error text depends on the kind of disk FullDisk gives: tmpfs reports no
            // space left, and otherwise a file-size limit is hit.
            const QString reason = disk.isTmpfs() ? u"No space left on device"_s : u"File too large"_s;
            EXPECT_TRUE(message.contains(reason)) << c.name << ": " << qPrintable(message);
        }
        // Whatever the outcome, the old bytes must be intact, so a writer that truncates before
        // writing fails here.
        EXPECT_EQ(readFile(path), old) << c.name;
    }
}

} // namespace
} // namespace sonwick::test
