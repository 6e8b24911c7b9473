/*
 * Checks how FolderLayout chooses between a portable layout, with every file beside the
 * executable, and an installed one, with user files in the XDG folders and shipped data under
 * share/sonwick. Each test builds a fake program tree under a TempEnvironment and reads the paths
 * of the layout that forExecutable, installed or portable returns. XDG paths are built from the
 * environment variables when the test runs, so the expectations follow whatever the environment
 * sets. The last test covers turning data paths into stored relative paths and resolving them
 * again.
 */
#include "frame/folder_layout.h"

#include "support/temp_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

// Fixture that gives each test a fresh temporary root and helpers to lay out a fake program in it.
class FolderLayoutTest : public ::testing::Test
{
protected:
    // <root>/<prefix>/bin/sonwick, optionally with the installed data folder.
    QString makeProgram(const QString &prefix, bool withShareFolder)
    {
        // The executable is a small shell script; only its presence and folder matter to the
        // layout.
        const QString executable = env.filePath(prefix + u"/bin/sonwick"_s);
        test::writeFile(executable, "#!/bin/sh\n");
        if (withShareFolder)
            QDir().mkpath(env.filePath(prefix + u"/share/sonwick/lang"_s));
        return executable;
    }
    // Joins rest onto the folder named by an XDG variable, so the expectations follow the
    // environment instead of a fixed home folder.
    QString xdg(const char *variable, const QString &rest) const
    {
        return QDir(qEnvironmentVariable(variable)).filePath(rest);
    }

    test::TempEnvironment env;
};

TEST_F(FolderLayoutTest, TheProgramFolderDecidesTheLayout)
{
    // Each row gives the prefix under the root, whether share/sonwick exists, whether a settings
    // file sits beside the program, and the expected kind.
    const struct
    {
        const char *prefix;
        bool shareFolder;
        bool settingsBeside;
        FolderLayoutKind expected;
    } cases[] = {
        // A writable folder of its own: the build folder, an unpacked copy.
        {"unpacked", false, false, FolderLayoutKind::Portable},
        // Installed into a prefix (writable, like ~/.local or /usr for root).
        {"usr", true, false, FolderLayoutKind::Installed},
        // A settings file beside the program keeps it portable wherever it is.
        {"usb", true, true, FolderLayoutKind::Portable},
    };
    for (const auto &c : cases) {
        // Each case uses its own prefix, so files from earlier cases cannot affect later ones.
        const QString executable = makeProgram(QString::fromLatin1(c.prefix), c.shareFolder);
        if (c.settingsBeside)
            test::writeFile(QFileInfo(executable).absolutePath() + u"/sonwick.ini"_s, "[MAIN]\n");
        EXPECT_EQ(FolderLayout::forExecutable(executable).kind, c.expected) << c.prefix;
    }
}

