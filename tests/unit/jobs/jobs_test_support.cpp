#include "jobs_test_support.h"

#include "support/core_application.h"

#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>

namespace sonwick::test {

namespace {

// The job code needs a Qt event loop; one application object serves every test.
class CoreApplicationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { coreTestApplication(); }
};

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new CoreApplicationEnvironment);

void appendLe32(QByteArray &bytes, quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

void appendLe16(QByteArray &bytes, quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

} // namespace

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

QByteArray makeWav(double seconds, int sampleRate, int channels)
{
    const quint32 frames = static_cast<quint32>(seconds * sampleRate);
    const quint32 dataSize = frames * channels * 2;
    QByteArray bytes("RIFF");
    appendLe32(bytes, 36 + dataSize);
    bytes += "WAVEfmt ";
    appendLe32(bytes, 16);
    appendLe16(bytes, 1);
    appendLe16(bytes, static_cast<quint16>(channels));
    appendLe32(bytes, static_cast<quint32>(sampleRate));
    appendLe32(bytes, static_cast<quint32>(sampleRate * channels * 2));
    appendLe16(bytes, static_cast<quint16>(channels * 2));
    appendLe16(bytes, 16);
    bytes += "data";
    appendLe32(bytes, dataSize);
    for (quint32 i = 0; i < frames; ++i) {
        const auto sample = static_cast<qint16>(8000 * std::sin(2 * M_PI * 440.0 * i / sampleRate));
        for (int c = 0; c < channels; ++c)
            appendLe16(bytes, static_cast<quint16>(sample));
    }
    return bytes;
}

double wavDuration(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return -1;
    // Walk the chunks: decoders may add chunks before "data".
    qsizetype pos = 12;
    quint32 byteRate = 0;
    while (pos + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + pos + 4);
        if (id == "fmt ")
            byteRate = qFromLittleEndian<quint32>(bytes.constData() + pos + 16);
        if (id == "data" && byteRate > 0) {
            const qsizetype available = bytes.size() - pos - 8;
            return double(std::min<qsizetype>(size, available)) / byteRate;
        }
        pos += 8 + size + (size & 1);
    }
    return -1;
}

} // namespace sonwick::test
