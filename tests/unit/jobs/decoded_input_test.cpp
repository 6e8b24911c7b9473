// The engine with the real encoder over inputs that the program decodes
// itself (FLAC, Ogg, M4A...), checked with FFmpeg and mutagen as readers.
#include "app/run_recorder.h"
#include "filelist/file_list_model.h"
#include "jobs/error_log.h"
#include "jobs/job_engine.h"
#include "jobs/script_export.h"
#include "jobs_test_support.h"
#include "support/media_tools.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <optional>

using namespace sonwick;
using namespace sonwick::test;
using namespace Qt::StringLiterals;

namespace {

// The encoder every test here runs. SetUp skips the whole suite when this path is not executable,
// and the batch and script tests reuse it in their own options.
const QString kLame = u"/usr/bin/lame"_s;

// True only when python3 starts, finishes within 60 seconds, exits normally and returns 0. A
// missing interpreter and a missing mutagen module both read as unavailable.
bool mutagenAvailable()
{
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {u"-c"_s, u"import mutagen.mp3"_s});
    return python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit &&
           python.exitCode() == 0;
}

// Each test gets a fresh temporary folder, list, error log and engine. m_engine is built with a
// pointer to m_errors, so m_errors must stay declared above it, because members are constructed in
// declaration order.
class DecodedInputs : public ::testing::Test
{
protected:
    // Skips before touching the options when the media helpers or the encoder are missing. The
    // runFinished connection is the only place m_summary is filled, and run() and the tests wait
    // on it. No host is set, so no test here expects an overwrite question.
    void SetUp() override
    {
        if (const QString missing = missingMediaTools(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        if (!QFileInfo(kLame).isExecutable())
            GTEST_SKIP() << "needs /usr/bin/lame";
        m_options.encoderPath = kLame;
        m_options.encodingSwitches = {u"-V"_s, u"2"_s};
        m_options.decodingSwitches = {u"--decode"_s};
        m_options.simultaneousEncodings = 0; // Automatic
        m_engine.setHost(nullptr);
        QObject::connect(&m_engine, &JobEngine::runFinished, [this](const RunSummary &s) { m_summary = s; });
    }

    // Builds a reference file with FFmpeg from the given codec arguments. A failed encode is only
    // an EXPECT, so the path is returned anyway and the later checks on that file report the
    // damage too.
    QString make(const QString &name, const QStringList &codecArguments)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(encodeReference(path, codecArguments)) << name.toStdString();
        return path;
    }

    // Every path must be accepted by the list before the run starts. The recorder lives only for
    // this call, which covers the whole run because the wait happens here. m_summary is reset
    // first so the wait sees this run's summary and not an earlier one; five minutes allow for a
    // slow machine.
    void run(const QStringList &paths)
    {
        for (const QString &path : paths)
            ASSERT_TRUE(m_list.AddToList(path)) << path.toStdString();
        RunRecorder recorder(m_list, m_engine);
        m_summary.reset();
        ASSERT_TRUE(m_engine.startRun(SelectedRunInputs(m_list), m_options));
        ASSERT_TRUE(waitFor([this] { return m_summary.has_value(); }, 300000));
    }

    QString display() const { return m_engine.displayLines().join(u'\n'); }
    // Files the run left behind beside the outputs: staged outputs, leftovers.
    QStringList stagedFiles() const
    {
        // Returns the hidden files whose names hold "sonwick". QDir::Hidden is needed because
        // staged names start with a dot, and an empty list means the run left nothing behind.
        return QDir(m_dir.path()).entryList({u".*sonwick*"_s}, QDir::Files | QDir::Hidden);
    }

    QTemporaryDir m_dir;
    FileListModel m_list;
    ErrorLog m_errors;
    JobEngine m_engine{&m_errors};
    JobOptions m_options;
    // Empty until runFinished, and reset before each start, so has_value() marks the end of the
    // current run.
    std::optional<RunSummary> m_summary;
};

// One input of the format test: its file name, the FFmpeg arguments that make it, and its channel
// count, which decides how many channels the reference is decoded with.
struct FormatCase
{
    const char *fileName;
    QStringList codecArguments;
    int sourceChannels;
};

// Every format the program decodes, in one run with a file per core at once:
// each MP3 decodes (gapless header honoured) to its source's exact length
// and sounds like it; more than two channels become a stereo downmix.
TEST_F(DecodedInputs, EachFormatEncodesToItsSourcesLengthAndSoundSlow)
{
    // Fourteen inputs. The two surround files are built with a pan filter to six channels, one
    // kept as PCM WAV and one encoded with the flac codec.
    const FormatCase cases[] = {
        {"flac16.flac", {u"-c:a"_s, u"flac"_s}, 2},
        {"flac24.flac", {u"-c:a"_s, u"flac"_s, u"-sample_fmt"_s, u"s32"_s}, 2},
        {"mono.flac", {u"-ac"_s, u"1"_s, u"-c:a"_s, u"flac"_s}, 1},
        {"vorbis.ogg", {u"-c:a"_s, u"libvorbis"_s}, 2},
        {"flac-in-ogg.oga", {u"-c:a"_s, u"flac"_s}, 2},
        {"opus.opus", {u"-c:a"_s, u"libopus"_s}, 2},
        {"aac.m4a", {u"-c:a"_s, u"aac"_s}, 2},
        {"alac.m4a", {u"-c:a"_s, u"alac"_s}, 2},
        {"wma.wma", {u"-c:a"_s, u"wmav2"_s}, 2},
        {"wavpack.wv", {u"-c:a"_s, u"wavpack"_s}, 2},
        {"tta.tta", {u"-c:a"_s, u"tta"_s}, 2},
        {"float.wav", {u"-c:a"_s, u"pcm_f32le"_s}, 2},
        {"surround-wav.wav", {u"-af"_s, u"pan=5.1|FL=c0|FR=c1|FC=c0"_s}, 6},
        {"surround-flac.flac", {u"-af"_s, u"pan=5.1|FL=c0|FR=c1|BL=c0"_s, u"-c:a"_s, u"flac"_s}, 6},
    };
    QStringList paths;
    for (const FormatCase &c : cases)
        paths << make(QString::fromUtf8(c.fileName), c.codecArguments);
    // running rises on taskStarted and falls on taskFinished, and mostAtOnce keeps its peak. A run
    // that never overlapped two files leaves it at 1.
    int mostAtOnce = 0;
    int running = 0;
    QObject::connect(&m_engine, &JobEngine::taskStarted,
                     [&] { mostAtOnce = std::max(mostAtOnce, ++running); });
    QObject::connect(&m_engine, &JobEngine::taskFinished, [&] { --running; });
    run(paths);
    EXPECT_EQ(m_summary->counts.failed, 0) << display().toStdString();
    // A single-core host may run files one at a time under Automatic, so overlap is required only
    // where more than one thread is ideal.
    if (QThread::idealThreadCount() > 1) {
        EXPECT_GT(mostAtOnce, 1) << "decoded files run at once under Automatic";
    }

    // paths was filled in the order of cases, so index i names the same file in both and the same
    // row in the list.
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const FormatCase &c = cases[i];
        SCOPED_TRACE(c.fileName);
        EXPECT_EQ(m_list.row(int(i)).result, u"0"_s);
        // The MP3 sits beside its source with only the last suffix replaced. For example,
        // "flac-in-ogg.oga" gives "flac-in-ogg.mp3", since completeBaseName keeps everything
        // before the final dot.
        const QString mp3 =
            QFileInfo(paths[i]).path() + u'/' + QFileInfo(paths[i]).completeBaseName() + u".mp3"_s;
        ASSERT_TRUE(QFileInfo::exists(mp3));
        // Mono stays mono. Stereo and the six-channel sources are compared as two channels,
        // because the MP3 of a surround source is a stereo downmix.
        const int channels = c.sourceChannels == 1 ? 1 : 2;
        const std::vector<qint16> original = ffmpegSamples(paths[i], channels);
        const std::vector<qint16> encoded = ffmpegSamples(mp3, 0);
        // The sample counts must match exactly. Any encoder delay or padding left in the decoded
        // MP3 would show up as a longer vector.
        EXPECT_EQ(encoded.size(), original.size()) << "the same length, with " << channels << " channels";
        // A correlation above 0.95 says the MP3 still sounds like its source, allowing for the
        // lossy encode.
        EXPECT_GT(correlation(original, encoded), 0.95);
    }
    EXPECT_TRUE(stagedFiles().isEmpty());
}

