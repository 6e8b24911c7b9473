#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace sonwick {

// Cuts an encoder's merged output into lines as it arrives.
//
// A CR delivers the text gathered so far; a bare CR therefore rewrites the
// current line (the encoder's progress line), while CR LF ends it. An LF that
// does not follow a CR also delivers and starts a new line, since the Linux
// encoder ends its lines that way. A line that reaches MaxLineLength
// characters is delivered in pieces, each a line of its own.
//
// Each delivery says whether its text is a new last line or replaces the
// last one; the splitter itself keeps nothing but the line being gathered.
class OutputLineSplitter
{
public:
    static constexpr int MaxLineLength = 1024;
    using Delivery = std::function<void(const QString &text, bool replacesLast)>;

    OutputLineSplitter();

    void setDelivery(Delivery delivery) { m_delivery = std::move(delivery); }
    void feed(QByteArrayView bytes);
    // The delivery after the end of the output; it always happens, so an
    // output ending in LF gains an empty last line.
    void finish();
    void reset();

private:
    void deliver();

    QByteArray m_buffer;
    Delivery m_delivery;
    bool m_hasLine = false; // something was delivered since the start
    bool m_newLine = true;
    bool m_lastWasCr = false;
    // A full piece was just delivered; an LF right after it ends that line
    // without adding an empty one.
    bool m_afterFullPiece = false;
};

} // namespace sonwick
