/*
 * Helpers that let tests check desktop files: one finds and runs desktop-file-validate, and
 * another reads a file's [Desktop Entry] pairs back as raw text. validatorAvailable lets a test
 * skip when the tool is not on PATH.
 */
#include "desktop_file_check.h"

#include "support/temp_env.h"

#include <QProcess>
#include <QStandardPaths>

namespace sonwick::test {

namespace {
QString validatorPath()
{
    // Empty when the tool is not on PATH.
    return QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
}
} // namespace

bool validatorAvailable()
{
    return !validatorPath().isEmpty();
}

QString validateDesktopFile(const QString &path)
{
    QProcess validator;
    // Merged channels, so the message returned holds the tool's complaint whether it was written
    // to stdout or stderr.
    validator.setProcessChannelMode(QProcess::MergedChannels);
    validator.start(validatorPath(), {path});
    if (!validator.waitForFinished(60000))
        return QStringLiteral("desktop-file-validate did not finish");
    const QString output = QString::fromUtf8(validator.readAll());
    // Output without "error:" and a zero exit passes, so warnings alone do not fail a file.
    if (validator.exitStatus() != QProcess::NormalExit || validator.exitCode() != 0 ||
        output.contains(QLatin1String("error:")))
        return output.isEmpty() ? QStringLiteral("rejected without a message") : output;
    return {};
}

QMap<QString, QString> readDesktopEntry(const QString &path)
{
    QMap<QString, QString> entries;
    const QStringList lines = QString::fromUtf8(readFile(path)).split(QLatin1Char('\n'));
    bool inGroup = false;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Only lines inside [Desktop Entry] that have a key before "=" are kept. Lines that start
        // with "=" or have no "=" are skipped, values keep their escapes, and a repeated key keeps
        // the last value.
        if (inGroup && equals > 0)
            entries.insert(line.left(equals), line.mid(equals + 1));
    }
    return entries;
}

} // namespace sonwick::test
