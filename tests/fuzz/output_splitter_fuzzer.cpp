// The output line splitter gives the same lines whether the output arrives in
// one piece or cut anywhere.

#include "fuzz_support.h"

#include "jobs/output_line_splitter.h"

#include <QStringList>

using namespace sonwick;

namespace {

// The screen the deliveries build: replacing deliveries overwrite the last line.
struct Screen
{
    QStringList lines;
    QStringList deliveries;

    void attach(OutputLineSplitter &splitter)
    {
        splitter.setDelivery([this](const QString &text, bool replacesLast) {
            deliveries << (replacesLast ? QStringLiteral("R:") : QStringLiteral("N:")) + text;
            if (replacesLast && !lines.isEmpty())
                lines.last() = text;
            else
                lines << text;
        });
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte seeds the cut points; the rest is the encoder's output.
    if (size < 1)
        return 0;
    unsigned seed = data[0];
    const QByteArray output = fuzz::bytesOf(data + 1, size - 1);

    OutputLineSplitter whole;
    Screen wholeScreen;
    wholeScreen.attach(whole);
    whole.feed(output);
    whole.finish();

    OutputLineSplitter chunked;
    Screen chunkedScreen;
    chunkedScreen.attach(chunked);
    for (qsizetype at = 0; at < output.size();) {
        seed = seed * 1103515245u + 12345u;
        const qsizetype length = std::min<qsizetype>(output.size() - at, (seed >> 16) % 7);
        chunked.feed(QByteArrayView(output).sliced(at, length));
        at += length;
    }
    chunked.finish();

    fuzz::expectEqual("lines of chunked output", wholeScreen.lines.join(QLatin1Char('\n')),
                      chunkedScreen.lines.join(QLatin1Char('\n')));
    fuzz::expectEqual("deliveries of chunked output", wholeScreen.deliveries.join(QLatin1Char('\n')),
                      chunkedScreen.deliveries.join(QLatin1Char('\n')));
    for (const QString &line : wholeScreen.lines) {
        if (line.size() > OutputLineSplitter::MaxLineLength || line.contains(QLatin1Char('\n')) ||
            line.contains(QLatin1Char('\r')))
            fuzz::propertyFailed("a line is short and holds no line break", {}, line);
    }
    return 0;
}
