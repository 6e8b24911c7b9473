#pragma once

#include "decoding/decode_error.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

namespace sonwick {

class AudioDecoder;
class PcmPipe;

// The decoder's side of a file whose audio reaches the encoder through its
// standard input: the decoder, in a thread of its own, writes into a pipe
// whose other end is the encoder's standard input, and the file's progress
// is the decoder's position against the stream's length (the encoder says
// no percentage when it reads a pipe).
//
// Use: open(); give the encoder standardInputPath() before it starts; once
// it runs, start(); when it has ended, finish() says whether the whole
// source was decoded.
class DecodedInput : public QObject
{
    Q_OBJECT

public:
    static constexpr int ProgressIntervalMs = 250;

    explicit DecodedInput(const QString &path, QObject *parent = nullptr);
    // Stops the decoder and waits for its thread.
    ~DecodedInput() override;

    // Opens the source and makes the pipe; the error when it cannot be
    // decoded or no pipe could be made (then with its reason as detail).
    DecodeError open();
    // What the encoder's standard input opens; valid after open().
    QString standardInputPath() const;
    // The encoder runs: the decoder starts writing.
    void start();
    // The encoder could not be started: the pipe and the decoder go.
    void cancel();
    // Stops the decoder at once, from any state.
    void abort();
    // Waits for the decoder to end and returns its outcome; call once the
    // encoder has ended (the encoder's end follows the stream's end).
    DecodeError finish();

    // The sample frames the decoder has written so far.
    qint64 framesWritten() const;
    // How far the decoder is, 0 to 100; none when the length is not known.
    std::optional<int> percent() const;

signals:
    // The percentage moved, at most every ProgressIntervalMs.
    void progressed(int percent);

private:
    void poll();

    std::unique_ptr<AudioDecoder> m_decoder;
    std::unique_ptr<PcmPipe> m_pipe;
    QTimer m_poll;
    int m_shown = -1;
};

} // namespace sonwick
