/*
 * Reads the encoder's progress text and turns it into shown values: one file's percent parsed from
 * a line, the run's total derived from it, and elapsed time as text.
 */
#include "jobs/progress.h"

namespace sonwick {

std::optional<int> ParseProgressPercent(const QString &line)
{
    const qsizetype open = line.indexOf(QLatin1Char('('));
    if (open < 0)
        return std::nullopt;
    const qsizetype percent = line.indexOf(QLatin1Char('%'), open + 1);
    if (percent < 0)
        return std::nullopt;
    const QString number = line.mid(open + 1, percent - open - 1).trimmed();
    // Digits with an optional sign only: no blanks inside, no hex, no fraction.
    if (number.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < number.size(); ++i) {
        const QChar c = number.at(i);
        // Only ASCII digits pass, as QChar::isDigit also accepts other scripts' digits, and a sign
        // only in first place: "1 3" and "+-5" give no value.
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && (c == u'-' || c == u'+')))
            return std::nullopt;
    }
    bool ok = false;
    const int value = number.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> TotalProgress(int percent, int fileNo, int fileCount)
{
    if (fileCount <= 0)
        return std::nullopt;
    const int lowBits = percent & 0xFF;
    // File 2 of 3 at 50%: 1 * 100 / 3 = 33, plus (100 / 3) * 50 / 100 = 16, giving 49.
    return (fileNo - 1) * 100 / fileCount + (100 / fileCount) * lowBits / 100;
}

QString FormatElapsedTime(quint64 milliseconds, bool shortForm)
{
    const quint64 hours = milliseconds / 3600000;
    const quint64 minutes = (milliseconds % 3600000) / 60000;
    const quint64 seconds = (milliseconds % 60000) / 1000;
    const quint64 tenths = (milliseconds % 1000) / 100;
    auto twoDigits = [](quint64 value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); };
    QString text = twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') +
                   twoDigits(seconds) + QLatin1Char('.') + QString::number(tenths);
    // 3 725 400 ms gives "01:02:05.4"; 65 400 ms gives "00:01:05.4", shortened to "01:05.4".
    if (shortForm && text.startsWith(QLatin1String("00:")))
        text.remove(0, 3);
    return text;
}

} // namespace sonwick