// Sources that cannot be decoded, at once or on the way, fail with an entry
// that names the file and the reason; no MP3 is kept, the input stays, and
// a batch run ends with a failure code.
TEST_F(DecodedInputs, BrokenSourcesFailWithTheirReasonAndKeepNothing)
{
    // Only the FLAC's bytes are needed, to build the truncated case. The file itself goes so that
    // the folder holds nothing but the case inputs.
    const QString flac = make(u"whole.flac"_s, {u"-c:a"_s, u"flac"_s});
    const QByteArray flacBytes = readFile(flac);
    QFile::remove(flac);
    const QByteArray wav = readFile(referenceWav());
    // A copy of the reference WAV whose two format-tag bytes are overwritten below, leaving the
    // rest of the header and all samples intact.
    QByteArray unknownCodec = wav;
    unknownCodec[20] = '\x34'; // the format tag of the fmt chunk: a codec nobody knows
    unknownCodec[21] = '\x12';
    // Each case is a file content and a phrase its error entry must contain. The no-samples header
    // is built with an explicit length of 44 because the literal holds zero bytes that would
    // otherwise end it early.
    const struct
    {
        const char *fileName;
        QByteArray content;
        const char *reason;
    } cases[] = {
        {"truncated.flac", flacBytes.left(flacBytes.size() / 2), "ends before its audio does"},
        {"text.flac", QByteArray("Not audio at all.\nJust text.\n"), "holds no audio"},
        {"unknown codec.wav", unknownCodec, "cannot be decoded here"},
        // A WAV header of nine channels and no samples: an MP3 of nothing is no success.
        {"no samples.wav",
         QByteArray("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x09\0\x44\xac\0\0\x10\xb1\x02\0\x04\0\x10\0data"
                    "\0\0\0\0",
                    44),
         "holds no audio"},
    };
    // Every case runs as its own batch job on a single file, one after another on the same engine
    // and error log.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fileName);
        const QString input = m_dir.filePath(QString::fromUtf8(c.fileName));
        writeFile(input, c.content);
        const QString output =
            QFileInfo(input).path() + u'/' + QFileInfo(input).completeBaseName() + u".mp3"_s;

        // A batch job with only the encoder and the input set. With saveErrorLog off, the test
        // reads the entries from m_errors rather than from a file.
        BatchJobOptions batch;
        batch.encoderPath = kLame;
        batch.fileIn = input;
        batch.saveErrorLog = false;
        m_summary.reset();
        ASSERT_TRUE(m_engine.startBatch(batch));
        ASSERT_TRUE(waitFor([this] { return m_summary.has_value(); }, 120000));
        // A batch run reports failure through its exit code, which must be nonzero for every case.
        EXPECT_NE(m_summary->exitCode, 0);
        const QString entries = m_errors.lines().join(u'\n');
        // All entries gathered so far are searched. Each case's input path differs, so an earlier
        // case's entry cannot satisfy this check.
        EXPECT_TRUE(entries.contains(input)) << entries.toStdString();
        // The truncated FLAC may also break off inside its last frame.
        const bool reasonGiven =
            entries.contains(QString::fromUtf8(c.reason)) ||
            (QByteArray(c.fileName) == "truncated.flac" && entries.contains(u"damaged"_s));
        EXPECT_TRUE(reasonGiven) << entries.toStdString();
        EXPECT_TRUE(display().contains(input));
        // On failure nothing may remain: no MP3, the input byte for byte as written, and no hidden
        // staged file.
        EXPECT_FALSE(QFileInfo::exists(output));
        EXPECT_EQ(readFile(input), c.content);
        EXPECT_TRUE(stagedFiles().isEmpty());
    }
}

