/*
 * Reads, edits and writes INI-style profile files while keeping every line's own text. The
 * constructor decodes the bytes, choosing the encoding from a byte-order mark or from UTF-8
 * validity, and parse sorts each line into a section header, an entry or other text. Lookups take
 * the first section and entry of a name, ignoring case. Writes replace or insert lines, storing
 * each value in a form readValue gives back unchanged, and saveAs writes all lines through
 * saveFileChecked, refusing when the file could not be read or a name was refused.
 */
#include "platform/profile_file.h"

#include "platform/checked_save.h"
#include "platform/ini_escapes.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace sonwick {

namespace {

// Marks a value written with backslash escapes. It is a control character
// that no earlier writer of these files ever put at the start of a value.
constexpr QChar kEscapedMark(0x0001);

// A value as the plain rules read it: trimmed, one pair of matching
// enclosing quotes removed, cut to the longest value the rules allow.
QString unquoted(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            value = value.mid(1, value.size() - 2);
    }
    // Longer values are cut here, which is why storedValue escapes any value over MaxValueLength
    // instead of writing it plain.
    return value.left(ProfileFile::MaxValueLength);
}

bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// What a line cannot hold as it stands: line breaks, halves of a UTF-16
// pair (UTF-8 has no form for them), more than the plain rules read, and
// the mark itself at the start.
bool needsEscapes(const QString &value)
{
    // A value that starts with the mark must be escaped as well, or readValue would take its first
    // character for the mark.
    return hasLineBreak(value) || !value.isValidUtf16() || value.size() > ProfileFile::MaxValueLength ||
           value.startsWith(kEscapedMark);
}

// The value a written value's text gives back.
QString readValue(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(kEscapedMark))
        return UnescapedIniValue(trimmed.mid(1));
    return unquoted(trimmed);
}

