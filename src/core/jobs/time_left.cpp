/*
 * Gives each file of a run a weight in seconds of audio and turns the work done into a time left.
 * AudioLengthSeconds picks a header reader by the file's first twelve bytes (WAV, AIFF) or by its
 * type (an MPEG frame scan), and FileWorkSeconds falls back to the size over a guessed byte rate.
 * TimeLeftEstimate keeps a weight, a fraction and a finished flag per file; the caller updates
 * them and passes in the clock to secondsLeft and poll.
 */
#include "jobs/time_left.h"

#include "filelist/file_types.h"
#include "library/audio_file_types.h"
#include "platform/regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sonwick {

namespace {

// What a file of unknown length is assumed to hold, in bytes per second.
constexpr double PcmBytesPerSecond = 44100.0 * 2 * 2;
constexpr double MpegBytesPerSecond = 128000.0 / 8;
// What the decoded formats hold per second, roughly: lossless ones about 60 %
// of PCM, lossy ones at a common bitrate.
constexpr double LosslessBytesPerSecond = PcmBytesPerSecond * 0.6;
constexpr double LossyBytesPerSecond = 128000.0 / 8;

// Example: a 6,000,000-byte FLAC counts as lossless at 105,840 bytes per second, about 56.7 s. A
// type that none of the lists knows counts as PCM at 176,400.
double guessedBytesPerSecond(const QString &path)
{
    const QString type = FileTypeOf(path);
    if (IsDecodableType(type))
        return MpegBytesPerSecond;
    if (DecodedAudioTypes().contains(type)) {
        static const QStringList lossless{QStringLiteral("flac"), QStringLiteral("ape"), QStringLiteral("wv"),
                                          QStringLiteral("tta")};
        return lossless.contains(type) ? LosslessBytesPerSecond : LossyBytesPerSecond;
    }
    return PcmBytesPerSecond;
}

// How far into an MPEG file the first frame is looked for (after an ID3v2 tag).
constexpr qint64 MpegSearchBytes = 64 * 1024;

quint32 le32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}
quint32 be32(const char *p)
{
    return qFromBigEndian<quint32>(p);
}
quint16 be16(const char *p)
{
    return qFromBigEndian<quint16>(p);
}

// An 80-bit IEEE extended number, as AIFF stores its sample rate.
double extendedToDouble(const char *p)
{
    // The sign bit is dropped. The 64-bit mantissa holds its integer bit, so the value is the
    // mantissa times 2 to (exponent − 16383 − 63). For 44100 the exponent is 16398 and the
    // mantissa is 44100 shifted left by 48, which gives back 44100.
    const int exponent = be16(p) & 0x7FFF;
    const quint64 mantissa = qFromBigEndian<quint64>(p + 2);
    if (exponent == 0 && mantissa == 0)
        return 0;
    return std::ldexp(double(mantissa), exponent - 16383 - 63);
}

std::optional<double> wavLength(QFile &file)
{
    const qint64 size = file.size();
    std::optional<quint32> byteRate;
    // Chunks start after the 12-byte RIFF header. Each one is an 8-byte id and size, with its body
    // padded to an even length.
    qint64 pos = 12;
    char header[8];
    while (pos + 8 <= size) {
        if (!file.seek(pos) || file.read(header, 8) != 8)
            return std::nullopt;
        const quint32 chunkSize = le32(header + 4);
        if (std::memcmp(header, "fmt ", 4) == 0 && chunkSize >= 16) {
            char fmt[16];
            if (file.read(fmt, 16) != 16)
                return std::nullopt;
            byteRate = le32(fmt + 8);
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!byteRate || *byteRate == 0)
                return std::nullopt;
            // A header written before the length was known says 0 or 0xFFFFFFFF.
            const qint64 available = size - pos - 8;
            // Example: in a 1,000,044-byte file whose data header sits at 36 and says 0, 1,000,000
            // bytes are left. At 176,400 bytes per second that is about 5.67 s.
            const qint64 bytes = (chunkSize == 0 || chunkSize > available) ? available : chunkSize;
            return double(bytes) / *byteRate;
        }
        pos += 8 + qint64(chunkSize) + (chunkSize & 1);
    }
    return std::nullopt;
}

std::optional<double> aiffLength(QFile &file)
{
    const qint64 size = file.size();
    qint64 pos = 12;
    char header[8];
    while (pos + 8 <= size) {
        if (!file.seek(pos) || file.read(header, 8) != 8)
            return std::nullopt;
        const quint32 chunkSize = be32(header + 4);
        if (std::memcmp(header, "COMM", 4) == 0 && chunkSize >= 18) {
            char comm[18];
            if (file.read(comm, 18) != 18)
                return std::nullopt;
            const quint32 frames = be32(comm + 2);
            const double rate = extendedToDouble(comm + 8);
            // Written as a negation so that a NaN rate is refused too.
            if (!(rate > 0))
                return std::nullopt;
            return frames / rate;
        }
        pos += 8 + qint64(chunkSize) + (chunkSize & 1);
    }
    return std::nullopt;
}

