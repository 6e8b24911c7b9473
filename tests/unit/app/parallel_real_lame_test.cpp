// Several files at once through the real encoder and the real tag step,
// read back by a reader that is not ours (mutagen).
#include "app/run_recorder.h"
#include "filelist/file_list_model.h"
#include "jobs/error_log.h"
#include "jobs/job_engine.h"
#include "support/core_application.h"
#include "support/temp_env.h"
#include "support/wait.h"
#include "support/wav.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

// Fixed system paths. The test skips itself when either tool is missing rather than searching
// PATH.
const QString kLame = u"/usr/bin/lame"_s;
const QString kPython = u"/usr/bin/python3"_s;

// seconds stays -1 when mutagen gives no length, which the EXPECT_NEAR below then rejects.
struct ReadBack
{
    double seconds = -1;
    QString title;
    QString artist;
    QString track;
};

// Length, title, artist and track number of each MP3 file as mutagen reads
// them; nothing when the reader cannot run.
std::optional<QList<ReadBack>> readBack(const QStringList &paths)
{
    // The script prints one JSON object per path, in argv order. A missing tag becomes "", so the
    // results line up with the input list index for index.
    const QString script = uR"(import json, sys, mutagen.mp3
out = []
for path in sys.argv[1:]:
    f = mutagen.mp3.MP3(path)
    text = lambda id: str(f.tags[id].text[0]) if f.tags and id in f.tags else ""
    out.append({"seconds": f.info.length, "title": text("TIT2"), "artist": text("TPE1"), "track": text("TRCK")})
print(json.dumps(out)))"_s;
    QProcess python;
    // The script is run with -c, and the MP3 paths follow as its sys.argv[1:].
    python.start(kPython, QStringList{u"-c"_s, script} + paths);
    // A timeout after 60 s, a crash or a nonzero exit (mutagen missing, an unreadable file) gives
    // nullopt. An empty path list therefore doubles as a check that mutagen imports.
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return std::nullopt;
    QList<ReadBack> files;
    // Output that is not a JSON array yields an empty list. The size assertion below then catches
    // it.
    for (const QJsonValue &value : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        const QJsonObject file = value.toObject();
        files.append({file[u"seconds"_s].toDouble(-1), file[u"title"_s].toString(),
                      file[u"artist"_s].toString(), file[u"track"_s].toString()});
    }
    return files;
}

TEST(ParallelRealLame, FourFilesTwoAtATimeKeepTheirListOrderInTags)
{
    test::coreTestApplication();
    // Probes both tools before any work, so a machine without them skips instead of failing.
    if (!QFileInfo(kLame).isExecutable() || !readBack({}))
        GTEST_SKIP() << "needs /usr/bin/lame and python3-mutagen";
    const test::TempEnvironment env;
    // The longest first, so that the files finish out of list order.
    const QStringList names{u"first"_s, u"second"_s, u"third"_s, u"fourth"_s};
    // With two encodes at a time, the 30 s first file is still running while the short ones
    // finish. The finish order then differs from list order.
    const double seconds[] = {30.0, 0.5, 1.5, 0.8};
    FileListModel list;
    for (int i = 0; i < names.size(); ++i) {
        const QString wav = env.filePath(names[i] + u".wav"_s);
        test::writeFile(wav, test::makeWav(seconds[i]));
        ASSERT_TRUE(list.AddToList(wav));
    }
    JobOptions options;
    options.encoderPath = kLame;
    // Switches go as separate arguments. encodingParams repeats them as a single string.
    options.encodingSwitches = {u"-V"_s, u"2"_s};
    options.decodingSwitches = {u"--decode"_s};
    options.addTag = true;
    options.simultaneousEncodings = 2;
    options.encodingParams = u"-V 2"_s;
    // Only the artist is set on the tag page. The title is expected to come from the file name and
    // the track from list position.
    TagPageState page;
    page.edArtist = u"Two At Once"_s;
    options.tagPage = page;

    ErrorLog errors;
    JobEngine engine(&errors);
    QList<int> finished;
    QObject::connect(&engine, &JobEngine::fileFinished, [&](int fileNo) { finished << fileNo; });
    std::optional<RunSummary> summary;
    QObject::connect(&engine, &JobEngine::runFinished, [&](const RunSummary &s) { summary = s; });
    ASSERT_TRUE(engine.startRun(SelectedRunInputs(list), options));
    // Up to 300 s for the whole run, which covers the 30 s file at real encoder speed.
    ASSERT_TRUE(test::waitFor([&] { return summary.has_value(); }, 300000));

    EXPECT_EQ(RunCountsText(summary->counts), u"4 encoded, 0 failed, 0 skipped, 0 not run"_s)
        << errors.text().toStdString();
    // Guards the test's own premise: if the files had finished in list order, the tag checks below
    // would prove nothing about ordering.
    EXPECT_NE(finished, (QList<int>{1, 2, 3, 4})) << "the files should have finished out of order";
    QStringList mp3s;
    for (const QString &name : names)
        mp3s << env.filePath(name + u".mp3"_s);
    const auto files = readBack(mp3s);
    ASSERT_TRUE(files);
    ASSERT_EQ(files->size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i].toStdString());
        const ReadBack &file = files->at(i);
        // The lengths read back may differ from the WAV lengths by up to 0.06 s.
        EXPECT_NEAR(file.seconds, seconds[i], 0.06);
        EXPECT_EQ(file.title, names[i]);
        EXPECT_EQ(file.artist, u"Two At Once"_s);
        // The track is N/4 by list position, not by finish order, which the check above showed to
        // differ.
        EXPECT_EQ(file.track, u"%1/4"_s.arg(i + 1));
    }
}

} // namespace
} // namespace sonwick
