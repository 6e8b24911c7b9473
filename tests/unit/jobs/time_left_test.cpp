#include "jobs/time_left.h"
#include "jobs_test_support.h"
#include "support/temp_env.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace sonwick;
using namespace sonwick::test;
using namespace Qt::StringLiterals;

namespace {

void appendBe16(QByteArray &bytes, quint16 value)
{
    char b[2];
    qToBigEndian(value, b);
    bytes.append(b, 2);
}

void appendBe32(QByteArray &bytes, quint32 value)
{
    char b[4];
    qToBigEndian(value, b);
    bytes.append(b, 4);
}

// An AIFF (or AIFC) header with a comment chunk before COMM and no sample data.
QByteArray makeAiff(quint32 frames, const char *form = "AIFF")
{
    QByteArray chunks("NAME");
    appendBe32(chunks, 3);
    chunks += "abc";
    chunks += '\0'; // odd chunks are padded
    chunks += "COMM";
    appendBe32(chunks, 18);
    appendBe16(chunks, 2);
    appendBe32(chunks, frames);
    appendBe16(chunks, 16);
    // 44100 as an 80-bit extended number.
    chunks += QByteArray::fromHex("400EAC44000000000000");
    QByteArray bytes("FORM");
    appendBe32(bytes, quint32(4 + chunks.size()));
    return bytes + form + chunks;
}

// MPEG 1 layer III frames at 128 kbit/s and 44.1 kHz, stereo: 417 bytes each.
constexpr int MpegFrameBytes = 417;
QByteArray mpegFrame()
{
    QByteArray frame = QByteArray::fromHex("FFFB9000");
    frame.resize(MpegFrameBytes, '\0');
    return frame;
}

// An ID3v2 tag of `size` bytes of body (written as a syncsafe number).
QByteArray id3Tag(int size)
{
    QByteArray tag("ID3\x03\x00\x00", 6);
    tag += char((size >> 21) & 0x7F);
    tag += char((size >> 14) & 0x7F);
    tag += char((size >> 7) & 0x7F);
    tag += char(size & 0x7F);
    return tag + QByteArray(size, '\0');
}

// A Xing frame (counting `frames` frames) followed by a few ordinary ones.
QByteArray xingMp3(quint32 frames)
{
    QByteArray first = mpegFrame();
    QByteArray xing("Xing");
    appendBe32(xing, 1); // frame count present
    appendBe32(xing, frames);
    first.replace(4 + 32, xing.size(), xing);
    return first + mpegFrame() + mpegFrame();
}

} // namespace