struct MpegFrame
{
    int version = 0; // 1, 2 or 25 (2.5)
    int layer = 0;
    int bitrateKbps = 0;
    int sampleRate = 0;
    bool mono = false;
    int length = 0; // bytes, with padding
    int samples = 0;
};

std::optional<MpegFrame> readFrameHeader(const uchar *p)
{
    // Every frame header starts with eleven set sync bits.
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0)
        return std::nullopt;
    const int versionBits = (p[1] >> 3) & 3;
    const int layerBits = (p[1] >> 1) & 3;
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    static const int bitrates[5][14] = {
        {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}, // MPEG 1, layer I
        {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},    // MPEG 1, layer II
        {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},     // MPEG 1, layer III
        {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},    // MPEG 2/2.5, layer I
        {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},         // MPEG 2/2.5, layers II and III
    };
    static const int rates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
    MpegFrame frame;
    frame.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    frame.layer = 4 - layerBits;
    const int table = frame.version == 1 ? frame.layer - 1 : (frame.layer == 1 ? 3 : 4);
    frame.bitrateKbps = bitrates[table][bitrateIndex - 1];
    frame.sampleRate = rates[frame.version == 1 ? 0 : frame.version == 2 ? 1 : 2][rateIndex];
    frame.mono = ((p[3] >> 6) & 3) == 3;
    const int padding = (p[2] >> 1) & 1;
    const int bitsPerSecond = frame.bitrateKbps * 1000;
    if (frame.layer == 1) {
        frame.samples = 384;
        frame.length = (12 * bitsPerSecond / frame.sampleRate + padding) * 4;
    } else {
        frame.samples = (frame.layer == 3 && frame.version != 1) ? 576 : 1152;
        // Example: MPEG 1 layer III at 128 kbit/s and 44100 Hz gives 144 * 128000 / 44100 = 417
        // bytes in integer division, or 418 with padding.
        frame.length = frame.samples / 8 * bitsPerSecond / frame.sampleRate + padding;
    }
    return frame;
}

// The frame count of a Xing/Info or VBRI frame; none when the frame is an
// ordinary one.
std::optional<quint32> vbrFrameCount(const QByteArray &data, qsizetype at, const MpegFrame &frame)
{
    // A Xing or Info header follows the 4-byte frame header and the side information, whose size
    // depends on the version and on mono.
    const int sideInfo = frame.version == 1 ? (frame.mono ? 17 : 32) : (frame.mono ? 9 : 17);
    const qsizetype xing = at + 4 + sideInfo;
    if (xing + 12 <= data.size()) {
        const QByteArray tag = data.mid(xing, 4);
        // Flag bit 0 marks the frame count, which comes right after the flags, as present. An Info
        // frame without it falls through.
        if ((tag == "Xing" || tag == "Info") && (be32(data.constData() + xing + 4) & 1))
            return be32(data.constData() + xing + 8);
    }
    const qsizetype vbri = at + 4 + 32;
    if (vbri + 18 <= data.size() && data.mid(vbri, 4) == "VBRI")
        return be32(data.constData() + vbri + 14);
    return std::nullopt;
}

std::optional<double> mpegLength(QFile &file)
{
    const qint64 size = file.size();
    qint64 start = 0;
    char id3[10];
    // An ID3v2 tag at the start is skipped. Its size is four bytes of seven bits each, plus the
    // 10-byte header, plus a 10-byte footer when the footer flag is set.
    if (file.read(id3, 10) == 10 && std::memcmp(id3, "ID3", 3) == 0) {
        const auto *s = reinterpret_cast<const uchar *>(id3 + 6);
        start =
            10 + ((qint64(s[0] & 0x7F) << 21) | ((s[1] & 0x7F) << 14) | ((s[2] & 0x7F) << 7) | (s[3] & 0x7F));
        if (id3[5] & 0x10)
            start += 10; // footer
    }
    if (!file.seek(start))
        return std::nullopt;
    const QByteArray data = file.read(MpegSearchBytes);
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    for (qsizetype at = 0; at + 4 <= data.size(); ++at) {
        const std::optional<MpegFrame> frame = readFrameHeader(bytes + at);
        if (!frame)
            continue;
        // A second frame right after the first tells a real frame from stray bytes.
        const qsizetype next = at + frame->length;
        // When the second frame would end past the bytes read, the first frame is taken without
        // this check.
        if (next + 4 <= data.size() && !readFrameHeader(bytes + next))
            continue;
        if (const std::optional<quint32> frames = vbrFrameCount(data, at, *frame))
            return double(*frames) * frame->samples / frame->sampleRate;
        const qint64 audioBytes = size - start - at;
        // Without a frame count, the first frame's bitrate stands for the whole file: 4,000,000
        // bytes at 128 kbit/s give 250 s.
        return double(audioBytes) * 8 / (frame->bitrateKbps * 1000.0);
    }
    return std::nullopt;
}

} // namespace

