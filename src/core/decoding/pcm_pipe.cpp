/*
 * Owns both descriptors of a pipe made with close-on-exec. The read end reaches a consumer through
 * its /proc path and is then closed with closeReadEnd. takeWriteEnd hands the write end off, after
 * which the destructor no longer closes it.
 */
#include "decoding/pcm_pipe.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace sonwick {

PcmPipe::PcmPipe()
{
    int ends[2];
    // On failure both ends stay -1, so isValid() is false and m_error holds the system's message.
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_readEnd = ends[0];
    m_writeEnd = ends[1];
}

PcmPipe::~PcmPipe()
{
    closeReadEnd();
    if (m_writeEnd >= 0)
        ::close(m_writeEnd);
}

QString PcmPipe::readEndPath() const
{
    return m_readEnd >= 0 ? u"/proc/self/fd/%1"_s.arg(m_readEnd) : QString();
}

void PcmPipe::closeReadEnd()
{
    if (m_readEnd >= 0)
        ::close(m_readEnd);
    m_readEnd = -1;
}

int PcmPipe::takeWriteEnd()
{
    const int end = m_writeEnd;
    m_writeEnd = -1;
    return end;
}

} // namespace sonwick
