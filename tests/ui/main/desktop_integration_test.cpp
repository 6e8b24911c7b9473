/*
 * Checks that the Options page's desktop commands change the desktop: the "Open with" entry file
 * is written and removed, the status label reports each outcome, the launcher check boxes create
 * and delete shortcuts, and restoring defaults clears them. Each test calls
 * installDesktopIntegration on the window with an executable path before it triggers any command.
 * The fixture's services hooks stand in for the yes/no question and the error log, so the tests
 * run without dialogs.
 */
#include "main_window_fixture.h"

#include "shell/file_associations.h"
#include "shell/shortcuts.h"
#include "ui/main_window/desktop_integration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

namespace sonwick::test {

namespace {
// The path that installDesktopIntegration receives; the entry's Exec line must repeat it followed
// by %F.
const QString kExecutable = QStringLiteral("/opt/sonwick/sonwick");
}

TEST_F(MainWindowTest, OptionsPageCommandsReachTheDesktop)
{
    installDesktopIntegration(*window, kExecutable);
    auto *desktopBox = control<QCheckBox>("chShortcut_Desktop");
    auto *menuBox = control<QCheckBox>("chShortcut_StartMenu");
    EXPECT_FALSE(desktopBox->isChecked());

    // The page says what each "Open with" command did.
    auto *assocState = control<QLabel>("lblAssocState");
    EXPECT_TRUE(assocState->isHidden()) << "nothing to say before a command ran";
    act("actSetAssoc")->trigger();
    const QString entry = QString::fromUtf8(readFile(openWithEntryPath()));
    EXPECT_TRUE(entry.contains(QStringLiteral("Name=Open with Sonwick 1.0"))) << qPrintable(entry);
    EXPECT_TRUE(entry.contains(QStringLiteral("Exec=/opt/sonwick/sonwick %F"))) << qPrintable(entry);
    EXPECT_FALSE(assocState->isHidden());
    EXPECT_EQ(assocState->text(),
              QStringLiteral("\"Open with ...\" was added to the context menu of the supported files."));
    // Two removals in a row: the first reports the removal, the second reports that no entry was
    // there, so the label tells the two cases apart.
    act("actUnAssoc")->trigger();
    EXPECT_FALSE(QFileInfo::exists(openWithEntryPath()));
    EXPECT_EQ(assocState->text(), QStringLiteral("\"Open with ...\" was removed from the context menu."));
    act("actUnAssoc")->trigger();
    EXPECT_EQ(assocState->text(), QStringLiteral("\"Open with ...\" was not in the context menu."));

    // Each click toggles its box, and a checked box must create its launcher at once.
    desktopBox->click();
    menuBox->click();
    EXPECT_TRUE(ShortcutExists(ShellFolder::Desktop, shortcutFileName()));
    EXPECT_TRUE(ShortcutExists(ShellFolder::StartMenu, shortcutFileName()));
    desktopBox->click();
    EXPECT_FALSE(ShortcutExists(ShellFolder::Desktop, shortcutFileName()));

    // Restoring the defaults clears both boxes and removes both launchers.
    services.onAskYesNo = [](const QString &) { return true; };
    // The yes answer set just above lets the reset go ahead; the desktop box was already cleared,
    // so only the start menu launcher is left to remove.
    act("actDefaultSettings")->trigger();
    EXPECT_FALSE(menuBox->isChecked());
    EXPECT_FALSE(ShortcutExists(ShellFolder::StartMenu, shortcutFileName()));
}

TEST_F(MainWindowTest, AnOpenWithEntryThatCannotBeWrittenIsNotReportedAsAdded)
{
    installDesktopIntegration(*window, kExecutable);
    QString logged;
    services.onAddError = [&](const QString &message, const QString &, const QString &) { logged = message; };
    act("actSetAssoc")->trigger();
    // Deletes the entry written by the first trigger so that a folder can take its path.
    ASSERT_TRUE(QFile::remove(openWithEntryPath()));
    // A folder where the entry goes: the write fails.
    ASSERT_TRUE(QDir().mkpath(openWithEntryPath()));
    act("actSetAssoc")->trigger();
    EXPECT_FALSE(logged.isEmpty());
    // After a failed write the label is hidden rather than left showing the earlier success
    // message.
    EXPECT_TRUE(control<QLabel>("lblAssocState")->isHidden()) << "the earlier success no longer shows";
}

TEST_F(MainWindowTest, LauncherBoxesShowWhetherLaunchersExist)
{
    // The launcher exists before installation, so the box states are read from the files already
    // on disk.
    ASSERT_TRUE(CreateShortcut(ShellFolder::StartMenu, shortcutFileName(), QStringLiteral("Sonwick 1.0"),
                               kExecutable));
    installDesktopIntegration(*window, kExecutable);
    EXPECT_FALSE(control<QCheckBox>("chShortcut_Desktop")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("chShortcut_StartMenu")->isChecked());
}

} // namespace sonwick::test
