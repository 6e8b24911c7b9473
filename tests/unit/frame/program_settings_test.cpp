/*
 * Checks the program settings. LoadInfoFromIni reads the [MAIN] section of the layout's settings
 * file into ProgramSettings, SaveInfoToIni writes it back, and PlaceMainWindow turns the stored
 * window edges into a geometry that fits the given screens. The tests fix how numbers, booleans,
 * paths and choices are read and limited, which keys a save writes or leaves as they are in the
 * file, what restoring defaults resets, and how the default encoder path is found. Each test
 * writes its settings file under a TempEnvironment through a portable layout and loads it with
 * /current/lame as the encoder path to fall back on.
 */
#include "frame/program_settings.h"

#include "platform/profile_file.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

class ProgramSettingsTest : public ::testing::Test
{
protected:
    // Replaces the whole settings file with a [MAIN] section holding the given lines.
    void writeSettings(const QByteArray &mainSection)
    {
        test::writeFile(layout.settingsFile, "[MAIN]\n" + mainSection);
    }
    // Loads with /current/lame as the encoder path to fall back on, which the missing-encoder
    // cases check for.
    ProgramSettings load() { return LoadInfoFromIni(layout, u"/current/lame"_s); }

    test::TempEnvironment env;
    // A portable layout for prog/sonwick under the temporary root, so every settings file sits in
    // prog.
    FolderLayout layout = FolderLayout::portable(env.filePath(u"prog/sonwick"_s));
};

TEST_F(ProgramSettingsTest, LayoutLivesBesideTheExecutable)
{
    const QString prog = env.filePath(u"prog"_s);
    EXPECT_EQ(layout.settingsFile, prog + u"/sonwick.ini"_s);
    EXPECT_EQ(layout.lastLameSettingsFile, prog + u"/presets/__Last.ini"_s);
    EXPECT_EQ(layout.defaultHelpFile, prog + u"/help/Swk.chm"_s);
    // SettingsFileFor replaces the executable's extension with .ini in the same folder.
    EXPECT_EQ(SettingsFileFor(u"/opt/x/prog.bin"_s), u"/opt/x/prog.ini"_s);

    layout.createFolders();
    EXPECT_TRUE(QFileInfo(prog + u"/lang"_s).isDir());
    EXPECT_TRUE(QFileInfo(prog + u"/presets"_s).isDir());
    // createFolders makes lang and presets but leaves the help folder uncreated.
    EXPECT_FALSE(QFileInfo::exists(prog + u"/help"_s));
}

TEST_F(ProgramSettingsTest, MissingFileGivesEveryDefaultAndTheMinimumSize)
{
    const ProgramSettings s = load();
    EXPECT_FALSE(s.fileExisted);
    EXPECT_FALSE(s.isExpertMode());
    EXPECT_TRUE(s.rbOutIn);
    EXPECT_FALSE(s.rbUseBelow);
    EXPECT_TRUE(s.OutDir.isEmpty());
    EXPECT_FALSE(s.chDeleteInput);
    EXPECT_TRUE(s.chRemoveFromList);
    EXPECT_FALSE(s.chOverwrite);
    EXPECT_FALSE(s.chClose);
    EXPECT_TRUE(s.LoadLastLameSettings);
    EXPECT_TRUE(s.bAutoCloseProgressWindow);
    EXPECT_TRUE(s.bSaveErrorLog);
    EXPECT_FALSE(s.bMultipleInstances);
    // ReadMultipleInstances reads this one key from the file on its own and also defaults to
    // false.
    EXPECT_FALSE(ReadMultipleInstances(layout.settingsFile));
    EXPECT_EQ(s.cbSimultaneousEncodings, 1) << "one file at a time, as before the setting existed";
    EXPECT_EQ(s.cbReplayGain, ReplayGainMode::Off);
    EXPECT_EQ(s.LameExe, u"/current/lame"_s);
    EXPECT_EQ(s.HelpFile, layout.defaultHelpFile);

    // With no stored edges the window gets the minimum size of 474 by 474; Top keeps the window's
    // own 80, and Left comes out as 0.
    const WindowPlacement placed = PlaceMainWindow(s, QRect(100, 80, 800, 600), {QRect(0, 0, 1920, 1080)});
    EXPECT_FALSE(placed.maximized);
    EXPECT_EQ(placed.geometry, QRect(0, 80, 474, 474));
}

