/*
 * Keeps the error log as a list of text lines. Each entry is a localized time stamp, optional
 * module and function lines, the message split at any style of line break, and a separator. The
 * log is written as UTF-8 with a newline after every line. SaveErrorLog appends to the log file
 * and records its own failure as a new entry, while SaveErrorLogAs replaces a file and throws
 * instead.
 */
#include "jobs/error_log.h"

#include "jobs/run_texts.h"
#include "localization/string_catalogue.h"
#include "platform/checked_save.h"
#include "platform/message_error.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>

namespace sonwick {

using namespace Qt::StringLiterals;

ErrorLog::ErrorLog(QObject *parent) : QObject(parent), m_clock([] { return QDateTime::currentDateTime(); })
{
    LoadStrings();
}

void ErrorLog::AddError(const QString &message, const QString &module, const QString &function)
{
    const QDateTime now = m_clock();
    const QLocale locale = QLocale::system();
    m_lines << u"("_s + locale.toString(now.date(), QLocale::ShortFormat) + u", "_s +
                   locale.toString(now.time(), QLocale::LongFormat) + u")"_s;
    if (!module.isEmpty())
        m_lines << m_moduleLabel + u' ' + module;
    if (!function.isEmpty())
        m_lines << m_functionLabel + u' ' + function;
    if (!message.isEmpty()) {
        static const QRegularExpression lineBreak(u"\r\n|\r|\n"_s);
        // Trying \r\n before \r keeps a Windows line end from producing an extra empty line.
        m_lines << message.split(lineBreak);
    }
    m_lines << m_separator;
    ++m_errorCount;
    emit changed();
}

void ErrorLog::ClearErrors()
{
    m_lines.clear();
    m_errorCount = 0;
    emit changed();
}

QByteArray ErrorLog::fileBytes() const
{
    QByteArray bytes;
    for (const QString &line : m_lines)
        bytes += line.toUtf8() + '\n';
    return bytes;
}

bool ErrorLog::SaveErrorLog(const QString &logPath)
{
    // A log holding only blank lines counts as empty and writes nothing.
    if (text().trimmed().isEmpty())
        return true;
    const SaveResult saved = appendToFileChecked(logPath, fileBytes());
    if (saved)
        return true;
    const QString message = SaveFailureMessage(saved);
    AddError(message, u"Main"_s, u"SaveErrorLog"_s);
    emit saveFailed(message);
    return false;
}

void ErrorLog::SaveErrorLogAs(const QString &path) const
{
    if (const SaveResult saved = saveFileChecked(path, fileBytes()); !saved)
        throw FileCreateError(
            u"Cannot create file \"%1\". %2"_s.arg(QDir::toNativeSeparators(path), saved.reason));
}

void ErrorLog::LoadStrings()
{
    // The labels carry a trailing colon and space here; AddError adds one more space before the
    // module or function name.
    m_moduleLabel = CatalogueString(u"MAIN"_s, u"Module"_s) + u": "_s;
    m_functionLabel = CatalogueString(u"MAIN"_s, u"Function"_s) + u": "_s;
    m_separator = CatalogueString(u"MAIN"_s, u"ErrLine"_s);
}

} // namespace sonwick
