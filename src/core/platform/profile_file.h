#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sonwick {

// Reads an integer as the settings files store it: decimal (with an optional
// sign), or hexadecimal with "0x", "0X" or "$". Anything else has no value.
std::optional<int> parseProfileInteger(const QString &text);

// Decodes bytes of text: UTF-8 when valid, otherwise Latin-1, so that text
// written by older programs is never dropped.
QString decodeText(const QByteArray &bytes);

// Decodes the bytes of a text file: a file that begins with a byte-order
// mark is read in the encoding the mark names (UTF-8, UTF-16 little- or
// big-endian), the mark left out; any other file as decodeText() reads it.
QString decodeTextFile(const QByteArray &bytes);

// Whether text holds characters that no text file has: NUL and the other
// control characters apart from tab, line and page breaks and the DOS end
// of file. Read from such a file, it is some other kind of file.
bool holdsBinaryCharacters(const QString &text);

// One INI file (program settings, encoder settings, language files, the
// registry store), read once and changed in memory.
//
// Section and key names match without regard to case; the first of duplicated
// sections or keys wins. Values are trimmed and lose one pair of matching
// enclosing quotes; at most MaxValueLength characters are read.
//
// Every value written is read back exactly: a value those rules would change
// is written in one more pair of quotes, and one that a line cannot hold
// (line breaks, more than MaxValueLength characters) is written with
// backslash escapes behind a mark that older files never hold. Writing
// updates a key where it stands and keeps every other line; save() replaces
// the file in one checked, atomic step.
class ProfileFile
{
public:
    // The longest value read from a plain (unmarked) line.
    static constexpr int MaxValueLength = 2047;

    ProfileFile() = default;
    // Reads the file; a missing or unreadable file reads as empty.
    explicit ProfileFile(const QString &path);

    static ProfileFile fromText(const QString &text);

    QString path() const { return m_path; }
    // Whether the file existed and could be read when it was loaded.
    bool existed() const { return m_existed; }
    // Why the file exists but could not be read whole; empty otherwise. Such
    // a file is never saved over.
    QString readError() const { return m_readError; }
    // Whether what was read holds characters no text file has (random bytes,
    // a program, an image): then it is no INI file at all.
    bool holdsBinary() const { return m_holdsBinary; }

    bool hasSection(const QString &section) const;
    bool hasKey(const QString &section, const QString &key) const;
    QStringList sectionNames() const;
    QStringList keyNames(const QString &section) const;

    std::optional<QString> value(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key, const QString &fallback = {}) const;
    int readInteger(const QString &section, const QString &key, int fallback) const;
    bool readBool(const QString &section, const QString &key, bool fallback) const;

    // Any value is kept. A section name that a header line cannot hold (blanks
    // at its ends, "]", a line break) or a key name that an entry line cannot
    // hold (empty, blanks at its ends, "=", a leading ";" or "[", a line
    // break) is refused: false, and save() then fails, naming it.
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value);
    void removeKey(const QString &section, const QString &key);
    void removeSection(const QString &section);

    QString toText() const;

    // Writes the file atomically, checking every write; on failure (a full
    // disk, a refused name, a file that could not be read when loaded) the
    // old file stays untouched, false is returned and errorString() says why.
    bool save();
    bool saveAs(const QString &path);
    QString errorString() const { return m_error; }

private:
    struct Line
    {
        enum class Kind { Other, Section, Entry };
        Kind kind = Kind::Other;
        QString text;  // the line as read or written
        QString name;  // section name or key name
        QString value; // entry value as read back
    };

    void parse(const QString &text);
    qsizetype findSection(const QString &section) const;
    qsizetype sectionEnd(qsizetype headerIndex) const;
    qsizetype findEntry(const QString &section, const QString &key) const;

    QString m_path;
    bool m_existed = false;
    QString m_readError;
    bool m_holdsBinary = false;
    QList<Line> m_lines;
    QStringList m_refusedNames;
    QString m_error;
};

} // namespace sonwick
