#include "jobs/output_line_splitter.h"

#include "platform/profile_file.h"

namespace sonwick {

OutputLineSplitter::OutputLineSplitter()
{
    m_buffer.reserve(MaxLineLength);
}

void OutputLineSplitter::feed(QByteArrayView bytes)
{
    for (const char byte : bytes) {
        if (byte == '\n') {
            if (!m_lastWasCr && !(m_afterFullPiece && m_buffer.isEmpty()))
                deliver();
            m_newLine = true;
            m_lastWasCr = false;
            m_afterFullPiece = false;
        } else if (byte == '\r') {
            deliver();
            m_lastWasCr = true;
            m_afterFullPiece = false;
        } else {
            m_lastWasCr = false;
            m_afterFullPiece = false;
            m_buffer.append(byte);
            if (m_buffer.size() >= MaxLineLength) {
                m_newLine = true;
                deliver();
                m_newLine = true;
                m_afterFullPiece = true;
            }
        }
    }
}

void OutputLineSplitter::finish()
{
    deliver();
}

void OutputLineSplitter::reset()
{
    m_buffer.clear();
    m_lines.clear();
    m_newLine = true;
    m_lastWasCr = false;
    m_afterFullPiece = false;
}

void OutputLineSplitter::deliver()
{
    // File names inside the output are UTF-8 on this system; anything else
    // is shown as Latin-1 rather than dropped.
    const QString text = decodeTextFile(m_buffer);
    if (m_newLine || m_lines.isEmpty())
        m_lines.append(text);
    else
        m_lines.last() = text;
    m_newLine = false;
    m_buffer.clear();
    if (m_delivery)
        m_delivery(text);
}

} // namespace sonwick
