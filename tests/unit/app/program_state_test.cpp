/*
 * Tests which encoder settings LoadProgramState ends up with from a portable folder layout. The
 * main settings file may store a mode. The last-session settings file, when it exists and
 * reloading is on, overrides that mode. A preset file named on the command line with -pf overrides
 * both.
 */
#include "app/program_state.h"

#include "support/temp_env.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

class ProgramStateTest : public ::testing::Test
{
protected:
    // Starts from FirstStartSettings and changes only mode and bitrate, so the bitrate alone shows
    // which file was loaded. Its ASSERT returns only from this helper.
    void writeLameSettings(const QString &path, SettingsMode mode, int bitrate)
    {
        EncoderSettings settings = FirstStartSettings();
        settings.Mode = mode;
        settings.tbSimpleBitrate = bitrate;
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(SaveLameSettings(settings, path));
    }

    test::TempEnvironment env;
    // A portable layout inside the temporary environment, so no real user settings are read or
    // written.
    FolderLayout layout = FolderLayout::portable(env.filePath(u"prog/sonwick"_s));
};

TEST_F(ProgramStateTest, StoredModeAppliesWhenNoSettingsFileIsLoaded)
{
    test::writeFile(layout.settingsFile, "[MAIN]\nMode=Expert\n");
    const ProgramState state = LoadProgramState(layout, {});
    EXPECT_EQ(state.encoder.Mode, SettingsMode::Expert);
    // Loading also creates the presets folder and the first language folder when they are missing.
    EXPECT_TRUE(QFileInfo(layout.presetsFolder).isDir());
    EXPECT_TRUE(QFileInfo(layout.langFolders.front()).isDir());
}

TEST_F(ProgramStateTest, LastSessionWinsOverStoredModeAndPresetFileWinsOverBoth)
{
    test::writeFile(layout.settingsFile, "[MAIN]\nMode=Expert\n");
    writeLameSettings(layout.lastLameSettingsFile, SettingsMode::Simple, 96);
    writeLameSettings(layout.presetsFolder + u"/Radio.ini"_s, SettingsMode::Simple, 128);

    ProgramState state = LoadProgramState(layout, {});
    EXPECT_EQ(state.encoder.Mode, SettingsMode::Simple);
    EXPECT_EQ(state.encoder.tbSimpleBitrate, 96);

    // -pf is given the name radio with its r letters made capital, giving Radio, which matches
    // Radio.ini in the presets folder. The file after the switches becomes the command line's
    // input file.
    state = LoadProgramState(layout, {u"-b"_s, u"-pf"_s, u"radio"_s.replace(u'r', u'R'), u"x.wav"_s});
    EXPECT_EQ(state.encoder.tbSimpleBitrate, 128);
    EXPECT_EQ(state.commandLine.cmdLine.FileIn, u"x.wav"_s);

    // With the reload switched off by hand, the first-start settings stay.
    test::writeFile(layout.settingsFile, "[MAIN]\nLoadLastLameSettings=0\n");
    state = LoadProgramState(layout, {});
    EXPECT_EQ(state.encoder.tbSimpleBitrate, FirstStartSettings().tbSimpleBitrate);
}

} // namespace
} // namespace sonwick
