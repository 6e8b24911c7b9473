#include "platform/profile_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace sonwick {

namespace {

QString unquoted(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            value = value.mid(1, value.size() - 2);
    }
    return value.left(ProfileFile::MaxValueLength);
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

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
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

QString decodeTextFile(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

ProfileFile::ProfileFile(const QString &path)
    : m_path(path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        m_existed = true;
        parse(decodeTextFile(file.readAll()));
    }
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
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList rawLines = normalized.split(QLatin1Char('\n'));
    if (!rawLines.isEmpty() && rawLines.back().isEmpty())
        rawLines.removeLast();
    for (const QString &raw : rawLines) {
        Line line;
        line.text = raw;
        const QString trimmed = raw.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.contains(QLatin1Char(']'))) {
            line.kind = Line::Kind::Section;
            line.name = trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1).trimmed();
        } else if (!trimmed.startsWith(QLatin1Char(';')) && trimmed.contains(QLatin1Char('='))) {
            const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
            line.name = trimmed.left(equals).trimmed();
            if (!line.name.isEmpty()) {
                line.kind = Line::Kind::Entry;
                line.value = unquoted(trimmed.mid(equals + 1));
            }
        }
        m_lines.append(line);
    }
}

qsizetype ProfileFile::findSection(const QString &section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Line::Kind::Section && sameName(m_lines[i].name, section))
            return i;
    }
    return -1;
}

qsizetype ProfileFile::sectionEnd(qsizetype headerIndex) const
{
    qsizetype i = headerIndex + 1;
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
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

void ProfileFile::writeString(const QString &section, const QString &key, const QString &value)
{
    Line entry;
    entry.kind = Line::Kind::Entry;
    entry.name = key;
    entry.value = unquoted(value);
    entry.text = key + QLatin1Char('=') + value;

    const qsizetype existing = findEntry(section, key);
    if (existing >= 0) {
        entry.name = m_lines[existing].name;
        entry.text = entry.name + QLatin1Char('=') + value;
        m_lines[existing] = entry;
        return;
    }
    qsizetype header = findSection(section);
    if (header < 0) {
        Line sectionLine;
        sectionLine.kind = Line::Kind::Section;
        sectionLine.name = section;
        sectionLine.text = QLatin1Char('[') + section + QLatin1Char(']');
        m_lines.append(sectionLine);
        m_lines.append(entry);
        return;
    }
    // After the section's last entry, so trailing blank lines stay between sections.
    qsizetype insertAt = header + 1;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (!m_lines[i].text.trimmed().isEmpty())
            insertAt = i + 1;
    }
    m_lines.insert(insertAt, entry);
}

void ProfileFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void ProfileFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void ProfileFile::removeKey(const QString &section, const QString &key)
{
    const qsizetype index = findEntry(section, key);
    if (index >= 0)
        m_lines.removeAt(index);
}

void ProfileFile::removeSection(const QString &section)
{
    const qsizetype header = findSection(section);
    if (header >= 0)
        m_lines.remove(header, sectionEnd(header) - header);
}

QString ProfileFile::toText() const
{
    QString text;
    for (const Line &line : m_lines) {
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = file.errorString();
        return false;
    }
    file.write(toText().toUtf8());
    if (!file.commit()) {
        m_error = file.errorString();
        return false;
    }
    m_path = path;
    m_existed = true;
    return true;
}

} // namespace sonwick
