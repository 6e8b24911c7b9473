#include "localization/menu_accelerators.h"

#include <QSet>

namespace sonwick {

namespace {

constexpr QChar kMarker = QLatin1Char('&');

// The part of an entry's text that is its caption (before a tab and the shortcut).
qsizetype captionLength(const QString &text)
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? text.size() : tab;
}

// Index of the character the entry's own marker points at, or -1.
qsizetype ownMarkerTarget(const QString &text)
{
    const qsizetype end = captionLength(text);
    for (qsizetype i = 0; i + 1 < end; ++i) {
        if (text[i] != kMarker)
            continue;
        if (text[i + 1] != kMarker)
            return i + 1;
        ++i; // "&&": a literal ampersand
    }
    return -1;
}

QChar keyOf(QChar letter)
{
    return letter.toLower();
}

// Positions that may carry the accelerator: first the first letters of the
// words, then every other letter or digit, each in reading order.
QList<qsizetype> candidatePositions(const QString &text)
{
    QList<qsizetype> wordStarts;
    QList<qsizetype> others;
    const qsizetype end = captionLength(text);
    bool inWord = false;
    for (qsizetype i = 0; i < end; ++i) {
        if (text[i] == kMarker && i + 1 < end && text[i + 1] == kMarker) {
            ++i;
            inWord = false;
            continue;
        }
        const bool letter = text[i].isLetterOrNumber();
        if (letter)
            (inWord ? others : wordStarts).append(i);
        inWord = letter;
    }
    return wordStarts + others;
}

} // namespace

QStringList WithAccelerators(const QStringList &texts)
{
    QSet<QChar> taken;
    for (const QString &text : texts) {
        const qsizetype own = ownMarkerTarget(text);
        if (own >= 0)
            taken.insert(keyOf(text[own]));
    }
    QStringList result;
    result.reserve(texts.size());
    for (const QString &text : texts) {
        QString shown = text;
        if (ownMarkerTarget(text) < 0) {
            for (const qsizetype position : candidatePositions(text)) {
                const QChar key = keyOf(text[position]);
                if (taken.contains(key))
                    continue;
                taken.insert(key);
                shown.insert(position, kMarker);
                break;
            }
        }
        result.append(shown);
    }
    return result;
}

QString WithoutAccelerator(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == kMarker && i + 1 < text.size())
            ++i; // the marked letter, or the second "&" of "&&"
        else if (text[i] == kMarker)
            continue; // a marker at the very end marks nothing
        plain.append(text[i]);
    }
    return plain;
}

QChar AcceleratorOf(const QString &text)
{
    const qsizetype own = ownMarkerTarget(text);
    return own < 0 ? QChar() : keyOf(text[own]);
}

} // namespace sonwick
