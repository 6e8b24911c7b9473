// Decodes a long FLAC (two hours by default, made with the ffmpeg program)
// through AudioDecoder into a pipe, read either by this program (discarding
// the audio) or by the real lame, and prints the peak resident memory of this
// program against the goal of 100 MB: the decoder must stream, never hold
// the file.
//
// Usage: bench_decode_flac [minutes] [lame path, or "-" to discard]
#include "decoding/audio_decoder.h"
#include "decoding/pcm_pipe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

using namespace sonwick;
using namespace Qt::StringLiterals;

namespace {

double peakRssMb(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int minutes = args.size() > 1 ? args[1].toInt() : 120;
    const QString lame = args.size() > 2 ? args[2] : u"-"_s;

    QTemporaryDir dir;
    const QString flac = dir.filePath(u"long.flac"_s);
    std::printf("making a %d-minute stereo FLAC with ffmpeg...\n", minutes);
    std::fflush(stdout);
    QProcess maker;
    maker.start(u"ffmpeg"_s, {u"-v"_s, u"error"_s, u"-nostdin"_s, u"-f"_s, u"lavfi"_s, u"-i"_s,
                              u"sine=frequency=440:sample_rate=44100:duration=%1"_s.arg(minutes * 60),
                              u"-ac"_s, u"2"_s, u"-c:a"_s, u"flac"_s, flac});
    if (!maker.waitForFinished(-1) || maker.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", maker.readAllStandardError().constData());
        return 2;
    }
    const double rssBefore = peakRssMb(RUSAGE_SELF);

    AudioDecoder decoder(flac);
    if (const DecodeError error = decoder.open()) {
        std::fprintf(stderr, "cannot open: %s\n", qPrintable(error.detail));
        return 2;
    }
    PcmPipe pipe;
    QProcess encoder;
    QElapsedTimer clock;
    clock.start();
    qint64 bytes = 0;
    if (lame == u"-"_s) {
        decoder.start(pipe.takeWriteEnd());
        static char buffer[1 << 16];
        ssize_t got = 0;
        while ((got = ::read(pipe.readEnd(), buffer, sizeof buffer)) > 0)
            bytes += got;
    } else {
        encoder.setStandardInputFile(pipe.readEndPath());
        encoder.start(lame, QStringList{u"--quiet"_s} + lameSwitchesForDecodedStream() +
                                QStringList{u"-"_s, dir.filePath(u"long.mp3"_s)});
        if (!encoder.waitForStarted()) {
            std::fprintf(stderr, "cannot start %s\n", qPrintable(lame));
            return 2;
        }
        pipe.closeReadEnd();
        decoder.start(pipe.takeWriteEnd());
        encoder.waitForFinished(-1);
    }
    const DecodeError result = decoder.wait();
    const double seconds = clock.elapsed() / 1000.0;
    const double peak = peakRssMb(RUSAGE_SELF);
    const qint64 expected = qint64(minutes) * 60 * 44100;

    std::printf("decoded %lld of %lld frames in %.1f s (%s)%s\n", decoder.framesWritten(), expected, seconds,
                result ? qPrintable(result.detail) : "clean end",
                lame == u"-"_s ? "" : qPrintable(u", lame exit code %1"_s.arg(encoder.exitCode())));
    if (lame != u"-"_s)
        std::printf("lame's peak RSS: %.1f MB\n", peakRssMb(RUSAGE_CHILDREN));
    std::printf("peak RSS of this program: %.1f MB (%.1f MB before decoding); goal < 100 MB: %s\n", peak,
                rssBefore, peak < 100 ? "met" : "MISSED");
    (void)bytes;
    return !result && decoder.framesWritten() == expected && peak < 100 ? 0 : 1;
}