// Abort while a FLAC is decoded into the encoder: the decoder's thread and
// the encoder both end, and the staged output goes.
TEST_F(DecodedInputs, AbortDuringAFlacEncodeLeavesNothing)
{
    // Ten minutes of sine keep the FLAC encoding long enough to abort it while the decoder still
    // feeds the encoder.
    QString long_ = m_dir.filePath(u"long.flac"_s);
    ASSERT_TRUE(
        runFfmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=frequency=440:sample_rate=44100:duration=600"_s,
                   u"-ac"_s, u"2"_s, u"-c:a"_s, u"flac"_s, long_}));
    ASSERT_TRUE(m_list.AddToList(long_));
    RunRecorder recorder(m_list, m_engine);
    // Stays -1 until the first taskProgressChanged, so the wait below needs a real progress report
    // of at least 1 percent.
    int progress = -1;
    QObject::connect(&m_engine, &JobEngine::taskProgressChanged,
                     [&](int, int percent) { progress = percent; });
    ASSERT_TRUE(m_engine.startRun(SelectedRunInputs(m_list), m_options));
    // It runs and tells its progress from the decoder.
    ASSERT_TRUE(waitFor([&] { return progress >= 1; }, 120000)) << display().toStdString();
    // A staged output must exist mid-run; otherwise the emptiness check after the abort would
    // prove nothing.
    EXPECT_FALSE(stagedFiles().isEmpty());
    m_engine.abort();
    ASSERT_TRUE(waitFor([this] { return m_summary.has_value(); }, 30000));
    EXPECT_TRUE(m_summary->aborted);
    EXPECT_TRUE(stagedFiles().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(u"long.mp3"_s)));
    // pgrep -af lists every process whose command line contains the temporary folder. That covers
    // the encoder and any decoder process the run started, so empty output means all of them
    // ended.
    QProcess pgrep;
    pgrep.start(u"pgrep"_s, {u"-af"_s, m_dir.path()});
    pgrep.waitForFinished(10000);
    EXPECT_EQ(QString::fromUtf8(pgrep.readAllStandardOutput()).trimmed(), QString());
    EXPECT_TRUE(QFileInfo::exists(long_));
}

