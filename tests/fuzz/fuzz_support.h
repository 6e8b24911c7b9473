#pragma once

// Helpers shared by the fuzz targets: a private scratch folder, turning the
// input into text, and a failure that libFuzzer records as a crash.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace sonwick::fuzz {

// One scratch folder per process, removed when the process ends normally.
inline const QDir &scratchFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/sonwick-fuzz-XXXXXX"));
    static const QDir dir(folder.path());
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot create a scratch folder\n");
        std::abort();
    }
    return dir;
}

// The file of that name in the scratch folder; always inside it, even for a
// name that QDir would take as a path of its own (":x" names a resource).
inline QString scratchPath(const QString &name)
{
    return scratchFolder().path() + QLatin1Char('/') + name;
}

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// Writes the bytes to a file in the scratch folder and returns its path.
inline QString writeScratchFile(const QString &name, const QByteArray &bytes)
{
    const QString path = scratchPath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

// The input cut at NUL bytes, each piece read as UTF-8.
inline QList<QString> textPieces(const QByteArray &bytes)
{
    QList<QString> pieces;
    for (const QByteArray &piece : bytes.split('\0'))
        pieces << QString::fromUtf8(piece);
    return pieces;
}

// A broken property: say what differs (control and other bytes
// percent-encoded) and stop as a crash does.
[[noreturn]] inline void propertyFailed(const char *what, const QString &expected, const QString &actual)
{
    const QByteArray readable = " =[]/\"'<>-";
    std::fprintf(stderr, "property violated: %s\nexpected: %s\nactual:   %s\n", what,
                 expected.toUtf8().toPercentEncoding(readable).constData(),
                 actual.toUtf8().toPercentEncoding(readable).constData());
    std::abort();
}

inline void expectEqual(const char *what, const QString &expected, const QString &actual)
{
    if (expected != actual)
        propertyFailed(what, expected, actual);
}

// Whether a section or key name fits on its line: no line break, no blanks at
// its ends, none of the characters that mark sections, comments and values.
inline bool fitsProfileLine(const QString &name)
{
    return !name.isEmpty() && name == name.trimmed() && !name.contains(u'\n') && !name.contains(u'\r') &&
           !name.contains(u'[') && !name.contains(u']') && !name.contains(u'=') && !name.contains(u';');
}

} // namespace sonwick::fuzz