// The text that gives the value back unchanged: the value itself where the
// plain rules keep it, in one more pair of quotes where they would trim it
// or take its quotes, and escaped behind the mark where a line cannot hold it.
QString storedValue(const QString &value)
{
    if (needsEscapes(value))
        return kEscapedMark + EscapedIniValue(value, EscapeRules::ProgramFiles);
    // A value with a leading blank, such as " a", would read back as "a", so it is stored inside
    // double quotes, which unquoted takes off again.
    if (unquoted(value) != value)
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

bool isStorableSectionName(const QString &name)
{
    // A header ends at its first ']', so a name holding one could not be read back; an empty name
    // is allowed and stored as "[]".
    return name == name.trimmed() && !name.contains(QLatin1Char(']')) && !hasLineBreak(name) &&
           name.isValidUtf16() && !name.startsWith(QChar(0xFEFF));
}

bool isStorableKeyName(const QString &name)
{
    // Each refused form would parse as something else: the first '=' ends the key, a leading ';'
    // makes a comment, and a leading '[' with a later ']' makes a header.
    return !name.isEmpty() && name == name.trimmed() && !name.contains(QLatin1Char('=')) &&
           !name.startsWith(QLatin1Char(';')) && !name.startsWith(QLatin1Char('[')) && !hasLineBreak(name) &&
           name.isValidUtf16();
}

bool sameName(const QString &a, const QString &b)
{
    // Case is ignored, so "Main" and "MAIN" name the same section.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Accepts an optional sign, then decimal digits, or hex digits after "0x" or "$"; anything else,
// inner blanks included, gives nullopt.
std::optional<int> parseProfileInteger(const QString &text)
{
    QString digits = text.trimmed();
    bool negative = false;
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
        negative = digits.front() == QLatin1Char('-');
        digits.remove(0, 1);
    }
    int base = 10;
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        digits.remove(0, 2);
    } else if (digits.startsWith(QLatin1Char('$'))) {
        base = 16;
        digits.remove(0, 1);
    }
    if (digits.isEmpty())
        return std::nullopt;
    // Checked by hand so that only digits of the base reach toLongLong, which would accept a
    // second sign.
    for (QChar c : digits) {
        const bool ok = base == 10 ? (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                                   : QStringLiteral("0123456789abcdefABCDEF").contains(c);
        if (!ok)
            return std::nullopt;
    }
    bool ok = false;
    const qlonglong magnitude = digits.toLongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    const qlonglong value = negative ? -magnitude : magnitude;
    // Hexadecimal values cover the full 32-bit pattern ($FFFFFFFF is -1).
    if (base == 16 && !negative && value <= 0xFFFFFFFFLL)
        return static_cast<int>(static_cast<quint32>(value));
    // Negative hex and all decimal values must fit in int: "-$10" gives -16, while "$100000000"
    // and "2147483648" give nullopt.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

QString decodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // Any invalid UTF-8 makes the whole text Latin-1, where each byte maps to one character and
    // decoding cannot fail.
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QString decodeTextFile(const QByteArray &bytes)
{
    struct Mark
    {
        QByteArrayView bytes;
        QStringConverter::Encoding encoding;
    };
    static constexpr Mark marks[] = {
        {"\xEF\xBB\xBF", QStringConverter::Utf8},
        {"\xFF\xFE", QStringConverter::Utf16LE},
        {"\xFE\xFF", QStringConverter::Utf16BE},
    };
    for (const Mark &mark : marks) {
        // Only a mark at the very start chooses the encoding, and the mark bytes are not decoded
        // with the rest.
        if (!bytes.startsWith(mark.bytes))
            continue;
        const QByteArrayView rest = QByteArrayView(bytes).sliced(mark.bytes.size());
        QStringDecoder decoder(mark.encoding, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(rest);
        // A UTF-8 mark before bytes that are not UTF-8: the rest as older
        // programs wrote it. Broken UTF-16 keeps its replacement characters.
        if (decoder.hasError() && mark.encoding == QStringConverter::Utf8)
            return QString::fromLatin1(rest);
        return text;
    }
    return decodeText(bytes);
}

bool holdsBinaryCharacters(const QString &text)
{
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // Tab, line feed, vertical tab, form feed, carriage return and 0x1A are allowed; any other
        // character below 0x20 marks the text as binary.
        if (code < 0x20 && code != u'\t' && code != u'\n' && code != u'\v' && code != u'\f' &&
            code != u'\r' && code != 0x1A)
            return true;
    }
    return false;
}

ProfileFile::ProfileFile(const QString &path) : m_path(path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        // A read error after opening leaves no lines at all and falls through to set m_readError
        // below.
        if (file.error() == QFileDevice::NoError) {
            m_existed = true;
            const QString text = decodeTextFile(bytes);
            m_holdsBinary = holdsBinaryCharacters(text);
            parse(text);
            return;
        }
    }
    // Part of a file is not the file: it must not be saved over.
    if (QFileInfo::exists(path))
        m_readError = file.errorString();
}

ProfileFile ProfileFile::fromText(const QString &text)
{
    ProfileFile profile;
    profile.parse(text);
    return profile;
}

void ProfileFile::parse(const QString &text)
{
    m_lines.clear();
    QString normalized = text;
    // "\r\n" is replaced first so it makes one line break, not two; a lone "\r" then counts as a
    // break too.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList rawLines = normalized.split(QLatin1Char('\n'));
    // A text ending in a line break would otherwise gain an empty last line, and toText would add
    // one more on every save.
    if (!rawLines.isEmpty() && rawLines.back().isEmpty())
        rawLines.removeLast();
    for (const QString &raw : rawLines) {
        Line line;
        line.text = raw;
        const QString trimmed = raw.trimmed();
        // A header needs only a leading '[' and some later ']'; text after the first ']' is
        // ignored, and such a line is a header even when it also holds '='.
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.contains(QLatin1Char(']'))) {
            line.kind = Line::Kind::Section;
            line.name = trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1).trimmed();
        } else if (!trimmed.startsWith(QLatin1Char(';')) && trimmed.contains(QLatin1Char('='))) {
            const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
            line.name = trimmed.left(equals).trimmed();
            // A line such as "=x" has no name, so it is not an entry and is kept only as written.
            if (!line.name.isEmpty()) {
                line.kind = Line::Kind::Entry;
                line.value = readValue(trimmed.mid(equals + 1));
            }
        }
        m_lines.append(line);
    }
}

qsizetype ProfileFile::findSection(const QString &section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // Returns the first header with the name; entries under a later header of the same name
        // are never found by findEntry, keyNames or value.
        if (m_lines[i].kind == Line::Kind::Section && sameName(m_lines[i].name, section))
            return i;
    }
    return -1;
}

qsizetype ProfileFile::sectionEnd(qsizetype headerIndex) const
{
    qsizetype i = headerIndex + 1;
    // A section runs to the next header or the end, taking in comments and blank lines.
    while (i < m_lines.size() && m_lines[i].kind != Line::Kind::Section)
        ++i;
    return i;
}

qsizetype ProfileFile::findEntry(const QString &section, const QString &key) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return -1;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == Line::Kind::Entry && sameName(m_lines[i].name, key))
            return i;
    }
    return -1;
}

bool ProfileFile::hasSection(const QString &section) const
{
    return findSection(section) >= 0;
}

bool ProfileFile::hasKey(const QString &section, const QString &key) const
{
    return findEntry(section, key) >= 0;
}

