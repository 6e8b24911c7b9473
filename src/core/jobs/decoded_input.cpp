/*
 * Pairs an audio decoder with a pipe that feeds an encoder's standard input. open() readies the
 * decoder and the pipe, and start() hands the write end to the decoder and begins polling for
 * progress. finish() or abort() stop polling and drop the pipe before the decoder's outcome is
 * taken.
 */
#include "jobs/decoded_input.h"

#include "decoding/audio_decoder.h"
#include "decoding/pcm_pipe.h"

#include <algorithm>

namespace sonwick {

DecodedInput::DecodedInput(const QString &path, QObject *parent)
    : QObject(parent), m_decoder(std::make_unique<AudioDecoder>(path))
{
    m_poll.setInterval(ProgressIntervalMs);
    connect(&m_poll, &QTimer::timeout, this, &DecodedInput::poll);
}

DecodedInput::~DecodedInput()
{
    abort();
    // abort() runs first, so this waits for a decoder already told to stop rather than one still
    // decoding.
    m_decoder->wait();
}

DecodeError DecodedInput::open()
{
    if (const DecodeError error = m_decoder->open())
        return error;
    // The pipe is made only after the source opened, so an undecodable file leaves m_pipe null and
    // start() then does nothing.
    m_pipe = std::make_unique<PcmPipe>();
    if (!m_pipe->isValid())
        return {DecodeErrorKind::OutputFailed, m_pipe->errorString()};
    return {};
}

QString DecodedInput::standardInputPath() const
{
    return m_pipe ? m_pipe->readEndPath() : QString();
}

void DecodedInput::start()
{
    if (!m_pipe)
        return;
    // The encoder holds its own copy of the read end now.
    m_pipe->closeReadEnd();
    m_decoder->start(m_pipe->takeWriteEnd());
    // From here the runner keeps neither end, so standardInputPath() no longer names a pipe.
    m_pipe.reset();
    m_poll.start();
}

void DecodedInput::cancel()
{
    m_pipe.reset();
}

void DecodedInput::abort()
{
    m_poll.stop();
    m_pipe.reset();
    m_decoder->abort();
}

DecodeError DecodedInput::finish()
{
    m_poll.stop();
    m_pipe.reset();
    return m_decoder->wait();
}

qint64 DecodedInput::framesWritten() const
{
    return m_decoder->framesWritten();
}

std::optional<int> DecodedInput::percent() const
{
    const qint64 total = m_decoder->durationFrames();
    if (total <= 0)
        return std::nullopt;
    // Example: 441000 frames written of 882000 gives 50; a count past the length still reads 100.
    return int(std::clamp<qint64>(m_decoder->framesWritten() * 100 / total, 0, 100));
}

void DecodedInput::poll()
{
    const std::optional<int> now = percent();
    // m_shown starts at -1, so the first known percentage, even 0, is emitted; after that only
    // changes are.
    if (now && *now != m_shown) {
        m_shown = *now;
        emit progressed(*now);
    }
}

} // namespace sonwick
