#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace sonwick {

struct MeterState;

// What was measured of one track: its integrated loudness (EBU R128) and its
// sample peak, plus the measurement itself, kept so that the album's loudness
// can be measured over all its tracks once the last one is done. A value,
// cheap to copy (copies share the measurement, which never changes again).
class TrackLoudness
{
public:
    // Nothing measured: no loudness, peak 0.
    TrackLoudness() = default;

    // The integrated loudness in LUFS; none for silence or audio shorter than
    // one 400 ms block, which have no loudness to level.
    std::optional<double> integratedLoudness() const { return m_loudness; }
    // The highest sample of all channels, linear (1.0 = full scale; float
    // audio may exceed it). ReplayGain 2.0 takes the sample peak of the audio
    // as decoded, as most taggers write it; a true peak (oversampled) would
    // cost more than the rest of the measurement together.
    double peak() const { return m_peak; }
    // ReplayGain 2.0: -18 LUFS - the integrated loudness; none without loudness.
    std::optional<double> gain() const;

    // The texts of REPLAYGAIN_TRACK_GAIN ("-6.53 dB", empty without loudness)
    // and REPLAYGAIN_TRACK_PEAK ("0.988547").
    QString gainText() const;
    QString peakText() const;

private:
    friend class LoudnessMeter;
    friend class AlbumLoudness;

    std::shared_ptr<MeterState> m_state;
    std::optional<double> m_loudness;
    double m_peak = 0.0;
};

// The loudness of an album: all its tracks measured as one programme
// (libebur128's gating over the blocks of every track), and the highest
// track peak.
class AlbumLoudness
{
public:
    AlbumLoudness() = default;
    // Tracks with nothing measured count as absent. Throws std::bad_alloc
    // when libebur128 runs out of memory.
    explicit AlbumLoudness(const QList<TrackLoudness> &tracks);

    // None when no track has loudness (all silent, or no tracks).
    std::optional<double> integratedLoudness() const { return m_loudness; }
    double peak() const { return m_peak; }
    std::optional<double> gain() const;

    // The texts of REPLAYGAIN_ALBUM_GAIN (empty without loudness) and
    // REPLAYGAIN_ALBUM_PEAK.
    QString gainText() const;
    QString peakText() const;

private:
    std::optional<double> m_loudness;
    double m_peak = 0.0;
};

// Measures the integrated loudness and sample peak of one track's PCM audio,
// fed in chunks of interleaved frames (any chunk size, the sample type may
// change between chunks). Mono is measured as one channel, as EBU R128 and
// ffmpeg's ebur128 filter do.
class LoudnessMeter
{
public:
    // Throws std::invalid_argument for other than 1 or 2 channels or a sample
    // rate libebur128 does not take, std::bad_alloc when out of memory.
    LoudnessMeter(int sampleRate, int channels);
    ~LoudnessMeter();
    LoudnessMeter(const LoudnessMeter &) = delete;
    LoudnessMeter &operator=(const LoudnessMeter &) = delete;

    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }

    // Full scale is 1.0 for float samples, 32768 for 16-bit and 2^31 for
    // 32-bit ones. Throws std::logic_error after finish(), std::bad_alloc
    // when out of memory.
    void addFloat(const float *interleaved, qsizetype frames);
    void addInt16(const qint16 *interleaved, qsizetype frames);
    void addInt32(const qint32 *interleaved, qsizetype frames);
    // Raw little-endian bytes as they come out of a WAV file or a decoder:
    // bytes holds whole frames of 16-bit or 32-bit integer samples
    // (bitsPerSample 16 or 32); a partial frame at the end is an error
    // (std::invalid_argument).
    void addBytes(const char *bytes, qsizetype size, int bitsPerSample);

    qint64 framesAdded() const { return m_framesAdded; }

    // Ends the measurement and gives its result; the meter then takes no
    // more audio.
    TrackLoudness finish();

private:
    void checkOpen() const;

    std::shared_ptr<MeterState> m_state;
    int m_sampleRate = 0;
    int m_channels = 0;
    qint64 m_framesAdded = 0;
};

} // namespace sonwick
