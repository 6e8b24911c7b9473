/*
 * Makes folder and file names out of arbitrary text. Unsafe characters become the replacement,
 * blanks and trailing dots are trimmed, and the name is cut to a UTF-8 byte budget at grapheme
 * boundaries. SafeFolderName and SafeFileName both run the same replace, trim, cut, trim sequence;
 * the file variant takes the extension's bytes off the budget first.
 */
#include "library/safe_file_name.h"

#include <QTextBoundaryFinder>

namespace sonwick {

namespace {

qsizetype utf8Length(QStringView text)
{
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // Each unit is counted as UTF-8 would write it: "é" (0xE9) is 2 bytes, "€" (0x20AC) is 3,
        // and a surrogate pair is 4 for both units together.
        if (unit < 0x80)
            bytes += 1;
        else if (unit < 0x800)
            bytes += 2;
        else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
                 QChar::isLowSurrogate(text[i + 1].unicode())) {
            bytes += 4;
            ++i;
        } else
            bytes += 3; // a lone surrogate is written as U+FFFD
    }
    return bytes;
}

// Blanks at both ends and dots at the end, repeatedly: "a . ." is "a".
QString trimmedName(QString name)
{
    qsizetype end = name.size();
    // The end is trimmed first and the start stops at that end, so an all-blank name gives an
    // empty one.
    while (end > 0 && (name[end - 1].isSpace() || name[end - 1] == u'.'))
        --end;
    qsizetype start = 0;
    while (start < end && name[start].isSpace())
        ++start;
    return name.mid(start, end - start);
}

QString replacedUnsafeCharacters(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text[i];
        if (character.isSurrogate()) {
            // A pair is a character outside the basic plane and fine; a lone
            // half cannot be written as UTF-8 at all.
            const bool pairStart =
                character.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            if (pairStart)
                ++i;
            else
                text[i] = UnsafeCharacterReplacement;
        } else if (!IsSafeNameCharacter(character))
            text[i] = UnsafeCharacterReplacement;
    }
    return text;
}

} // namespace

bool IsSafeNameCharacter(QChar character)
{
    const char16_t unit = character.unicode();
    if (unit < 0x20 || unit == 0x7F)
        return false;
    switch (unit) {
    case u'/':
    case u'\\':
    case u'?':
    case u':':
    case u'*':
    case u'"':
    case u'<':
    case u'>':
    case u'|':
        return false;
    default:
        return true;
    }
}

QString CutToUtf8Bytes(const QString &text, qsizetype maxBytes)
{
    if (utf8Length(text) <= maxBytes)
        return text;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype kept = 0;
    qsizetype bytes = 0;
    // Whole graphemes are kept while they fit. With maxBytes 4, "aaaé" keeps "aaa" (3 bytes),
    // because the "é" would make 5; it is dropped whole, never split.
    for (qsizetype next = graphemes.toNextBoundary(); next > 0; next = graphemes.toNextBoundary()) {
        const qsizetype more = utf8Length(QStringView(text).mid(kept, next - kept));
        if (bytes + more > maxBytes)
            break;
        bytes += more;
        kept = next;
    }
    return text.left(kept);
}

QString SafeFolderName(const QString &text)
{
    const QString safe = trimmedName(replacedUnsafeCharacters(text));
    // Cutting may leave a blank or a dot at the end again.
    return trimmedName(CutToUtf8Bytes(safe, MaxNameBytes));
}

QString SafeFileName(const QString &stem, const QString &extension)
{
    const QString safeStem = trimmedName(replacedUnsafeCharacters(stem));
    // The extension's bytes come off the budget first: ".mp3" is 4 bytes, so the stem may use at
    // most 251.
    const QString cut = trimmedName(CutToUtf8Bytes(safeStem, MaxNameBytes - utf8Length(extension)));
    // An empty stem gives an empty name, not the bare extension.
    return cut.isEmpty() ? QString() : cut + extension;
}

} // namespace sonwick