// The source's tags and cover reach the MP3, read back by mutagen, in
// Latin-1, CJK and emoji; the Tag page's filled fields win.
TEST_F(DecodedInputs, TagsAndCoverComeAlongUnderThePagesTexts)
{
    if (!mutagenAvailable())
        GTEST_SKIP() << "needs python3-mutagen";
    // A one-frame 16x16 PNG, small enough to compare byte for byte with the APIC frame below.
    const QString cover = m_dir.filePath(u"cover.png"_s);
    ASSERT_TRUE(
        runFfmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"color=c=red:s=16x16"_s, u"-frames:v"_s, u"1"_s, cover}));
    // A FLAC with the PNG attached as its picture and a full set of tags in Latin-1, CJK and emoji
    // text.
    const QString flac = m_dir.filePath(u"tagged.flac"_s);
    ASSERT_TRUE(runFfmpeg({u"-i"_s,
                           referenceWav(),
                           u"-i"_s,
                           cover,
                           u"-map"_s,
                           u"0"_s,
                           u"-map"_s,
                           u"1"_s,
                           u"-c:a"_s,
                           u"flac"_s,
                           u"-c:v"_s,
                           u"copy"_s,
                           u"-disposition:v"_s,
                           u"attached_pic"_s,
                           u"-metadata"_s,
                           u"title=Café Señor"_s,
                           u"-metadata"_s,
                           u"artist=坂本龍一"_s,
                           u"-metadata"_s,
                           u"album=Moods 🎵🎶"_s,
                           u"-metadata"_s,
                           u"album_artist=Various"_s,
                           u"-metadata"_s,
                           u"composer=Ökonom"_s,
                           u"-metadata"_s,
                           u"genre=Ambient"_s,
                           u"-metadata"_s,
                           u"date=1999-05-01"_s,
                           u"-metadata"_s,
                           u"track=3/12"_s,
                           u"-metadata"_s,
                           u"disc=1/2"_s,
                           u"-metadata"_s,
                           u"comment=Ünïcode 😀"_s,
                           flac}));
    m_options.addTag = true;
    m_options.tagPage.edTitle.clear(); // the source's title
    // Auto numbering and encoder info are off, so the track number and the comment can only come
    // from the source, as the expected TRCK and COMM lines require.
    m_options.tagPage.chAutoNumbering = false;
    m_options.tagPage.chAddEncoderInfo = false;
    m_options.tagPage.edArtist = u"Page Artist"_s; // wins over the source's
    run({flac});
    ASSERT_EQ(m_list.row(0).result, u"0"_s) << display().toStdString();

    // The script reads the MP3's ID3 tag with translate=False so frames stay as stored, and
    // asserts version 2.3. It then prints one line per frame in a fixed order, and the picture as
    // its type, MIME type and data in hex.
    QProcess python;
    python.start(
        u"/usr/bin/python3"_s,
        {u"-c"_s,
         u"import sys, mutagen.id3\n"
         "t = mutagen.id3.ID3(sys.argv[1], translate=False)\n"
         "assert t.version[1] == 3, t.version\n"
         "for k in ['TIT2','TPE1','TALB','TPE2','TCOM','TCON','TYER','TRCK','TPOS']: print(k, t[k].text[0])\n"
         "print('COMM', t.getall('COMM')[0].text[0])\n"
         "p = t.getall('APIC')[0]\n"
         "print('APIC', int(p.type), p.mime, p.data.hex())\n"_s,
         m_dir.filePath(u"tagged.mp3"_s)});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(u'\n');
    // TYER keeps only the year of "1999-05-01", and APIC type 3 is the ID3 front-cover type. The
    // picture data must equal the PNG file's bytes.
    EXPECT_EQ(lines, (QStringList{u"TIT2 Café Señor"_s, u"TPE1 Page Artist"_s, u"TALB Moods 🎵🎶"_s,
                                  u"TPE2 Various"_s, u"TCOM Ökonom"_s, u"TCON Ambient"_s, u"TYER 1999"_s,
                                  u"TRCK 3/12"_s, u"TPOS 1/2"_s, u"COMM Ünïcode 😀"_s,
                                  u"APIC 3 image/png "_s + QString::fromLatin1(readFile(cover).toHex())}));
}