TEST_F(FolderLayoutTest, InstalledProgramKeepsUserFilesInTheXdgFolders)
{
    // For prefix usr the program folder is usr/bin and the data folder usr/share/sonwick; user
    // files go under the XDG config, state and data homes.
    const FolderLayout layout = FolderLayout::forExecutable(makeProgram(u"usr"_s, true));
    const QString share = env.filePath(u"usr/share/sonwick"_s);
    ASSERT_EQ(layout.kind, FolderLayoutKind::Installed);
    EXPECT_EQ(layout.programFolder, env.filePath(u"usr/bin"_s));
    EXPECT_EQ(layout.dataFolder, share);
    EXPECT_EQ(layout.settingsFile, xdg("XDG_CONFIG_HOME", u"sonwick/sonwick.ini"_s));
    EXPECT_EQ(layout.registryFile, xdg("XDG_CONFIG_HOME", u"sonwick/registry.ini"_s));
    EXPECT_EQ(layout.lastLameSettingsFile, xdg("XDG_CONFIG_HOME", u"sonwick/presets/__Last.ini"_s));
    EXPECT_EQ(layout.errorLogFile, xdg("XDG_STATE_HOME", u"sonwick/Errors.log"_s));
    EXPECT_EQ(layout.lastOperationFile, xdg("XDG_STATE_HOME", u"sonwick/last_operation.txt"_s));
    EXPECT_EQ(layout.defaultHelpFile, share + u"/help/Swk.chm"_s);
    EXPECT_EQ(layout.genresFile, xdg("XDG_DATA_HOME", u"sonwick/genres.txt"_s));
    // The user's own language files come first, then the shipped ones.
    EXPECT_EQ(layout.langFolders, QStringList({xdg("XDG_DATA_HOME", u"sonwick/lang"_s), share + u"/lang"_s}));
    // An installed layout uses the user's home as the documents folder.
    EXPECT_EQ(layout.documentsFolder, QDir::homePath());

    // createFolders must create the presets folder, the user's own language folder and the state
    // folder.
    layout.createFolders();
    EXPECT_TRUE(QFileInfo(layout.presetsFolder).isDir());
    EXPECT_TRUE(QFileInfo(layout.langFolders.front()).isDir());
    EXPECT_TRUE(QFileInfo(xdg("XDG_STATE_HOME", u"sonwick"_s)).isDir());
    // Nothing is written into the installed folders.
    EXPECT_EQ(QDir(env.filePath(u"usr/bin"_s)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{u"sonwick"_s});
}

TEST_F(FolderLayoutTest, PortableProgramKeepsEverythingBesideTheExecutable)
{
    // With no share folder and a writable program folder, everything goes beside the executable,
    // and there is a single language folder.
    const FolderLayout layout = FolderLayout::forExecutable(makeProgram(u"unpacked"_s, false));
    const QString folder = env.filePath(u"unpacked/bin"_s);
    ASSERT_EQ(layout.kind, FolderLayoutKind::Portable);
    EXPECT_EQ(layout.settingsFile, folder + u"/sonwick.ini"_s);
    EXPECT_EQ(layout.registryFile, folder + u"/registry.ini"_s);
    EXPECT_EQ(layout.presetsFolder, folder + u"/presets"_s);
    EXPECT_EQ(layout.errorLogFile, folder + u"/Errors.log"_s);
    EXPECT_EQ(layout.lastOperationFile, folder + u"/last_operation.txt"_s);
    EXPECT_EQ(layout.langFolders, QStringList{folder + u"/lang"_s});
    EXPECT_EQ(layout.defaultHelpFile, folder + u"/help/Swk.chm"_s);
    // A portable layout uses the program folder itself as the documents folder.
    EXPECT_EQ(layout.documentsFolder, folder);
}

TEST_F(FolderLayoutTest, ReadOnlyFolderWithoutShareFolderKeepsUserFilesInTheXdgFolders)
{
    const QString executable = makeProgram(u"readonly"_s, false);
    const QString folder = QFileInfo(executable).absolutePath();
    // Removing write permission makes the bin folder read-only. The layout is computed before the
    // permission comes back, so the temporary tree can still be removed.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // Some users can write into any folder despite its permissions, so writability is sampled here
    // and the test is skipped in that case.
    const bool writable = QFileInfo(folder).isWritable();
    const FolderLayout layout = FolderLayout::forExecutable(executable);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (writable)
        GTEST_SKIP() << "this user may write into any folder";
    EXPECT_EQ(layout.kind, FolderLayoutKind::Installed);
    // With no share folder, the program folder itself serves as the data folder.
    EXPECT_EQ(layout.dataFolder, folder);
    EXPECT_EQ(layout.settingsFile, xdg("XDG_CONFIG_HOME", u"sonwick/sonwick.ini"_s));
}

TEST_F(FolderLayoutTest, DataPathsAreStoredRelativeToTheirDataFolder)
{
    // Builds an installed layout from a given executable and data folder.
    const FolderLayout installed =
        FolderLayout::installed(makeProgram(u"usr"_s, true), env.filePath(u"usr/share/sonwick"_s));
    const QString shipped = installed.dataFolder + u"/lang/German.ini"_s;
    const QString own = installed.userDataFolder + u"/lang/Mine.ini"_s;
    // Paths inside the shipped data folder or the user's data folder are stored relative to it, so
    // lang/German.ini fits either folder.
    EXPECT_EQ(installed.storedDataPath(shipped), u"lang/German.ini"_s);
    EXPECT_EQ(installed.storedDataPath(own), u"lang/Mine.ini"_s);
    // A path outside both data folders keeps its full form.
    EXPECT_EQ(installed.storedDataPath(u"/elsewhere/Klingon.ini"_s), u"/elsewhere/Klingon.ini"_s);
    // A folder whose name merely starts like the data folder is not inside it.
    EXPECT_EQ(installed.storedDataPath(installed.dataFolder + u"-old/lang/x.ini"_s),
              installed.dataFolder + u"-old/lang/x.ini"_s);

    // Resolving: the user's own file wins, else the shipped one; full paths stay.
    test::writeFile(own, "[INFO]\n");
    // Mine.ini exists only in the user data folder, so it resolves there. German.ini was never
    // written yet resolves to the shipped path, so the fallback does not require the shipped file
    // to exist.
    EXPECT_EQ(installed.resolveDataPath(u"lang/Mine.ini"_s), own);
    EXPECT_EQ(installed.resolveDataPath(u"lang/German.ini"_s), shipped);
    EXPECT_EQ(installed.resolveDataPath(u"/elsewhere/Klingon.ini"_s), u"/elsewhere/Klingon.ini"_s);
    // An empty stored path resolves to an empty path, not to a data folder.
    EXPECT_EQ(installed.resolveDataPath(QString()), QString());
}

} // namespace
} // namespace sonwick