TEST_F(ProgramSettingsTest, WindowEdgesAreReadAndKeptOnTheScreen)
{
    struct Case
    {
        const char *keys;
        QRect expected;
    };
    // A single 1024 by 768 screen at the origin.
    const QList<QRect> screen = {QRect(0, 0, 1024, 768)};
    const Case cases[] = {
        {"Left=-50\nTop=10\nWidth=500\nHeight=400\n", QRect(0, 10, 500, 400)},
        {"Left=0x20\nTop=$10\nWidth=500\nHeight=400\n", QRect(32, 16, 500, 400)},
        // Beyond the far side less 40 pixels: flush with that side.
        {"Left=985\nTop=729\nWidth=500\nHeight=400\n", QRect(524, 368, 500, 400)},
        {"Left=984\nTop=728\nWidth=500\nHeight=400\n", QRect(984, 728, 500, 400)},
        // Unreadable numbers keep the window's own values (Left's own is 0).
        {"Left=abc\nTop=\nWidth=wide\n", QRect(0, 80, 800, 600)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        writeSettings(c.keys);
        // Each case reloads the file and places it against the same window rectangle, 100,80 with
        // size 800 by 600.
        const WindowPlacement placed = PlaceMainWindow(load(), QRect(100, 80, 800, 600), screen);
        EXPECT_FALSE(placed.maximized);
        EXPECT_EQ(placed.geometry, c.expected);
    }
}

// A position saved on another monitor, or at another scale, never opens
// off-screen: the window goes to the screen it covers most, or the primary
// one, and a size larger than that screen shrinks to it.
TEST_F(ProgramSettingsTest, WindowSavedOffTheScreensComesBackOnOne)
{
    struct Case
    {
        const char *keys;
        QRect expected;
    };
    // The primary screen on the right of a second one, a panel above it.
    const QList<QRect> screens = {QRect(0, 30, 1280, 770), QRect(-1920, 0, 1920, 1080)};
    const Case cases[] = {
        // On the second screen: kept where it was.
        {"Left=-1500\nTop=100\nWidth=800\nHeight=600\n", QRect(-1500, 100, 800, 600)},
        // On a screen that is gone (to the right): flush with the primary's right side.
        {"Left=3000\nTop=200\nWidth=800\nHeight=600\n", QRect(480, 200, 800, 600)},
        // Far below every screen: flush with the primary's bottom.
        {"Left=100\nTop=5000\nWidth=800\nHeight=600\n", QRect(100, 200, 800, 600)},
        // Under the panel: just below it.
        {"Left=100\nTop=0\nWidth=800\nHeight=600\n", QRect(100, 30, 800, 600)},
        // Saved at twice the scale: no larger than the screen it lands on.
        {"Left=4000\nTop=10\nWidth=2400\nHeight=1600\n", QRect(0, 30, 1280, 770)},
        // Left of every screen.
        {"Left=-5000\nTop=100\nWidth=800\nHeight=600\n", QRect(0, 100, 800, 600)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        writeSettings(c.keys);
        // Trace for Left=3000: no screen covers it, so the window goes flush with the primary's
        // right side, 1280 - 800 = 480. For Top=5000: 30 + 770 - 600 = 200.
        const QRect placed = PlaceMainWindow(load(), QRect(100, 80, 800, 600), screens).geometry;
        EXPECT_EQ(placed, c.expected);
        // Besides the exact geometry, every placement must keep its top-left corner on some
        // screen.
        bool onAScreen = false;
        for (const QRect &screen : screens)
            onAScreen = onAScreen || screen.contains(placed.topLeft());
        EXPECT_TRUE(onAScreen) << "the title bar is on a screen";
    }
}

TEST_F(ProgramSettingsTest, MaximizedIgnoresGeometryButNotTheLaterKeys)
{
    const QString lame = env.filePath(u"bin/lame"_s);
    // The encoder has to exist as a file for the stored LameExe to be kept instead of the
    // fallback.
    test::writeFile(lame, "#!/bin/sh\n");
    // With Maximized=1 the placement keeps the window's own rectangle, while the keys after the
    // geometry are still loaded.
    writeSettings("Maximized=1\nLeft=-5\nWidth=10\nchClose=1\nLoadLastLameSettings=0\nLameExe=" +
                  lame.toUtf8() + "\nbSaveErrorLog=0\n");
    const ProgramSettings s = load();
    const WindowPlacement placed = PlaceMainWindow(s, QRect(100, 80, 800, 600), {QRect(0, 0, 1024, 768)});
    EXPECT_TRUE(placed.maximized);
    EXPECT_EQ(placed.geometry, QRect(100, 80, 800, 600));
    EXPECT_TRUE(s.chClose);
    EXPECT_FALSE(s.LoadLastLameSettings);
    EXPECT_EQ(s.LameExe, lame);
    EXPECT_FALSE(s.bSaveErrorLog);
}

TEST_F(ProgramSettingsTest, BooleansAcceptNumbersOnly)
{
    struct Case
    {
        const char *value;
        bool chDeleteInput;    // default false
        bool chRemoveFromList; // default true
    };
    // Any nonzero number reads true, hex included; text and empty values keep the default; the
    // quoted "1" reads true.
    const Case cases[] = {
        {"1", true, true},    {"0", false, false}, {"2", true, true},     {"0x0", false, false},
        {"yes", false, true}, {"", false, true},   {"\"1\"", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        writeSettings(QByteArray("chDeleteInput=") + c.value + "\nchRemoveFromList=" + c.value + "\n");
        const ProgramSettings s = load();
        EXPECT_EQ(s.chDeleteInput, c.chDeleteInput);
        EXPECT_EQ(s.chRemoveFromList, c.chRemoveFromList);
    }
}

TEST_F(ProgramSettingsTest, SimultaneousEncodingsAreReadLikeEveryNumber)
{
    struct Case
    {
        const char *line; // the whole line, or none
        int encodings;
    };
    // 0 is kept as it is; values above 16 are cut to 16; negative, non-numeric, empty or absent
    // values read 1; hex, $-prefixed, quoted and padded numbers are parsed; the key name is
    // matched regardless of case.
    const Case cases[] = {
        {"cbSimultaneousEncodings=0", 0}, // one per processor core
        {"cbSimultaneousEncodings=4", 4},     {"CBSIMULTANEOUSENCODINGS=16", 16},
        {"cbSimultaneousEncodings=0x3", 3},   {"cbSimultaneousEncodings=$A", 10},
        {"cbSimultaneousEncodings=\"2\"", 2}, {"cbSimultaneousEncodings= 5 ", 5},
        {"cbSimultaneousEncodings=17", 16},   {"cbSimultaneousEncodings=100000", 16},
        {"cbSimultaneousEncodings=-2", 1},    {"cbSimultaneousEncodings=two", 1},
        {"cbSimultaneousEncodings=", 1},      {"chClose=1", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        writeSettings(QByteArray(c.line) + "\n");
        EXPECT_EQ(load().cbSimultaneousEncodings, c.encodings);
    }
}

// Files from before the choice existed, and values it does not know, write no ReplayGain.
TEST_F(ProgramSettingsTest, ReplayGainChoiceIsOffUnlessChosen)
{
    struct Case
    {
        const char *line;
        ReplayGainMode mode;
    };
    // Only 1 and 2 choose a mode; every other value, including out-of-range numbers, text and an
    // absent key, gives Off.
    const Case cases[] = {
        {"cbReplayGain=1", ReplayGainMode::Track},
        {"cbReplayGain=2", ReplayGainMode::TrackAndAlbum},
        {"CBREPLAYGAIN= 2 ", ReplayGainMode::TrackAndAlbum},
        {"cbReplayGain=0", ReplayGainMode::Off},
        {"cbReplayGain=3", ReplayGainMode::Off},
        {"cbReplayGain=-1", ReplayGainMode::Off},
        {"cbReplayGain=album", ReplayGainMode::Off},
        {"cbReplayGain=", ReplayGainMode::Off},
        {"chClose=1", ReplayGainMode::Off},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        writeSettings(QByteArray(c.line) + "\n");
        EXPECT_EQ(load().cbReplayGain, c.mode);
    }

    // Each mode must survive a save and a reload, and each save replaces the mode stored before
    // it.
    for (const ReplayGainMode mode :
         {ReplayGainMode::TrackAndAlbum, ReplayGainMode::Track, ReplayGainMode::Off}) {
        ProgramSettings saved = load();
        saved.cbReplayGain = mode;
        SaveInfoToIni(layout, saved);
        EXPECT_EQ(load().cbReplayGain, mode) << int(mode);
    }
}

TEST_F(ProgramSettingsTest, ModeLettersAndExclusiveRadioButtons)
{
    // Each of these values, whatever its case or length, makes the mode expert; the simple ones
    // below, including empty and blank, do not.
    for (const char *expert : {"Expert", "expert", "Ex", "e"}) {
        writeSettings(QByteArray("Mode=") + expert + "\n");
        EXPECT_TRUE(load().isExpertMode()) << expert;
    }
    for (const char *simple : {"Simple", "", "X", " "}) {
        writeSettings(QByteArray("Mode=") + simple + "\n");
        EXPECT_FALSE(load().isExpertMode()) << simple;
    }

    // When both radio buttons are set, rbUseBelow wins and rbOutIn is cleared; when both are 0,
    // both stay false.
    writeSettings("rbOutIn=1\nrbUseBelow=1\n");
    ProgramSettings s = load();
    EXPECT_FALSE(s.rbOutIn);
    EXPECT_TRUE(s.rbUseBelow);
    writeSettings("rbOutIn=0\nrbUseBelow=0\n");
    s = load();
    EXPECT_FALSE(s.rbOutIn);
    EXPECT_FALSE(s.rbUseBelow);
}

TEST_F(ProgramSettingsTest, StoredPathsAreUsedOnlyWhereTheRulesAllow)
{
    const QString lang = env.filePath(u"prog/lang/Deutsch.ini"_s);
    test::writeFile(lang, "[INFO]\n");
    // The help file exists only in the help folder, so the stored /elsewhere path is expected to
    // be found there by its name.
    test::writeFile(layout.helpFolder + u"/Other.chm"_s, "help");

    writeSettings("LangFile=" + lang.toUtf8() + "\nHelpFile=/elsewhere/Other.chm\nLameExe=/gone/lame\n");
    ProgramSettings s = load();
    EXPECT_EQ(s.LangFile, lang);
    EXPECT_EQ(s.HelpFile, layout.helpFolder + u"/Other.chm"_s);
    // A missing encoder still becomes the encoder path, but the box stays empty.
    EXPECT_EQ(s.LameExe, u"/gone/lame"_s);
    // LameExeBoxText gives an empty string for an encoder that does not exist.
    EXPECT_TRUE(LameExeBoxText(s.LameExe).isEmpty());

    // A missing language file is dropped, a missing help file falls back to the default, and with
    // no LameExe key the start-up encoder /current/lame is used.
    writeSettings("LangFile=/gone/lang.ini\nHelpFile=Missing.chm\n");
    s = load();
    EXPECT_TRUE(s.LangFile.isEmpty());
    EXPECT_EQ(s.HelpFile, layout.defaultHelpFile);
    EXPECT_EQ(s.LameExe, u"/current/lame"_s);
}

TEST_F(ProgramSettingsTest, LastSessionSettingsAreReloadedWhenPresentAndWanted)
{
    ProgramSettings s;
    // Nothing is returned while __Last.ini is absent; once written, its path is returned unless
    // LoadLastLameSettings is off.
    EXPECT_TRUE(LastLameSettingsToLoad(s, layout).isEmpty());
    test::writeFile(layout.lastLameSettingsFile, "[GENERAL]\n");
    EXPECT_EQ(LastLameSettingsToLoad(s, layout), layout.lastLameSettingsFile);
    s.LoadLastLameSettings = false;
    EXPECT_TRUE(LastLameSettingsToLoad(s, layout).isEmpty());
}

TEST_F(ProgramSettingsTest, SaveWritesEveryKeptKeyAndLeavesTheRestOfTheFile)
{
    const QString lame = env.filePath(u"bin/lame"_s);
    const QString lang = env.filePath(u"prog/lang/English.ini"_s);
    test::writeFile(lame, "#!/bin/sh\n");
    test::writeFile(lang, "[INFO]\n");
    // The file starts with a comment, holds HelpFile, bMultipleInstances and an unknown key in
    // [MAIN], and has a second section; the checks below expect all of these to stay.
    test::writeFile(layout.settingsFile, "; my notes\n[MAIN]\nHelpFile=Mine.chm\nbMultipleInstances=1\n"
                                         "LoadLastLameSettings=0\nCustom=kept\n[OTHER]\nx=1\n");

    ProgramSettings saved;
    saved.LangFile = lang;
    saved.Mode = u"Expert"_s;
    saved.Left = 12;
    saved.Top = 34;
    saved.Width = 640;
    saved.Height = 500;
    saved.rbOutIn = false;
    saved.rbUseBelow = true;
    saved.OutDir = u"/music/out dir"_s;
    saved.chDeleteInput = true;
    saved.chRemoveFromList = false;
    saved.chOverwrite = true;
    saved.chClose = true;
    saved.LoadLastLameSettings = false;
    saved.LameExe = lame;
    saved.bAutoCloseProgressWindow = false;
    // 0 is stored as it is; in the encodings cases above, 0 reads back unchanged.
    saved.cbSimultaneousEncodings = 0;
    SaveInfoToIni(layout, saved);

    const ProgramSettings s = load();
    EXPECT_EQ(s.LangFile, lang);
    EXPECT_TRUE(s.isExpertMode());
    EXPECT_FALSE(s.Maximized);
    EXPECT_EQ(s.Left, 12);
    EXPECT_EQ(s.Top, 34);
    EXPECT_EQ(s.Width, 640);
    EXPECT_EQ(s.Height, 500);
    EXPECT_FALSE(s.rbOutIn);
    EXPECT_TRUE(s.rbUseBelow);
    EXPECT_EQ(s.OutDir, u"/music/out dir"_s);
    EXPECT_TRUE(s.chDeleteInput);
    EXPECT_FALSE(s.chRemoveFromList);
    EXPECT_TRUE(s.chOverwrite);
    EXPECT_TRUE(s.chClose);
    EXPECT_TRUE(s.LoadLastLameSettings) << "always written as 1";
    EXPECT_EQ(s.LameExe, lame);
    EXPECT_TRUE(s.bAutoCloseProgressWindow) << "never written";
    // saved holds the default false, yet the file's 1 is still read back, so the save leaves this
    // key alone.
    EXPECT_TRUE(s.bMultipleInstances);
    EXPECT_EQ(s.cbSimultaneousEncodings, 0);

    const QString text = QString::fromUtf8(test::readFile(layout.settingsFile));
    // HelpFile=Mine.chm is still right after the section header, though saved has an empty
    // HelpFile, so the save does not touch this key.
    EXPECT_TRUE(text.startsWith(u"; my notes\n[MAIN]\nHelpFile=Mine.chm\n"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Mode=Expert\n"_s));
    EXPECT_TRUE(text.contains(u"cbSimultaneousEncodings=0\n"_s));
    EXPECT_TRUE(text.contains(u"Custom=kept\n"_s));
    EXPECT_TRUE(text.contains(u"[OTHER]\nx=1\n"_s));
    EXPECT_FALSE(text.contains(u"bAutoCloseProgressWindow"_s));
    EXPECT_FALSE(text.contains(u"bSaveErrorLog"_s));
}

TEST_F(ProgramSettingsTest, SaveKeepsWhatItMustNotOverwrite)
{
    writeSettings("Left=7\nTop=8\nWidth=900\nHeight=700\nLameExe=/old/lame\nLangFile=/old/lang.ini\n");
    ProgramSettings closing = load();
    // The window closes maximized: the save writes Maximized=1 but keeps the earlier edges, and it
    // keeps the stored encoder and language paths over ones that no longer exist.
    closing.Maximized = true;
    closing.Left = 1;
    closing.Width = 2;
    closing.LameExe = u"/deleted/meanwhile/lame"_s;
    closing.LangFile = u"/no/such/language.ini"_s;
    SaveInfoToIni(layout, closing);

    const ProfileFile file(layout.settingsFile);
    EXPECT_EQ(file.readString(u"MAIN"_s, u"Maximized"_s), u"1"_s);
    EXPECT_EQ(file.readString(u"MAIN"_s, u"Left"_s), u"7"_s);
    EXPECT_EQ(file.readString(u"MAIN"_s, u"Width"_s), u"900"_s);
    EXPECT_EQ(file.readString(u"MAIN"_s, u"LameExe"_s), u"/old/lame"_s);
    EXPECT_EQ(file.readString(u"MAIN"_s, u"LangFile"_s), u"/old/lang.ini"_s);
    // Mode was not in the file; the value loaded from it is written back as Simple.
    EXPECT_EQ(file.readString(u"MAIN"_s, u"Mode"_s), u"Simple"_s);
}

TEST_F(ProgramSettingsTest, StoredLanguageFileSurvivesAMoveBetweenLayouts)
{
    const QString portableLang = env.filePath(u"prog/lang/German.ini"_s);
    test::writeFile(portableLang, "[INFO]\nLangName=Deutsch\n");
    ProgramSettings saved;
    saved.LangFile = portableLang;
    SaveInfoToIni(layout, saved);
    // A language file inside the program's lang folder is stored relative to the data folder.
    EXPECT_EQ(ProfileFile(layout.settingsFile).readString(u"MAIN"_s, u"LangFile"_s), u"lang/German.ini"_s);
    EXPECT_EQ(load().LangFile, portableLang);

    // The same settings read by an installed program find its shipped copy.
    const FolderLayout installed =
        FolderLayout::installed(env.filePath(u"usr/bin/sonwick"_s), env.filePath(u"usr/share/sonwick"_s));
    const QString shippedLang = installed.dataFolder + u"/lang/German.ini"_s;
    test::writeFile(shippedLang, "[INFO]\nLangName=Deutsch\n");
    // Copying the portable file's text into the installed layout's settings file acts as moving
    // the settings between layouts.
    test::writeFile(installed.settingsFile, test::readFile(layout.settingsFile));
    EXPECT_EQ(LoadInfoFromIni(installed, QString()).LangFile, shippedLang);

    // Files written before keep their full path, which is still read.
    test::writeFile(installed.settingsFile, "[MAIN]\nLangFile=" + portableLang.toUtf8() + "\n");
    EXPECT_EQ(LoadInfoFromIni(installed, QString()).LangFile, portableLang);
}

TEST_F(ProgramSettingsTest, FailedSaveRaisesTheWriteError)
{
    // A plain file named blocked stands where the settings folder should be, so the write has to
    // fail.
    test::writeFile(env.filePath(u"blocked"_s), "a file, not a folder");
    const QString path = env.filePath(u"blocked/sonwick.ini"_s);
    try {
        SaveInfoToIni(FolderLayout::portable(env.filePath(u"blocked/sonwick"_s)), ProgramSettings{});
        FAIL() << "no error raised";
    } catch (const SettingsWriteError &error) {
        // The file and the system's reason.
        EXPECT_TRUE(error.message().startsWith(u"Cannot write \""_s + path + u"\": "_s))
            << qPrintable(error.message());
        EXPECT_GT(error.message().size(), path.size() + 16);
    }
}

TEST_F(ProgramSettingsTest, RestoreDefaultsResetsOptionsAndEncoderOnly)
{
    writeSettings("Mode=Expert\nOutDir=/x\nrbUseBelow=1\nchDeleteInput=1\nchRemoveFromList=0\nchOverwrite=1\n"
                  "chClose=1\nMaximized=1\nbSaveErrorLog=0\ncbSimultaneousEncodings=0\n");
    ProgramSettings s = load();
    // Defaults reset the output and file options, the encodings count and the encoder, which
    // becomes plain lame; mode, output folder, window state and the error-log switch stay as
    // loaded.
    RestoreDefaultProgramSettings(s);
    EXPECT_EQ(s.cbSimultaneousEncodings, 1);
    EXPECT_TRUE(s.rbOutIn);
    EXPECT_FALSE(s.rbUseBelow);
    EXPECT_FALSE(s.chDeleteInput);
    EXPECT_TRUE(s.chRemoveFromList);
    EXPECT_FALSE(s.chOverwrite);
    EXPECT_FALSE(s.chClose);
    EXPECT_EQ(s.LameExe, u"lame"_s);
    EXPECT_TRUE(s.isExpertMode());
    EXPECT_EQ(s.OutDir, u"/x"_s);
    EXPECT_TRUE(s.Maximized);
    EXPECT_FALSE(s.bSaveErrorLog);
}

TEST_F(ProgramSettingsTest, MultipleInstancesSwitchIsReadAlone)
{
    writeSettings("bMultipleInstances=1\n");
    EXPECT_TRUE(ReadMultipleInstances(layout.settingsFile));
    writeSettings("bMultipleInstances=yes\n");
    // yes reads false here, as with the other booleans.
    EXPECT_FALSE(ReadMultipleInstances(layout.settingsFile));
}

// Sets PATH while it exists and puts the old value back when it goes out of scope.
class ScopedPath
{
public:
    explicit ScopedPath(const QString &path) : m_saved(qgetenv("PATH")) { qputenv("PATH", path.toUtf8()); }
    ~ScopedPath() { qputenv("PATH", m_saved); }

private:
    QByteArray m_saved;
};

TEST_F(ProgramSettingsTest, DefaultEncoderIsBesideTheProgramThenOnPath)
{
    const QString prog = env.filePath(u"prog"_s);
    const QString onPath = env.filePath(u"tools/lame"_s);
    test::writeFile(onPath, "#!/bin/sh\n");
    // The encoder on PATH is a script made readable and executable for its owner only.
    QFile::setPermissions(onPath, QFile::ReadOwner | QFile::ExeOwner);

    {
        ScopedPath path(env.filePath(u"empty"_s));
        // With nothing on PATH and no lame beside the program, the path beside the program is
        // still returned.
        EXPECT_EQ(DefaultLameExe(prog), prog + u"/lame"_s);
    }
    {
        ScopedPath path(env.filePath(u"empty"_s) + u":"_s + env.filePath(u"tools"_s));
        EXPECT_EQ(DefaultLameExe(prog), onPath);
        // Once a file named lame exists beside the program, it wins over the one found on PATH.
        test::writeFile(prog + u"/lame"_s, "beside");
        EXPECT_EQ(DefaultLameExe(prog), prog + u"/lame"_s);
    }
}

} // namespace
} // namespace sonwick

namespace sonwick {
namespace {

// The library options sit beside the other output options; a file from
// before them reads as today's behaviour.
TEST_F(ProgramSettingsTest, FolderOptionsAreKeptAndAbsentOnesKeepTodaysBehaviour)
{
    // An older file that has none of the library keys.
    writeSettings("rbUseBelow=1\nOutDir=/phone\n");
    const ProgramSettings old = load();
    EXPECT_FALSE(old.chKeepFolderStructure);
    EXPECT_TRUE(old.OutNamePattern.isEmpty());
    EXPECT_FALSE(old.chSkipConverted);
    EXPECT_FALSE(old.chCopyPictures);

    ProgramSettings saved = old;
    saved.chKeepFolderStructure = true;
    saved.OutNamePattern = u"%albumartist%/%album%/[%disc%-]%track% %title%"_s;
    saved.chSkipConverted = true;
    saved.chCopyPictures = true;
    SaveInfoToIni(layout, saved);
    const ProgramSettings s = load();
    // The reloaded output() must equal the saved one, so one comparison covers all the output
    // options.
    EXPECT_EQ(s.output(), saved.output());
    const QString text = QString::fromUtf8(test::readFile(layout.settingsFile));
    for (const char *line :
         {"chKeepFolderStructure=1\n", "OutNamePattern=%albumartist%/%album%/[%disc%-]%track% %title%\n",
          "chSkipConverted=1\n", "chCopyPictures=1\n"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line << text.toStdString();

    // "Default settings..." clears them, the output folder stays.
    RestoreDefaultProgramSettings(saved);
    // Restoring defaults clears the three library switches and the name pattern but leaves OutDir
    // as it was.
    EXPECT_FALSE(saved.chKeepFolderStructure || saved.chSkipConverted || saved.chCopyPictures);
    EXPECT_TRUE(saved.OutNamePattern.isEmpty());
    EXPECT_EQ(saved.OutDir, u"/phone"_s);
}

} // namespace
} // namespace sonwick
