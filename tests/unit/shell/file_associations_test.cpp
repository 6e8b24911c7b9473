/*
 * Tests the "Open with" desktop entry that addOpenWithEntry writes under
 * XDG_DATA_HOME/applications and removeOpenWithEntry deletes. The tests read the written file
 * back, run desktop-file-validate on it, and ask GLib's gio to launch it or to list it for MIME
 * types. Tests that need an external tool skip when that tool is missing. The fixture gives each
 * test its own temporary environment and a program path containing a space.
 */
#include "shell/file_associations.h"

#include "desktop_file_check.h"
#include "support/fake_encoder.h"
#include "support/temp_env.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace sonwick {
namespace {

const QString kCaption = QStringLiteral("Open with Sonwick 1.0");

class OpenWithEntryTest : public ::testing::Test
{
protected:
    test::TempEnvironment env;
    // The space in "program folder" makes the Exec line quote the program.
    QString executable = env.filePath(QStringLiteral("program folder/sonwick"));
};

TEST_F(OpenWithEntryTest, NamesTheAudioTypesAndStartsThisProgramWithTheFile)
{
    addOpenWithEntry(kCaption, executable);

    const QString path = openWithEntryPath();
    // The entry's file name is fixed, so writing again replaces the entry instead of adding a
    // second one.
    EXPECT_EQ(path, QDir(qEnvironmentVariable("XDG_DATA_HOME"))
                        .filePath(QStringLiteral("applications/sonwick-OpenWithSWK1.desktop")));
    ASSERT_TRUE(QFileInfo::exists(path));
    const auto entry = test::readDesktopEntry(path);
    EXPECT_EQ(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_EQ(entry.value(QStringLiteral("Name")), kCaption);
    EXPECT_EQ(entry.value(QStringLiteral("NoDisplay")), QStringLiteral("true"));
    // %F hands every chosen file to one start of the program.
    EXPECT_EQ(entry.value(QStringLiteral("Exec")), QStringLiteral("\"%1\" %F").arg(executable));

    const QStringList listed =
        entry.value(QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const char *common : {"audio/x-wav", "audio/x-aiff", "audio/mpeg"})
        EXPECT_TRUE(listed.contains(QLatin1String(common))) << common;
    // Only audio: never camera photos from ".raw" nor films from ".mpg".
    EXPECT_FALSE(listed.contains(QStringLiteral("image/x-panasonic-rw")));
    EXPECT_FALSE(listed.contains(QStringLiteral("video/mpeg")));
    for (const QString &mime : listed)
        EXPECT_TRUE(mime.startsWith(QLatin1String("audio/"))) << mime.toStdString();
    // Comparing the list's size with the size of its set shows that no MIME type is listed twice.
    EXPECT_EQ(listed.size(), QSet<QString>(listed.begin(), listed.end()).size()) << "duplicates";
}

TEST(OpenWithMimeTypes, OffersAudioTypesOnly)
{
    const struct
    {
        const char *mimeType;
        bool offered;
    } cases[] = {
        {"audio/x-wav", true},           {"audio/mp2", true},  {"video/mpeg", false},
        {"image/x-panasonic-rw", false}, {"video/mp4", false}, {"application/octet-stream", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isOfferedMimeType(QLatin1String(c.mimeType)), c.offered) << c.mimeType;
}

TEST_F(OpenWithEntryTest, WritingAgainTakesTheNewCaptionAndProgramPath)
{
    addOpenWithEntry(kCaption, executable);
    const QString moved = env.filePath(QStringLiteral("moved/sonwick"));
    // The second call replaces both values in the same file.
    addOpenWithEntry(QStringLiteral("Öffnen mit Sonwick 1.0"), moved);

    const auto entry = test::readDesktopEntry(openWithEntryPath());
    EXPECT_EQ(entry.value(QStringLiteral("Name")), QStringLiteral("Öffnen mit Sonwick 1.0"));
    // The moved path has no blank, so it is written without quotes.
    EXPECT_EQ(entry.value(QStringLiteral("Exec")), moved + QStringLiteral(" %F"));
}

TEST_F(OpenWithEntryTest, DesktopFileValidateAcceptsAwkwardPathsAndCaptions)
{
    if (!test::validatorAvailable())
        GTEST_SKIP() << "desktop-file-validate is not installed (package desktop-file-utils)";
    // The second and third folders hold the shell and desktop-file specials that Exec quoting and
    // escaping must cover, such as quotes, $, backticks, backslash and %.
    const QString awkwardFolders[] = {
        QStringLiteral("plain"),
        QStringLiteral("my \"quoted\" 'music' $HOME `id` (x) & y; z # ~ * ?"),
        QStringLiteral("back\\slash and 100% sure"),
    };
    for (const QString &folder : awkwardFolders) {
        // The caption brings a line break, a backslash and a trailing blank into Name. Each pass
        // rewrites the same entry and validates it.
        addOpenWithEntry(QStringLiteral("Open with\nSonwick \\ 1.0 "),
                         env.filePath(folder + QStringLiteral("/sonwick")));
        EXPECT_EQ(test::validateDesktopFile(openWithEntryPath()), QString()) << folder.toStdString();
    }
}

// gio is GLib's own reader of desktop entries, as file managers use it, so this
// shows that the command we write starts our program once with exactly the files.
TEST_F(OpenWithEntryTest, FileManagerStartsTheProgramOnceWithTheChosenFiles)
{
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        GTEST_SKIP() << "gio is not installed (package libglib2.0-bin)";

    // GLib refuses program paths holding "%", so that one is left out here.
    const QString folder = env.filePath(QStringLiteral("my \"odd\" 'dir' $HOME `id` (x) & y; z # \\b"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = folder + QStringLiteral("/fake sonwick");
    ASSERT_TRUE(QFile::copy(test::fakeEncoderPath(), program));
    const QString script = env.filePath(QStringLiteral("script.txt"));
    test::writeFakeScript(script, {QStringLiteral("exit 0")});
    const QString log = env.filePath(QStringLiteral("arguments.log"));
    // The chosen file's name has a quote, an apostrophe, $ and %. The name must reach the program
    // as one unchanged argument.
    const QString chosen = env.filePath(QStringLiteral("a song's \"best\" $PART 100%.wav"));
    test::writeFile(chosen, "RIFF");
    const QString second = env.filePath(QStringLiteral("second.mp3"));
    test::writeFile(second, "ID3");

    addOpenWithEntry(kCaption, program);

    QProcess launcher;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FAKE_ENCODER_LOG"), log);
    environment.insert(QStringLiteral("FAKE_ENCODER_SCRIPT"), script);
    // Removing this variable means gio runs without a session bus address.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    launcher.setProcessEnvironment(environment);
    launcher.setProcessChannelMode(QProcess::MergedChannels);
    launcher.start(gio, {QStringLiteral("launch"), openWithEntryPath(), chosen, second});
    ASSERT_TRUE(launcher.waitForFinished(60000));
    ASSERT_EQ(launcher.exitCode(), 0) << launcher.readAll().toStdString();

    // gio does not wait for the program it started.
    test::waitFor([&] { return !test::readFakeEncoderLog(log).isEmpty(); });
    const auto runs = test::readFakeEncoderLog(log);
    // %F must give one start carrying both files, not one start per file.
    ASSERT_EQ(runs.size(), 1) << "one start for all the files";
    EXPECT_EQ(runs.first(), QStringList({chosen, second}));
}

// What a GLib file manager offers under "Open with" for a type.
QString applicationsForType(const QString &gio, const QString &mimeType)
{
    // Returns whatever gio printed; the output is not checked for failure.
    QProcess query;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    query.setProcessEnvironment(environment);
    query.start(gio, {QStringLiteral("mime"), mimeType});
    query.waitForFinished(60000);
    return QString::fromUtf8(query.readAllStandardOutput());
}

TEST_F(OpenWithEntryTest, FileManagersOfferTheEntryForTheAudioTypesUntilItIsRemoved)
{
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty())
        GTEST_SKIP() << "gio or update-desktop-database is not installed";
    const QString entryName = QStringLiteral("sonwick-OpenWithSWK1.desktop");
    // Precondition: the entry must not already be offered, or the later checks would prove
    // nothing.
    ASSERT_FALSE(applicationsForType(gio, QStringLiteral("audio/mpeg")).contains(entryName));

    // The desktop database is refreshed in the background, so the answer
    // may take a moment to follow.
    const auto offeredFor = [&](const char *type, bool expected) {
        const bool reached = test::waitFor(
            [&] { return applicationsForType(gio, QLatin1String(type)).contains(entryName) == expected; },
            30000);
        return reached ? expected : !expected;
    };
    // The program's path does not matter here, only the listed types, so /bin/true serves as the
    // program.
    addOpenWithEntry(kCaption, QStringLiteral("/bin/true"));
    for (const char *type : {"audio/x-wav", "audio/mpeg", "audio/x-aiff"})
        EXPECT_TRUE(offeredFor(type, true)) << type;

    removeOpenWithEntry();
    EXPECT_FALSE(offeredFor("audio/mpeg", false));
}

TEST_F(OpenWithEntryTest, RemovingDeletesOnlyTheEntryAndIsHarmlessWhenAbsent)
{
    const QString neighbour =
        QFileInfo(openWithEntryPath()).absoluteDir().filePath(QStringLiteral("other.desktop"));
    test::writeFile(neighbour, "[Desktop Entry]\n");
    // Removing an entry that is not there must not throw or touch the neighbouring file.
    removeOpenWithEntry();
    EXPECT_TRUE(QFileInfo::exists(neighbour));

    addOpenWithEntry(kCaption, executable);
    removeOpenWithEntry();
    EXPECT_FALSE(QFileInfo::exists(openWithEntryPath()));
    EXPECT_TRUE(QFileInfo::exists(neighbour));
}

TEST_F(OpenWithEntryTest, AnUnwritableApplicationsFolderRaisesAnErrorWithThePath)
{
    // A file where the applications folder belongs.
    test::writeFile(QFileInfo(openWithEntryPath()).absolutePath(), "not a folder");
    try {
        addOpenWithEntry(kCaption, executable);
        // Reached only if addOpenWithEntry returned without throwing.
        FAIL() << "no error raised";
    } catch (const AssociationWriteError &error) {
        EXPECT_TRUE(
            error.message().startsWith(QStringLiteral("Cannot write \"%1\": ").arg(openWithEntryPath())))
            << qPrintable(error.message());
    }
}

} // namespace
} // namespace sonwick
