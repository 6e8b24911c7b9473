#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace sonwick {

// The program's error log: entries of a time stamp, where the error came
// from and its message, shown in the error window and appended to Errors.log.
class ErrorLog : public QObject
{
    Q_OBJECT

public:
    explicit ErrorLog(QObject *parent = nullptr);

    // Appends one entry: "(date, time)", "Module:  <module>", "Functions:  <function>",
    // the message's lines and the separator; empty parts are left out.
    void AddError(const QString &message, const QString &module, const QString &function);
    void ClearErrors();
    int ErrorCount() const { return m_errorCount; }

    const QStringList &lines() const { return m_lines; }
    QString text() const { return m_lines.join(QLatin1Char('\n')); }

    // Appends the text to the log file, creating it; a blank log writes
    // nothing. A failure leaves the file as it was and is told: false, an
    // entry of its own in the log (so the error window shows it and the next
    // save keeps it) and saveFailed.
    bool SaveErrorLog(const QString &logPath);
    // Writes the text to a chosen file, replacing it; throws FileCreateError.
    void SaveErrorLogAs(const QString &path) const;

    // Re-reads the entry labels from the current language file.
    void LoadStrings();

    // The clock of the time stamps (tests fix it).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

signals:
    void changed();
    // The log file could not be written; message names it and says why.
    void saveFailed(const QString &message);

private:
    QByteArray fileBytes() const;

    QStringList m_lines;
    int m_errorCount = 0;
    QString m_moduleLabel;
    QString m_functionLabel;
    QString m_separator;
    std::function<QDateTime()> m_clock;
};

} // namespace sonwick
