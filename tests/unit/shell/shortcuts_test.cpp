/*
 * Tests for the desktop and applications-folder launchers, run inside the fixture's temporary
 * environment so that the HOME and XDG_DATA_HOME paths that shellFolderPath resolves point into
 * throwaway folders. applyShortcutCheckBox is expected to create a launcher only when none exists
 * and delete it only when one does. ShortcutExists checks for a launcher by file name.
 * CreateShortcut reports a place it cannot make by returning false. Created files are read back as
 * desktop entries and, when desktop-file-validate is installed, validated.
 */
#include "shell/shortcuts.h"

#include "desktop_file_check.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace sonwick {
namespace {

class ShortcutTest : public ::testing::Test
{
protected:
    // Declared before programFolder and executable because their initializers call env.filePath;
    // members are built in declaration order, so moving this below them would use env before it
    // exists.
    test::TempEnvironment env;
    // The blank in "my programs" checks that a path with a space survives, quoted in Exec and
    // plain in Path.
    QString programFolder = env.filePath(QStringLiteral("my programs/Sonwick"));
    QString executable = programFolder + QStringLiteral("/sonwick");

    // Builds the expected launcher path from the folder the code under test resolves, so the
    // checks follow wherever shellFolderPath points.
    QString launcherPath(ShellFolder folder) const
    {
        return QDir(shellFolderPath(folder)).filePath(QStringLiteral("Sonwick 1.0.desktop"));
    }
};

TEST_F(ShortcutTest, PlacesAreTheDesktopAndTheApplicationsFolder)
{
    EXPECT_EQ(shortcutFileName(), QStringLiteral("Sonwick 1.0.desktop"));
    // The desktop is only required to lie under HOME, while the applications folder must be
    // exactly XDG_DATA_HOME/applications.
    EXPECT_TRUE(shellFolderPath(ShellFolder::Desktop).startsWith(qEnvironmentVariable("HOME")));
    EXPECT_EQ(shellFolderPath(ShellFolder::StartMenu),
              QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("applications")));
}

TEST_F(ShortcutTest, CheckBoxesCreateValidLaunchersAndDeleteThem)
{
    // executableFile is the expected executable bit: set for the desktop launcher, not for the one
    // in the applications folder.
    struct Case
    {
        ShellFolder folder;
        bool executableFile;
    };
    for (const Case c : {Case{ShellFolder::Desktop, true}, Case{ShellFolder::StartMenu, false}}) {
        const QString path = launcherPath(c.folder);
        // Neither place exists yet in a fresh home folder.
        ASSERT_FALSE(QFileInfo::exists(shellFolderPath(c.folder)));
        EXPECT_FALSE(ShortcutExists(c.folder, shortcutFileName()));

        applyShortcutCheckBox(c.folder, true, executable);
        ASSERT_TRUE(ShortcutExists(c.folder, shortcutFileName()));
        const auto entry = test::readDesktopEntry(path);
        EXPECT_EQ(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
        EXPECT_EQ(entry.value(QStringLiteral("Name")), QStringLiteral("Sonwick 1.0"));
        EXPECT_EQ(entry.value(QStringLiteral("Comment")), QStringLiteral("Sonwick 1.0"));
        // Exec holds the program path wrapped in double quotes, so the space in "my programs" does
        // not split the command.
        EXPECT_EQ(entry.value(QStringLiteral("Exec")), QStringLiteral("\"%1\"").arg(executable));
        EXPECT_EQ(entry.value(QStringLiteral("Path")), programFolder);
        EXPECT_FALSE(entry.value(QStringLiteral("Icon")).isEmpty());
        EXPECT_EQ(QFileInfo(path).isExecutable(), c.executableFile);
        // Validation is optional here; unlike the shipped-file test this does not skip, so the
        // field checks above still run without the validator.
        if (test::validatorAvailable()) {
            EXPECT_EQ(test::validateDesktopFile(path), QString());
        }

        // Clearing the box must remove the very file the same call created, leaving no launcher
        // behind for the next case.
        applyShortcutCheckBox(c.folder, false, executable);
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_FALSE(ShortcutExists(c.folder, shortcutFileName()));
    }
}

TEST_F(ShortcutTest, CheckingWhenTheLauncherExistsLeavesItAlone)
{
    const QString path = launcherPath(ShellFolder::Desktop);
    // A launcher already present with foreign content must come through byte for byte unchanged
    // when the box is checked.
    test::writeFile(path, "[Desktop Entry]\nName=edited by the user\n");
    applyShortcutCheckBox(ShellFolder::Desktop, true, executable);
    EXPECT_EQ(test::readFile(path), QByteArray("[Desktop Entry]\nName=edited by the user\n"));

    // Clearing a box whose launcher is already gone does nothing either.
    applyShortcutCheckBox(ShellFolder::StartMenu, false, executable);
    // The call above must also not create a launcher in the applications folder as a side effect.
    EXPECT_FALSE(ShortcutExists(ShellFolder::StartMenu, shortcutFileName()));
}

TEST_F(ShortcutTest, ShippedIconIsUsedWhenTheProgramFolderHasIt)
{
    // Only the file's presence counts; its content is not a real image.
    test::writeFile(programFolder + QStringLiteral("/icons/sonwick.png"), "png");
    ASSERT_TRUE(CreateShortcut(ShellFolder::StartMenu, shortcutFileName(), QStringLiteral("Sonwick 1.0"),
                               executable));
    // With a picture in programFolder/icons, Icon is expected to be its absolute path instead of a
    // theme name.
    EXPECT_EQ(test::readDesktopEntry(launcherPath(ShellFolder::StartMenu)).value(QStringLiteral("Icon")),
              programFolder + QStringLiteral("/icons/sonwick.png"));
}

TEST_F(ShortcutTest, APlaceThatCannotBeMadeFailsQuietly)
{
    // A plain file sits where the desktop folder would be created, so the folder cannot be made.
    test::writeFile(shellFolderPath(ShellFolder::Desktop), "a file where the desktop folder belongs");
    EXPECT_FALSE(
        CreateShortcut(ShellFolder::Desktop, shortcutFileName(), QStringLiteral("Sonwick 1.0"), executable));
    // The checkbox path hits the same obstacle and must not abort the test; afterwards no launcher
    // exists.
    applyShortcutCheckBox(ShellFolder::Desktop, true, executable);
    EXPECT_FALSE(ShortcutExists(ShellFolder::Desktop, shortcutFileName()));
}

} // namespace
} // namespace sonwick
