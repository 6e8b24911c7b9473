#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace sonwick {

// The work a file stands for, in seconds of audio: read from the header of a
// WAV or AIFF file, from the frame header of an MPEG audio file (its Xing or
// Info frame count when it has one, else its first frame's bitrate), and
// otherwise taken from the file's size as if it held 16-bit stereo PCM at
// 44.1 kHz (128 kbit/s for an MPEG file whose header cannot be read). The
// formats the program decodes itself are guessed from their size too (as
// lossless audio at 60 % of PCM, or lossy audio at 128 kbit/s) until their
// turn comes and the decoder knows their length (setWeight).
// 0 for a file that cannot be read or is not a regular file (never opened).
double FileWorkSeconds(const QString &path);

// The audio length a file's header gives, in seconds; none when the file is
// not a WAV, AIFF or MPEG audio file with a usable header.
std::optional<double> AudioLengthSeconds(const QString &path);

// Seconds as a run's time left: "m:ss" below an hour, else "h:mm:ss"
// (75 gives "1:15", 3725 gives "1:02:05").
QString FormatTimeLeft(int seconds);

// Estimates the seconds left of a run from the work done so far. Each file of
// the run has a weight (FileWorkSeconds); the work done is the weight of the
// finished files plus each running file's weight times its fraction done,
// and the rest is assumed to go at the rate seen so far. It works the same
// whether one file runs at a time or several.
//
// The clock is given by the caller as milliseconds of a monotonic clock, so
// the estimate itself never reads the time.
class TimeLeftEstimate
{
public:
    // Before this much time or this share of the work, there is no estimate.
    static constexpr qint64 MinElapsedMs = 2000;
    static constexpr double MinShareDone = 0.01;
    // poll() hands out at most one new value per this interval.
    static constexpr qint64 UpdateIntervalMs = 1000;

    // weights: one per file of the run, in run order (file 1 first).
    TimeLeftEstimate(QList<double> weights, qint64 startMs);

    // The weights became known after the run started (they are read from the
    // disk away from the window's thread); what the files did so far stays.
    void setWeights(const QList<double> &weights);

    // File fileNo (1-based) is fraction (0 to 1) done. Out-of-range numbers
    // and finished files are ignored.
    void setFraction(int fileNo, double fraction);
    // File fileNo turned out to weigh this much (its length became known).
    void setWeight(int fileNo, double weight);
    // File fileNo ended. A completed file counts whole; a file that failed,
    // was skipped or aborted counts as far as it got, and the rest of its
    // weight leaves the run.
    void finish(int fileNo, bool completed);

    // The seconds left now, rounded up; -1 while there is no estimate.
    int secondsLeft(qint64 nowMs) const;
    // The value to show now, when it differs from the last one handed out and
    // at least UpdateIntervalMs have passed since then; none otherwise. The
    // first value goes out as soon as there is an estimate, and the shown
    // value starts as -1 (hidden).
    std::optional<int> poll(qint64 nowMs);

private:
    struct FileWork
    {
        double weight = 0;
        double fraction = 0;
        bool finished = false;
    };

    FileWork *file(int fileNo);

    QList<FileWork> m_files;
    qint64 m_startMs;
    int m_shown = -1;
    std::optional<qint64> m_shownAtMs;
};

} // namespace sonwick
