#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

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
// Each delivery updates lines() first (a new last line, or the last line
// replaced) and then calls the delivery callback with the text.
class OutputLineSplitter
{
public:
    static constexpr int MaxLineLength = 1024;
    using Delivery = std::function<void(const QString &text)>;

    OutputLineSplitter();

    void setDelivery(Delivery delivery) { m_delivery = std::move(delivery); }
    void feed(QByteArrayView bytes);
    // The delivery after the end of the output; it always happens, so an
    // output ending in LF gains an empty last line.
    void finish();
    void reset();

    const QStringList &lines() const { return m_lines; }

private:
    void deliver();

    QByteArray m_buffer;
    QStringList m_lines;
    Delivery m_delivery;
    bool m_newLine = true;
    bool m_lastWasCr = false;
    // A full piece was just delivered; an LF right after it ends that line
    // without adding an empty one.
    bool m_afterFullPiece = false;
};

} // namespace sonwick
