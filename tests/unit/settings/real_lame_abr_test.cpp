// The command lines as the real encoder reads them.
#include "settings/encoder_settings.h"
#include "support/temp_env.h"
#include "support/wav.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace sonwick;
using namespace Qt::StringLiterals;

namespace {

const QString kLame = u"/usr/bin/lame"_s;
const QString kPython = u"/usr/bin/python3"_s;

// Two seconds of a chord, 16-bit stereo at 44.1 kHz.
QByteArray chordWav()
{
    constexpr int rate = 44100;
    return test::makePcmWav(2 * rate, [](int i) {
        const double t = double(i) / rate;
        return qint16(6000 * (std::sin(2 * M_PI * 440 * t) + std::sin(2 * M_PI * 554 * t) +
                              std::sin(2 * M_PI * 3000 * t)));
    });
}

// The bitrate mode mutagen reads from the file's LAME header ("BitrateMode.ABR"...).
QString bitrateMode(const QString &mp3)
{
    QProcess python;
    python.start(kPython,
                 {u"-c"_s,
                  u"import sys, mutagen.mp3; print(str(mutagen.mp3.MP3(sys.argv[1]).info.bitrate_mode))"_s,
                  mp3});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return {};
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

} // namespace

// LAME reads a VBR algorithm after --abr as a switch to VBR: the custom ABR
// command line must give a real ABR file.
TEST(RealLame, CustomAbrGivesAnAbrFile)
{
    QProcess probe;
    probe.start(kPython, {u"-c"_s, u"import mutagen.mp3"_s});
    if (!QFileInfo(kLame).isExecutable() || !probe.waitForFinished(60000) || probe.exitCode() != 0)
        GTEST_SKIP() << "needs /usr/bin/lame and python3-mutagen";
    QTemporaryDir dir;
    const QString wav = dir.filePath(u"in.wav"_s);
    test::writeFile(wav, chordWav());

    EncoderSettings s;
    s.Mode = SettingsMode::Expert;
    s.SettingsType = SettingsTypeChoice::rbLameCustom;
    s.BitrateType = BitrateTypeChoice::rbAbr;
    s.udAbrBitrate = {u"96"_s, 96};
    s.cbVbrAlgorithm = 1; // "New": must not reach LAME after --abr
    const QStringList switches = QProcess::splitCommand(GetEncodingParams(s, true));
    ASSERT_TRUE(switches.contains(u"--abr"_s));

    const QString mp3 = dir.filePath(u"out.mp3"_s);
    QProcess lame;
    lame.start(kLame, QStringList{u"--quiet"_s} + switches + QStringList{wav, mp3});
    ASSERT_TRUE(lame.waitForFinished(60000));
    ASSERT_EQ(lame.exitCode(), 0) << lame.readAllStandardError().toStdString();
    EXPECT_EQ(bitrateMode(mp3), u"BitrateMode.ABR"_s) << GetEncodingParams(s, true).toStdString();
}
