/*
 * Helpers for tests that drive the fake encoder. They write its script, parse its log of runs into
 * argument lists, and map a staged hidden output back to the output path it stands for.
 */
#include "fake_encoder.h"

#include "platform/staged_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sonwick::test {

QStringList withOutputNamed(QStringList arguments)
{
    if (!arguments.isEmpty() && StagedOutput::isStagingFile(arguments.last())) {
        // Fields 1 through third-from-last drop the empty leading field, the random part and the
        // suffix, so ".a.mp3.x7.sonwick-part" becomes "a.mp3" in the same folder.
        const QFileInfo staged(arguments.last());
        // ".<name>.<random>.sonwick-part"
        arguments.last() = staged.dir().filePath(staged.fileName().section(QLatin1Char('.'), 1, -3));
    }
    return arguments;
}

QStringList unfinishedOutputs(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*") + StagedOutput::Suffix}, QDir::Files | QDir::Hidden);
}

QString fakeEncoderPath()
{
    return QStringLiteral(SONWICK_FAKE_ENCODER);
}

void writeFakeScript(const QString &path, const QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write fake encoder script %s", qPrintable(path));
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    file.write("\n");
}

QList<QStringList> readFakeEncoderLog(const QString &path)
{
    QFile file(path);
    QList<QStringList> runs;
    if (!file.open(QIODevice::ReadOnly))
        return runs;
    const QByteArray data = file.readAll();
    qsizetype pos = 0;
    // Each run in the log is a line with the argument count, then each argument as a line with its
    // byte length followed by that many UTF-8 bytes and one separator byte.
    auto readNumber = [&]() -> qsizetype {
        const qsizetype end = data.indexOf('\n', pos);
        if (end < 0)
            return -1;
        const qsizetype value = data.mid(pos, end - pos).toLongLong();
        pos = end + 1;
        return value;
    };
    while (pos < data.size()) {
        const qsizetype count = readNumber();
        // A count with no closing newline ends the parse, and the runs read before it are kept.
        if (count < 0)
            break;
        QStringList args;
        for (qsizetype i = 0; i < count; ++i) {
            const qsizetype length = readNumber();
            args << QString::fromUtf8(data.mid(pos, length));
            pos += length + 1;
        }
        runs << args;
    }
    return runs;
}

} // namespace sonwick::test