// A script exported for a FLAC pipes the ffmpeg program into the encoder and
// says that it needs ffmpeg; the MP3 it makes has the source's length.
TEST_F(DecodedInputs, ExportedScriptPipesFfmpegIntoTheEncoder)
{
    // The name holds a space and single quotes, which the script must quote for the path to reach
    // the encoder unchanged.
    const QString flac = make(u"song 'one'.flac"_s, {u"-c:a"_s, u"flac"_s});
    ScriptOptions options;
    options.encoderPath = kLame;
    // The angle-bracket placeholders stand for the input and output paths in the exported command
    // lines.
    options.encodingParams = u"--nohist -V 2 <input_file> <output_file>"_s;
    options.decodingParams = u"--decode <input_file> <output_file>"_s;
    const QString script = m_dir.filePath(u"job.sh"_s);
    SaveShellScript(script, {flac}, options);
    const QString text = QString::fromUtf8(readFile(script));
    EXPECT_TRUE(text.contains(u"Needs the ffmpeg program"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"encode_decoded '"_s)) << text.toStdString();
    QProcess shell;
    // The script is executed directly, not through a shell, so it must be executable and start
    // with its interpreter line.
    shell.start(script, {});
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    const QString mp3 = m_dir.filePath(u"song 'one'.mp3"_s);
    // Lengths are compared as stereo sample counts read by FFmpeg, the same measure the format
    // test uses.
    EXPECT_EQ(ffmpegSamples(mp3, 2).size(), ffmpegSamples(flac, 2).size());
}

} // namespace
