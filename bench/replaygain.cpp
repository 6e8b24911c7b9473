// The cost of ReplayGain in a run: the program converts the same files with
// the real lame twice in turn, once plain and once with "-replaygain album"
// (every MP3 decoded and measured, album values written), and prints the
// ratio of the two, in wall time and in CPU time (the program and its
// encoders), against the goal of at most 10 % more.
//
// The files are music-like (pink noise under two tones with a slow swell),
// which lame works on as on music; a sine alone encodes several times faster
// and makes any added step look dearer than it is.
//
// Usage: bench_replaygain PROGRAM [files] [seconds per file] [rounds] [jobs]
//   jobs: files at once, as -jobs gives it; 0: one per processor core.
#include "bench_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>

using namespace sonwick;
using namespace Qt::StringLiterals;

namespace {

QByteArray musicLikeWav(double seconds, int fileIndex)
{
    const int rate = 44100;
    const auto frames = static_cast<quint32>(seconds * rate);
    QByteArray bytes = bench::makeWav(0.0, 0); // the header, filled in below
    bytes.reserve(44 + qsizetype(frames) * 4);
    std::mt19937 random(quint32(fileIndex + 1));
    std::normal_distribution<double> white(0.0, 1.0);
    // Paul Kellet's economy pink-noise filter.
    double b0 = 0, b1 = 0, b2 = 0;
    const double low = 110.0 * (fileIndex + 2), high = low * 1.5;
    for (quint32 i = 0; i < frames; ++i) {
        const double w = white(random);
        b0 = 0.99765 * b0 + w * 0.0990460;
        b1 = 0.96300 * b1 + w * 0.2965164;
        b2 = 0.57000 * b2 + w * 1.0526913;
        const double pink = (b0 + b1 + b2 + w * 0.1848) * 0.05;
        const double t = double(i) / rate;
        const double swell = 0.6 + 0.4 * std::sin(2 * M_PI * t / 7.0);
        const double tones = 0.15 * std::sin(2 * M_PI * low * t) + 0.1 * std::sin(2 * M_PI * high * t);
        for (int channel = 0; channel < 2; ++channel) {
            const double value = swell * (pink * (channel ? 0.9 : 1.0) + tones);
            const auto sample = static_cast<qint16>(std::clamp(value, -1.0, 1.0) * 32767);
            char raw[2];
            qToLittleEndian(sample, raw);
            bytes.append(raw, 2);
        }
    }
    const quint32 dataSize = frames * 4;
    qToLittleEndian(quint32(36 + dataSize), bytes.data() + 4);
    qToLittleEndian(dataSize, bytes.data() + 40);
    return bytes;
}

struct Measured
{
    double wallMs = 0;
    double cpuMs = 0;
};

// One run of the program into a fresh output folder.
std::optional<Measured> convert(const QString &program, const QString &work, const QStringList &extra,
                                int jobs)
{
    QDir(work + u"/out"_s).removeRecursively();
    QStringList args{u"-convert"_s, u"src"_s, u"-to"_s, u"out"_s};
    if (jobs > 0)
        args << u"-jobs"_s << QString::number(jobs);
    args << extra;
    QProcess process;
    process.setWorkingDirectory(work);
    const double cpuBefore = bench::childrenCpuMs();
    QElapsedTimer clock;
    clock.start();
    process.start(program, args);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        std::fprintf(stderr, "the run failed: %s%s\n", process.readAllStandardOutput().constData(),
                     process.readAllStandardError().constData());
        return std::nullopt;
    }
    return Measured{double(clock.elapsed()), bench::childrenCpuMs() - cpuBefore};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_replaygain PROGRAM [files] [seconds per file] [rounds] [jobs]\n");
        return 2;
    }
    // The runs work in a folder of their own.
    const QString program = QFileInfo(args[1]).absoluteFilePath();
    const int files = args.size() > 2 ? args[2].toInt() : 10;
    const double seconds = args.size() > 3 ? args[3].toDouble() : 180.0;
    const int rounds = args.size() > 4 ? args[4].toInt() : 3;
    const int jobs = args.size() > 5 ? args[5].toInt() : 1;

    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(u"src"_s));
    for (int i = 0; i < files; ++i) {
        QFile file(dir.filePath(u"src/track %1.wav"_s.arg(i + 1, 2, 10, QChar(u'0'))));
        if (!file.open(QIODevice::WriteOnly) || file.write(musicLikeWav(seconds, i)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 2;
        }
    }
    std::printf("%d music-like files of %.0f s, stereo 44.1 kHz, %s at once, %d rounds\n", files, seconds,
                jobs > 0 ? qPrintable(QString::number(jobs)) : "one per core", rounds);

    std::vector<double> plainWall, plainCpu, gainWall, gainCpu, wallRatios, cpuRatios;
    for (int round = 0; round < rounds; ++round) {
        // In turn, so that a machine that slows down weighs on both alike.
        const auto plain = convert(program, dir.path(), {}, jobs);
        const auto gain = convert(program, dir.path(), {u"-replaygain"_s, u"album"_s}, jobs);
        if (!plain || !gain)
            return 2;
        plainWall.push_back(plain->wallMs);
        plainCpu.push_back(plain->cpuMs);
        gainWall.push_back(gain->wallMs);
        gainCpu.push_back(gain->cpuMs);
        wallRatios.push_back(gain->wallMs / plain->wallMs);
        cpuRatios.push_back(gain->cpuMs / plain->cpuMs);
        std::printf("round %d: plain %6.0f ms wall %6.0f ms CPU, ReplayGain %6.0f ms wall %6.0f ms CPU\n",
                    round + 1, plain->wallMs, plain->cpuMs, gain->wallMs, gain->cpuMs);
    }
    const double wall = bench::median(wallRatios) - 1.0;
    const double cpu = bench::median(cpuRatios) - 1.0;
    std::printf("median: plain %.0f ms wall, with ReplayGain %.0f ms wall\n", bench::median(plainWall),
                bench::median(gainWall));
    std::printf("ReplayGain adds %.1f %% wall time, %.1f %% CPU time (goal: at most 10 %% wall) -> %s\n",
                100 * wall, 100 * cpu, wall <= 0.10 ? "met" : "NOT met");
    return 0;
}
