/*
 * Measures a track's integrated loudness and sample peak with libebur128 and turns them into
 * ReplayGain values. A LoudnessMeter holds a libebur128 state through a shared MeterState, and the
 * add calls feed that state frames. finish() reads the loudness and per-channel peaks, then hands
 * the state to the TrackLoudness it returns, which closes the meter. AlbumLoudness later gathers
 * the states of several tracks and has libebur128 gate them as one programme, so a track's state
 * must outlive its meter.
 */
#include "loudness/loudness_meter.h"

#include "loudness/replay_gain.h"

#include <QtEndian>

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace sonwick {

// One libebur128 measurement; shared by the meter and the TrackLoudness
// values made from it.
struct MeterState
{
    ebur128_state *state = nullptr;

    explicit MeterState(ebur128_state *measured) : state(measured) {}
    // Runs once the meter and every TrackLoudness copy sharing this state are gone, so the state
    // is destroyed exactly once.
    ~MeterState() { ebur128_destroy(&state); }
    MeterState(const MeterState &) = delete;
    MeterState &operator=(const MeterState &) = delete;
};

namespace {

// Converts to samples in chunks this long, so that a large block of bytes
// needs no copy of its own size.
constexpr qsizetype kConversionFrames = 4096;

// Turns a libebur128 result code into an exception: out of memory becomes std::bad_alloc, as the
// headers promise, and any other failure becomes std::runtime_error with the code in its text.
void check(int result)
{
    if (result == EBUR128_ERROR_NOMEM)
        throw std::bad_alloc();
    if (result != EBUR128_SUCCESS)
        throw std::runtime_error("libebur128 failed with error " + std::to_string(result));
}

// The integrated loudness; none when libebur128 found no block above the
// absolute gate (silence, or less than one 400 ms block).
std::optional<double> loudnessOrNone(double loudness)
{
    if (!std::isfinite(loudness))
        return std::nullopt;
    return loudness;
}

} // namespace

std::optional<double> TrackLoudness::gain() const
{
    if (!m_loudness)
        return std::nullopt;
    // Example: a loudness of -24.5 LUFS gives -18 - (-24.5) = +6.5 dB.
    return ReplayGainFor(*m_loudness);
}

QString TrackLoudness::gainText() const
{
    const std::optional<double> value = gain();
    return value ? ReplayGainGainText(*value) : QString();
}

QString TrackLoudness::peakText() const
{
    return ReplayGainPeakText(m_peak);
}

AlbumLoudness::AlbumLoudness(const QList<TrackLoudness> &tracks)
{
    std::vector<ebur128_state *> states;
    for (const TrackLoudness &track : tracks) {
        // A track that was never measured has no state, so it is left out of both the peak and the
        // joint measurement.
        if (!track.m_state)
            continue;
        m_peak = std::max(m_peak, track.m_peak);
        states.push_back(track.m_state->state);
    }
    // With no measured track, the loudness stays none and the peak stays 0, and libebur128 is
    // never called with an empty list.
    if (states.empty())
        return;
    double loudness = 0.0;
    check(ebur128_loudness_global_multiple(states.data(), states.size(), &loudness));
    m_loudness = loudnessOrNone(loudness);
}

std::optional<double> AlbumLoudness::gain() const
{
    if (!m_loudness)
        return std::nullopt;
    return ReplayGainFor(*m_loudness);
}

QString AlbumLoudness::gainText() const
{
    const std::optional<double> value = gain();
    return value ? ReplayGainGainText(*value) : QString();
}

QString AlbumLoudness::peakText() const
{
    return ReplayGainPeakText(m_peak);
}

LoudnessMeter::LoudnessMeter(int sampleRate, int channels) : m_sampleRate(sampleRate), m_channels(channels)
{
    // Checked before ebur128_init, which takes unsigned values: a negative count or rate would
    // otherwise wrap to a huge number.
    if (channels < 1 || channels > 2)
        throw std::invalid_argument("loudness is measured for 1 or 2 channels, not " +
                                    std::to_string(channels));
    if (sampleRate <= 0)
        throw std::invalid_argument("invalid sample rate " + std::to_string(sampleRate));
    ebur128_state *state =
        ebur128_init(static_cast<unsigned>(channels), static_cast<unsigned long>(sampleRate),
                     EBUR128_MODE_I | EBUR128_MODE_SAMPLE_PEAK);
    if (!state) {
        // ebur128_init fails for a sample rate out of its range or for lack of memory.
        throw std::invalid_argument("libebur128 cannot measure audio at " + std::to_string(sampleRate) +
                                    " Hz");
    }
    // Shared rather than unique because finish() passes this same state on to the TrackLoudness.
    m_state = std::make_shared<MeterState>(state);
}

LoudnessMeter::~LoudnessMeter() = default;

void LoudnessMeter::checkOpen() const
{
    // finish() moves m_state out, leaving it null, and that null state is what marks the meter as
    // closed.
    if (!m_state)
        throw std::logic_error("the loudness meter has finished and takes no more audio");
}

void LoudnessMeter::addFloat(const float *interleaved, qsizetype frames)
{
    checkOpen();
    if (frames <= 0)
        return;
    check(ebur128_add_frames_float(m_state->state, interleaved, static_cast<size_t>(frames)));
    m_framesAdded += frames;
}

void LoudnessMeter::addInt16(const qint16 *interleaved, qsizetype frames)
{
    checkOpen();
    if (frames <= 0)
        return;
    check(ebur128_add_frames_short(m_state->state, interleaved, static_cast<size_t>(frames)));
    m_framesAdded += frames;
}

void LoudnessMeter::addInt32(const qint32 *interleaved, qsizetype frames)
{
    checkOpen();
    if (frames <= 0)
        return;
    check(ebur128_add_frames_int(m_state->state, interleaved, static_cast<size_t>(frames)));
    m_framesAdded += frames;
}

void LoudnessMeter::addBytes(const char *bytes, qsizetype size, int bitsPerSample)
{
    checkOpen();
    if (bitsPerSample != 16 && bitsPerSample != 24 && bitsPerSample != 32)
        throw std::invalid_argument("loudness is measured for 16, 24 or 32-bit samples, not " +
                                    std::to_string(bitsPerSample));
    const qsizetype bytesPerSample = bitsPerSample / 8;
    const qsizetype frameSize = bytesPerSample * m_channels;
    // Example: stereo 24-bit audio has 6-byte frames, so 600 bytes are 100 frames, while 601 bytes
    // are refused. A negative size is refused too.
    if (size < 0 || size % frameSize != 0)
        throw std::invalid_argument("the audio bytes end in the middle of a frame");
    const qsizetype frames = size / frameSize;
    const auto *in = reinterpret_cast<const uchar *>(bytes);
    if (bitsPerSample == 16) {
        // The buffer holds at most one chunk. For 100 000 stereo frames it holds 4096 × 2 samples
        // and is reused over 25 chunks, instead of holding all 200 000 samples.
        std::vector<qint16> samples(static_cast<size_t>(std::min(frames, kConversionFrames) * m_channels));
        for (qsizetype done = 0; done < frames;) {
            const qsizetype count = std::min(frames - done, kConversionFrames);
            for (qsizetype i = 0; i < count * m_channels; ++i, in += 2)
                samples[static_cast<size_t>(i)] = qFromLittleEndian<qint16>(in);
            addInt16(samples.data(), count);
            done += count;
        }
        return;
    }
    // Both 24-bit and 32-bit samples become 32-bit integers for libebur128. For example, the
    // 24-bit bytes 00 00 80 become 0x80000000, that is -2^31, which is the same full scale as
    // 32-bit audio.
    std::vector<qint32> samples(static_cast<size_t>(std::min(frames, kConversionFrames) * m_channels));
    for (qsizetype done = 0; done < frames;) {
        const qsizetype count = std::min(frames - done, kConversionFrames);
        for (qsizetype i = 0; i < count * m_channels; ++i, in += bytesPerSample) {
            // A 24-bit sample goes into the top three bytes, so that full
            // scale stays full scale.
            samples[static_cast<size_t>(i)] = bitsPerSample == 32
                                                  ? qFromLittleEndian<qint32>(in)
                                                  : static_cast<qint32>(static_cast<quint32>(in[0]) << 8 |
                                                                        static_cast<quint32>(in[1]) << 16 |
                                                                        static_cast<quint32>(in[2]) << 24);
        }
        addInt32(samples.data(), count);
        done += count;
    }
}

TrackLoudness LoudnessMeter::finish()
{
    checkOpen();
    TrackLoudness result;
    double loudness = 0.0;
    // Gated over every frame added so far. With too few frames, the result is non-finite and
    // becomes no loudness.
    check(ebur128_loudness_global(m_state->state, &loudness));
    result.m_loudness = loudnessOrNone(loudness);
    // The track's peak is the highest of its channel peaks: channel peaks 0.71 and 0.98 give 0.98.
    for (int channel = 0; channel < m_channels; ++channel) {
        double peak = 0.0;
        check(ebur128_sample_peak(m_state->state, static_cast<unsigned>(channel), &peak));
        result.m_peak = std::max(result.m_peak, peak);
    }
    // Moving the state out closes the meter and keeps the measurement alive for AlbumLoudness.
    result.m_state = std::move(m_state);
    return result;
}

} // namespace sonwick
