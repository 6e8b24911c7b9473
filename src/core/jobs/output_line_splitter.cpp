/*
 * Turns the encoder's byte stream into delivered lines. feed() gathers ordinary bytes in m_buffer
 * and calls deliver() at a CR, at an LF not right after a CR, and at each full MaxLineLength
 * piece; finish() delivers the rest. deliver() uses m_hasLine and m_newLine to say whether the
 * text replaces the last line.
 */
#include "jobs/output_line_splitter.h"

#include "platform/profile_file.h"

#include <algorithm>

namespace sonwick {

OutputLineSplitter::OutputLineSplitter()
{
    // Pieces are delivered once they reach the limit, so the buffer never grows past this
    // reservation and appends do not reallocate.
    m_buffer.reserve(MaxLineLength);
}

void OutputLineSplitter::feed(QByteArrayView bytes)
{
    const char *next = bytes.data();
    const char *const end = next + bytes.size();
    while (next < end) {
        const char byte = *next;
        if (byte == '\n') {
            // The CR before this LF, or the full piece just delivered with nothing gathered since,
            // already delivered this line; delivering again would add an empty one.
            if (!m_lastWasCr && !(m_afterFullPiece && m_buffer.isEmpty()))
                deliver();
            m_newLine = true;
            m_lastWasCr = false;
            m_afterFullPiece = false;
            ++next;
            continue;
        }
        if (byte == '\r') {
            // m_newLine stays false after this delivery, so with "a\rb\r" the line "b" replaces
            // "a".
            deliver();
            m_lastWasCr = true;
            m_afterFullPiece = false;
            ++next;
            continue;
        }
        // A run of ordinary bytes is taken at once, up to the line limit.
        const char *runEnd = std::find_if(next, end, [](char c) { return c == '\n' || c == '\r'; });
        while (next < runEnd) {
            // With 1000 bytes gathered and a 100-byte run, 24 are taken and the piece is
            // delivered; the other 76 start the next piece.
            const qsizetype take = std::min<qsizetype>(MaxLineLength - m_buffer.size(), runEnd - next);
            m_buffer.append(next, take);
            next += take;
            m_lastWasCr = false;
            m_afterFullPiece = false;
            if (m_buffer.size() >= MaxLineLength) {
                // Set before deliver() so the piece does not replace a progress line, and again
                // after so the text that follows starts a line too.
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
    m_buffer.resize(0);
    m_hasLine = false;
    m_newLine = true;
    m_lastWasCr = false;
    m_afterFullPiece = false;
}

void OutputLineSplitter::deliver()
{
    // File names inside the output are UTF-8 on this system; anything else
    // is shown as Latin-1 rather than dropped.
    const QString text = decodeText(m_buffer);
    const bool replacesLast = m_hasLine && !m_newLine;
    m_hasLine = true;
    m_newLine = false;
    m_buffer.resize(0); // keeps the allocation
    if (m_delivery)
        m_delivery(text, replacesLast);
}

} // namespace sonwick
