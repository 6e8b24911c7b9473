#pragma once

#include <QString>

namespace sonwick {

// A pipe from the decoder to LAME's standard input. Both ends are closed on
// exec, so no child process but the one given the read end holds the pipe,
// and LAME sees the end of the stream when the decoder closes the write end.
//
// With QProcess:
//     PcmPipe pipe;
//     process.setStandardInputFile(pipe.readEndPath()); // QProcess opens its own copy at start()
//     process.start(lame, switches);                      // with lameSwitchesForDecodedStream() and "-"
//     pipe.closeReadEnd();
//     decoder.start(pipe.takeWriteEnd());
class PcmPipe
{
public:
    PcmPipe();
    ~PcmPipe();
    PcmPipe(const PcmPipe &) = delete;
    PcmPipe &operator=(const PcmPipe &) = delete;

    bool isValid() const { return m_readEnd >= 0 && m_writeEnd >= 0; }
    // Why the pipe could not be made.
    QString errorString() const { return m_error; }

    int readEnd() const { return m_readEnd; }
    // A path that opens the read end ("/proc/self/fd/N"), for a consumer that
    // takes a file name.
    QString readEndPath() const;
    void closeReadEnd();
    // Hands the write end over; the pipe no longer closes it.
    int takeWriteEnd();

private:
    int m_readEnd = -1;
    int m_writeEnd = -1;
    QString m_error;
};

} // namespace sonwick