QStringList ProfileFile::sectionNames() const
{
    QStringList names;
    for (const Line &line : m_lines) {
        if (line.kind == Line::Kind::Section && !names.contains(line.name, Qt::CaseInsensitive))
            names << line.name;
    }
    return names;
}

QStringList ProfileFile::keyNames(const QString &section) const
{
    QStringList names;
    const qsizetype header = findSection(section);
    if (header < 0)
        return names;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == Line::Kind::Entry && !names.contains(m_lines[i].name, Qt::CaseInsensitive))
            names << m_lines[i].name;
    }
    return names;
}

std::optional<QString> ProfileFile::value(const QString &section, const QString &key) const
{
    const qsizetype index = findEntry(section, key);
    if (index < 0)
        return std::nullopt;
    return m_lines[index].value;
}

QString ProfileFile::readString(const QString &section, const QString &key, const QString &fallback) const
{
    return value(section, key).value_or(fallback);
}

int ProfileFile::readInteger(const QString &section, const QString &key, int fallback) const
{
    const auto text = value(section, key);
    if (!text)
        return fallback;
    return parseProfileInteger(*text).value_or(fallback);
}

bool ProfileFile::readBool(const QString &section, const QString &key, bool fallback) const
{
    // Any nonzero integer, such as "$FF" or "-1", is true; text that is no integer gives the
    // fallback.
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

bool ProfileFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // A refused name stays in m_refusedNames, and saveAs then fails while it holds any.
    if (!isStorableSectionName(section) || !isStorableKeyName(key)) {
        m_refusedNames << QStringLiteral("[%1] %2").arg(section, key);
        return false;
    }
    Line entry;
    entry.kind = Line::Kind::Entry;
    entry.name = key;
    entry.value = value;
    const qsizetype existing = findEntry(section, key);
    // The key keeps the spelling already in the file, and the whole line is rewritten from the new
    // value.
    if (existing >= 0)
        entry.name = m_lines[existing].name;
    entry.text = entry.name + QLatin1Char('=') + storedValue(value);

    if (existing >= 0) {
        m_lines[existing] = entry;
        return true;
    }
    qsizetype header = findSection(section);
    // A missing section goes at the end of the file together with its entry.
    if (header < 0) {
        Line sectionLine;
        sectionLine.kind = Line::Kind::Section;
        sectionLine.name = section;
        sectionLine.text = QLatin1Char('[') + section + QLatin1Char(']');
        m_lines.append(sectionLine);
        m_lines.append(entry);
        return true;
    }
    // After the section's last entry, so trailing blank lines stay between sections.
    qsizetype insertAt = header + 1;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        // With the header at 3, "a=1" at 4, a blank at 5 and the next header at 6, insertAt ends
        // at 5 and the entry goes before the blank line.
        if (!m_lines[i].text.trimmed().isEmpty())
            insertAt = i + 1;
    }
    m_lines.insert(insertAt, entry);
    return true;
}

bool ProfileFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool ProfileFile::writeBool(const QString &section, const QString &key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void ProfileFile::removeKey(const QString &section, const QString &key)
{
    const qsizetype index = findEntry(section, key);
    // Only the first match in the first section of that name goes.
    if (index >= 0)
        m_lines.removeAt(index);
}

void ProfileFile::removeSection(const QString &section)
{
    const qsizetype header = findSection(section);
    // The header and every line up to the next header go, comments and blanks too; later sections
    // of the same name stay.
    if (header >= 0)
        m_lines.remove(header, sectionEnd(header) - header);
}

QString ProfileFile::toText() const
{
    QString text;
    for (const Line &line : m_lines) {
        // Every line, the last included, ends with "\n", so an empty profile gives empty text.
        text += line.text;
        text += QLatin1Char('\n');
    }
    return text;
}

bool ProfileFile::save()
{
    return saveAs(m_path);
}

bool ProfileFile::saveAs(const QString &path)
{
    m_error.clear();
    // The read error blocks only the path it came from, compared as written; saving a copy
    // elsewhere still works.
    if (!m_readError.isEmpty() && path == m_path) {
        m_error = QStringLiteral("the file could not be read (%1), so it was left as it is").arg(m_readError);
        return false;
    }
    if (!m_refusedNames.isEmpty()) {
        m_error = QStringLiteral("a name the file cannot hold was given: %1")
                      .arg(m_refusedNames.join(QStringLiteral(", ")));
        return false;
    }
    // The text is written as UTF-8 without a byte-order mark, whatever encoding it was read in.
    const SaveResult result = saveFileChecked(path, toText().toUtf8());
    if (!result) {
        m_error = result.reason;
        return false;
    }
    // After saving elsewhere the profile follows the new path, and the old read error no longer
    // applies.
    m_path = path;
    m_existed = true;
    m_readError.clear();
    return true;
}

} // namespace sonwick
