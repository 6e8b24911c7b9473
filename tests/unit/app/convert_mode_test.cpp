/*
 * Tests the convert command line and the gathering of its input files. ParseConvertOptions either
 * fills a ConvertOptions or leaves it empty and returns an error naming the offending option.
 * IsConvertCommandLine only reports whether a parameter list asks for conversion.
 * CollectConvertInputs then expands the sources, resolved against a base folder, into RunInputs,
 * each with the root it was found under, and lists every source it could not use as a
 * ConvertProblem.
 */
#include "app/convert_mode.h"
#include "filelist/file_list_model.h"
#include "support/temp_env.h"
#include "support/wav.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

using namespace sonwick;
using namespace sonwick::test;
using namespace Qt::StringLiterals;

namespace {

TEST(ConvertModeTest, CommandLineIsReadOrRefusedNamingTheOption)
{
    // Option names and the replay gain word match in any letter case. Sources are gathered
    // wherever they stand, before -to (a.flac, music) and after the last option (list.lst), and
    // keep that order.
    const ConvertParse full = ParseConvertOptions({u"-CONVERT"_s,
                                                   u"a.flac"_s,
                                                   u"music"_s,
                                                   u"-to"_s,
                                                   u"/phone"_s,
                                                   u"-name"_s,
                                                   u"[%disc%-]%track% %title%"_s,
                                                   u"-tree"_s,
                                                   u"-skip"_s,
                                                   u"-o"_s,
                                                   u"-jobs"_s,
                                                   u"3"_s,
                                                   u"-covers"_s,
                                                   u"-preset"_s,
                                                   u"extreme"_s,
                                                   u"-lp"_s,
                                                   u"-q 2"_s,
                                                   u"-ReplayGain"_s,
                                                   u"Album"_s,
                                                   u"list.lst"_s});
    ASSERT_TRUE(full.options) << full.error.toStdString();
    const ConvertOptions &o = *full.options;
    EXPECT_EQ(o.sources, (QStringList{u"a.flac"_s, u"music"_s, u"list.lst"_s}));
    EXPECT_EQ(o.outputFolder, u"/phone"_s);
    EXPECT_EQ(o.namePattern, u"[%disc%-]%track% %title%"_s);
    // One flag each: -tree sets keepFolderStructure, -skip sets skipConverted, -o sets overwrite
    // and -covers sets copyPictures.
    EXPECT_TRUE(o.keepFolderStructure && o.skipConverted && o.overwrite && o.copyPictures);
    EXPECT_EQ(o.jobs, 3);
    EXPECT_TRUE(o.preset);
    EXPECT_EQ(o.presetName, u"extreme"_s);
    EXPECT_EQ(o.lameParamsText, u"-q 2"_s);
    // The word album gives TrackAndAlbum rather than an album-only mode.
    EXPECT_EQ(o.replayGain, ReplayGainMode::TrackAndAlbum);

    // The smallest accepted form is one source and -to. Everything else keeps its default: jobs 0,
    // no overwrite, no replay gain.
    const ConvertParse plain = ParseConvertOptions({u"-convert"_s, u"x.wav"_s, u"-to"_s, u"out"_s});
    ASSERT_TRUE(plain.options);
    EXPECT_EQ(plain.options->jobs, 0) << "one per core";
    EXPECT_FALSE(plain.options->overwrite);
    EXPECT_EQ(plain.options->replayGain, ReplayGainMode::Off);

    struct Case
    {
        QStringList params;
        QString error;
    };
    // Each error is matched by its start only. The two bad -name patterns, a leading slash and an
    // unclosed bracket, are pinned just to the "-name: " prefix, so the wording of the pattern
    // error is free.
    const Case refused[] = {
        {{u"-convert"_s, u"x.wav"_s}, u"-convert needs -to FOLDER"_s},
        {{u"-convert"_s, u"x.wav"_s, u"-to"_s}, u"-to needs a FOLDER"_s},
        {{u"-convert"_s, u"-to"_s, u"out"_s}, u"-convert needs at least one SOURCE"_s},
        {{u"-convert"_s, u"x.wav"_s, u"-to"_s, u"o"_s, u"-jobs"_s, u"0"_s},
         u"-jobs needs a number from 1 to 16"_s},
        {{u"-convert"_s, u"x.wav"_s, u"-to"_s, u"o"_s, u"-jobs"_s, u"two"_s}, u"-jobs needs a number"_s},
        {{u"-convert"_s, u"x.wav"_s, u"-to"_s, u"o"_s, u"-name"_s, u"/%title%"_s}, u"-name: "_s},
        {{u"-convert"_s, u"x.wav"_s, u"-to"_s, u"o"_s, u"-name"_s, u"[%title%"_s}, u"-name: "_s},
        {{u"-convert"_s, u"x.wav"_s, u"-to"_s, u"o"_s, u"-preset"_s, u"x"_s, u"-pf"_s, u"y"_s},
         u"-preset and -pf cannot be used together"_s},
        {{u"-convert"_s, u"x.wav"_s, u"-to"_s, u"o"_s, u"-b"_s}, u"-b cannot be used with -convert"_s},
        {{u"-convert"_s, u"x.wav"_s, u"-to"_s, u"o"_s, u"-treee"_s}, u"unknown option -treee"_s},
        {{u"-convert"_s, u"x.wav"_s, u"-to"_s, u"o"_s, u"-replaygain"_s, u"on"_s},
         u"-replaygain needs track or album, not \"on\""_s},
    };
    for (const Case &c : refused) {
        const ConvertParse parse = ParseConvertOptions(c.params);
        EXPECT_FALSE(parse.options) << c.params.join(u' ').toStdString();
        EXPECT_TRUE(parse.error.startsWith(c.error)) << parse.error.toStdString();
    }
    // -convert counts in any letter case and at any position. A bare "convert" without a dash,
    // even after -b, does not.
    EXPECT_TRUE(IsConvertCommandLine({u"x"_s, u"-Convert"_s}));
    EXPECT_FALSE(IsConvertCommandLine({u"-b"_s, u"convert"_s}));
}

TEST(ConvertModeTest, SourcesGiveTheirFilesOnceWithTheirRoots)
{
    // The tree holds a hidden folder and text files beside the audio, so the test shows which
    // entries a folder source drops quietly.
    QTemporaryDir dir;
    const QString music = dir.filePath(u"Music"_s);
    for (const char *name : {"Music/B/10.wav", "Music/B/2.wav", "Music/A/x.mp3", "Music/A/notes.txt",
                             "Music/.hidden/y.wav", "single.wav", "other/z.wav", "other/readme.txt"})
        writeFile(dir.filePath(QString::fromLatin1(name)), "RIFF");
    const QString list = dir.filePath(u"list.lst"_s);
    // In the list, a #root= line sets the root for the entries after it, and an empty #root=
    // clears it. The blank line is skipped, and gone.wav is never written, so it must come back as
    // a problem.
    writeFile(list, (u"#root=%1\n%2\n#root=\n%3\n\n%4\n"_s.arg(
                         dir.filePath(u"other"_s), dir.filePath(u"other/z.wav"_s),
                         dir.filePath(u"single.wav"_s), dir.filePath(u"gone.wav"_s)))
                        .toUtf8());

    // Relative sources resolve against dir.path(); the list path is already absolute.
    const ConvertInputs inputs = CollectConvertInputs(
        {u"Music"_s, u"single.wav"_s, list, u"other/readme.txt"_s, u"nowhere"_s}, dir.path());
    QStringList got;
    // An input with an empty root is shown as rooted at the base folder itself, so it prints as
    // ".".
    for (const RunInput &input : inputs.inputs)
        got << QDir(dir.path()).relativeFilePath(input.path) + u" <"_s +
                   QDir(dir.path()).relativeFilePath(input.root.isEmpty() ? dir.path() : input.root);
    // Folder entries are sorted by number-aware name, so 2.wav comes before 10.wav, and A comes
    // before B. The hidden folder and notes.txt are left out. single.wav is named directly and
    // again in the list but appears once, and z.wav takes its root from the list.
    EXPECT_EQ(got, (QStringList{u"Music/A/x.mp3 <Music"_s, u"Music/B/2.wav <Music"_s,
                                u"Music/B/10.wav <Music"_s, u"single.wav <."_s, u"other/z.wav <other"_s}));
    QStringList problems;
    for (const ConvertProblem &problem : inputs.problems)
        problems << QDir(dir.path()).relativeFilePath(problem.path) + u": "_s + problem.reason;
    // Problems follow source order, with the list's missing entry at the list's place. A text file
    // named outright is reported, unlike notes.txt inside a folder.
    EXPECT_EQ(problems, (QStringList{u"gone.wav: no such file or folder"_s,
                                     u"other/readme.txt: not a supported audio file"_s,
                                     u"nowhere: no such file or folder"_s}));
}

} // namespace