std::optional<double> AudioLengthSeconds(const QString &path)
{
    // A FIFO or a device is never opened: reading its header could block for ever.
    if (!IsRegularFile(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    char magic[12];
    if (file.read(magic, 12) != 12)
        return std::nullopt;
    if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0)
        return wavLength(file);
    if (std::memcmp(magic, "FORM", 4) == 0 &&
        (std::memcmp(magic + 8, "AIFF", 4) == 0 || std::memcmp(magic + 8, "AIFC", 4) == 0))
        return aiffLength(file);
    // Other files are scanned as MPEG only by their type, starting again from byte 0 so that an
    // ID3v2 tag is seen.
    if (IsDecodableType(FileTypeOf(path)) && file.seek(0))
        return mpegLength(file);
    return std::nullopt;
}

double FileWorkSeconds(const QString &path)
{
    if (!IsRegularFile(path))
        return 0;
    if (const std::optional<double> length = AudioLengthSeconds(path))
        return *length;
    const QFileInfo info(path);
    // Example: a 10,584,000-byte file with no readable header and no listed type is taken as PCM,
    // which gives 60 s.
    return double(info.size()) / guessedBytesPerSecond(path);
}

QString FormatTimeLeft(int seconds)
{
    seconds = std::max(seconds, 0);
    const auto twoDigits = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    const int hours = seconds / 3600;
    const int minutes = seconds / 60 % 60;
    const QString tail = twoDigits(seconds % 60);
    if (hours == 0)
        return QString::number(minutes) + QLatin1Char(':') + tail;
    return QString::number(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + tail;
}

TimeLeftEstimate::TimeLeftEstimate(QList<double> weights, qint64 startMs) : m_startMs(startMs)
{
    // The list is sized first because setWeights fills only entries that exist.
    m_files.resize(weights.size());
    setWeights(weights);
}

void TimeLeftEstimate::setWeights(const QList<double> &weights)
{
    const double total = std::accumulate(weights.cbegin(), weights.cend(), 0.0,
                                         [](double sum, double w) { return sum + std::max(w, 0.0); });
    for (qsizetype i = 0; i < m_files.size() && i < weights.size(); ++i) {
        // Files of no known size at all still take their turn: count each as one.
        m_files[i].weight = total > 0 ? std::max(weights.at(i), 0.0) : 1.0;
    }
}

TimeLeftEstimate::FileWork *TimeLeftEstimate::file(int fileNo)
{
    if (fileNo < 1 || fileNo > m_files.size())
        return nullptr;
    FileWork &work = m_files[fileNo - 1];
    // A finished file is closed to later fractions, weights and finish calls, so a second finish
    // changes nothing.
    return work.finished ? nullptr : &work;
}

void TimeLeftEstimate::setFraction(int fileNo, double fraction)
{
    if (FileWork *work = file(fileNo))
        work->fraction = std::clamp(fraction, 0.0, 1.0);
}

void TimeLeftEstimate::setWeight(int fileNo, double weight)
{
    if (FileWork *work = file(fileNo); work && weight > 0)
        work->weight = weight;
}

void TimeLeftEstimate::finish(int fileNo, bool completed)
{
    FileWork *work = file(fileNo);
    if (!work)
        return;
    // A file that ended early keeps the part it did; the rest leaves the run.
    if (completed)
        work->fraction = 1;
    work->finished = true;
}

int TimeLeftEstimate::secondsLeft(qint64 nowMs) const
{
    double total = 0;
    double done = 0;
    for (const FileWork &work : m_files) {
        // A running file counts its whole weight in the total, and a finished one only what it
        // did. Example: with weights 10 and 10, the first completed and the second half done after
        // 3000 ms, the total is 20, done is 15, and 3 * 5 / 15 leaves 1 s.
        const double part = work.weight * work.fraction;
        total += work.finished ? part : work.weight;
        done += part;
    }
    const qint64 elapsedMs = nowMs - m_startMs;
    // The share check also keeps done above zero for the division below.
    if (total <= 0 || elapsedMs < MinElapsedMs || done < total * MinShareDone)
        return -1;
    const double left = double(elapsedMs) / 1000.0 * (total - done) / done;
    // The small subtraction stops a value a rounding error above a whole number from going up by a
    // second.
    return int(std::ceil(left - 1e-9));
}

std::optional<int> TimeLeftEstimate::poll(qint64 nowMs)
{
    if (m_shownAtMs && nowMs - *m_shownAtMs < UpdateIntervalMs)
        return std::nullopt;
    const int seconds = secondsLeft(nowMs);
    // While there is no estimate, secondsLeft gives -1, which equals the starting shown value, so
    // nothing is handed out.
    if (seconds == m_shown)
        return std::nullopt;
    m_shown = seconds;
    m_shownAtMs = nowMs;
    return seconds;
}

} // namespace sonwick