TEST(AudioLength, ReadsHeadersAndFallsBackToSize)
{
    TempEnvironment env;
    QByteArray streamedWav = makeWav(1.0);
    streamedWav.replace(40, 4, QByteArray("\xFF\xFF\xFF\xFF", 4)); // length unknown when written
    QByteArray wavWithList = makeWav(0.5);
    {
        QByteArray list("LIST");
        list += QByteArray("\x05\x00\x00\x00", 4);
        list += "abcde";
        list += '\0';
        wavWithList.insert(36, list); // before "data"
    }
    QByteArray cbrMp3;
    for (int i = 0; i < 100; ++i)
        cbrMp3 += mpegFrame();

    struct Case
    {
        const char *name;
        QByteArray bytes;
        std::optional<double> length;
        double work;
    };
    const double cbrSeconds = 100.0 * MpegFrameBytes * 8 / 128000;
    const Case cases[] = {
        {"tone.wav", makeWav(2.0), 2.0, 2.0},
        {"mono22k.wav", makeWav(1.5, 22050, 1), 1.5, 1.5},
        {"streamed.wav", streamedWav, 1.0, 1.0},
        {"list.wav", wavWithList, 0.5, 0.5},
        {"song.aiff", makeAiff(88200), 2.0, 2.0},
        {"song.aif", makeAiff(44100, "AIFC"), 1.0, 1.0},
        {"cbr.mp3", cbrMp3, cbrSeconds, cbrSeconds},
        {"tagged.mp3", id3Tag(1000) + cbrMp3, cbrSeconds, cbrSeconds},
        {"vbr.mp3", xingMp3(1000), 1000 * 1152 / 44100.0, 1000 * 1152 / 44100.0},
        // No usable header: raw PCM at CD rate, MPEG files at 128 kbit/s.
        {"take.pcm", QByteArray(176400, '\0'), std::nullopt, 1.0},
        {"noise.mp3", QByteArray(32000, 'x'), std::nullopt, 2.0},
        {"cut.wav", makeWav(1.0).left(30), std::nullopt, 30 / 176400.0},
        {"empty.wav", QByteArray(), std::nullopt, 0.0},
    };
    for (const Case &c : cases) {
        const QString path = env.filePath(QString::fromLatin1(c.name));
        writeFile(path, c.bytes);
        const std::optional<double> length = AudioLengthSeconds(path);
        ASSERT_EQ(length.has_value(), c.length.has_value()) << c.name;
        if (length) {
            EXPECT_NEAR(*length, *c.length, 1e-3) << c.name;
        }
        EXPECT_NEAR(FileWorkSeconds(path), c.work, 1e-3) << c.name;
    }
    EXPECT_EQ(FileWorkSeconds(env.filePath(u"missing.wav"_s)), 0.0);
    // A FIFO is never opened (reading it would wait for a writer for ever).
    const QString fifo = env.filePath(u"fifo.wav"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(AudioLengthSeconds(fifo).has_value());
    EXPECT_EQ(FileWorkSeconds(fifo), 0.0);
}

TEST(TimeLeftEstimate, ExtrapolatesTheRateOfWorkDone)
{
    // One step: at `atMs`, set `fileNo` to `fraction` (or finish it), then read the estimate.
    struct Step
    {
        qint64 atMs;
        int fileNo;
        double fraction; // < 0: finish; -1 completed, -2 not completed
        int secondsLeft;
    };
    struct Case
    {
        const char *name;
        QList<double> weights;
        QList<Step> steps;
    };
    const Case cases[] = {
        {"one file, half done after 10 s",
         {60},
         {{1000, 1, 0.5, -1}, {10000, 1, 0.5, 10}, {15000, 1, 0.75, 5}, {20000, 1, -1, 0}}},
        {"nothing before 2 s, however far along", {10}, {{1999, 1, 0.9, -1}, {2000, 1, 0.9, 1}}},
        {"nothing before 1% of the work", {100, 100}, {{5000, 1, 0.019, -1}, {5000, 1, 0.03, 329}}},
        {"weights: a short file done says little about a long one",
         {10, 90},
         {{4000, 1, -1, 36}, {8000, 2, 10.0 / 90, 32}}},
        {"two files at once", {30, 30}, {{6000, 1, 0.5, 18}, {6000, 2, 0.5, 6}}},
        {"a failed file leaves the rest of its work behind",
         {50, 50},
         {{5000, 1, 0.5, 15}, {5000, 1, -2, 10}, {10000, 2, 0.5, 5}}},
        {"a skipped file costs nothing", {20, 20, 20}, {{0, 1, -2, -1}, {4000, 2, 0.5, 12}}},
        {"files of unknown size count one each", {0, 0}, {{3000, 1, -1, 3}}},
        {"an unknown file number changes nothing", {10}, {{3000, 2, 1.0, -1}, {3000, 0, 1.0, -1}}},
    };
    for (const Case &c : cases) {
        TimeLeftEstimate estimate(c.weights, 0);
        for (const Step &step : c.steps) {
            if (step.fraction == -1)
                estimate.finish(step.fileNo, true);
            else if (step.fraction == -2)
                estimate.finish(step.fileNo, false);
            else
                estimate.setFraction(step.fileNo, step.fraction);
            EXPECT_EQ(estimate.secondsLeft(step.atMs), step.secondsLeft) << c.name << " at " << step.atMs;
        }
    }
}

TEST(TimeLeftEstimate, FinishedFilesIgnoreLateProgress)
{
    TimeLeftEstimate estimate({10, 10}, 1000);
    estimate.finish(1, false); // failed at the start
    estimate.setFraction(1, 1.0);
    estimate.setFraction(2, 0.5);
    EXPECT_EQ(estimate.secondsLeft(6000), 5);
}

TEST(TimeLeftEstimate, PollHandsOutAtMostOneChangedValueASecond)
{
    struct Step
    {
        qint64 atMs;
        double fraction;
        std::optional<int> handedOut;
    };
    const Step steps[] = {
        {500, 0.1, std::nullopt},  // too early: stays hidden
        {2000, 0.1, 18},           // the first estimate goes out at once
        {2500, 0.2, std::nullopt}, // 8, but within the second
        {3000, 0.2, 12},
        {4000, 0.25, std::nullopt}, // still 12: nothing new
        {4500, 0.5, 5},             // a second after the last value handed out
        {5000, 1.0, std::nullopt},
        {5500, 1.0, 0},
    };
    TimeLeftEstimate estimate({100}, 0);
    for (const Step &step : steps) {
        estimate.setFraction(1, step.fraction);
        EXPECT_EQ(estimate.poll(step.atMs), step.handedOut) << "at " << step.atMs;
    }
}

TEST(TimeLeftEstimate, TimeLeftReadsAsMinutesAndSecondsOrHours)
{
    const std::pair<int, const char *> cases[] = {
        {0, "0:00"},
        {9, "0:09"},
        {75, "1:15"},
        {3599, "59:59"},
        {3600, "1:00:00"},
        {3725, "1:02:05"},
        {100 * 3600, "100:00:00"},
        {-5, "0:00"},
    };
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(FormatTimeLeft(seconds), QString::fromLatin1(text)) << seconds;
}
