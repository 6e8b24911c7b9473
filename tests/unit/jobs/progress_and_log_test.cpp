#include "jobs/error_log.h"
#include "jobs/progress.h"
#include "jobs/run_texts.h"
#include "jobs_test_support.h"
#include "localization/lang.h"
#include "localization/string_catalogue.h"
#include "support/temp_env.h"

#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sonwick;
using namespace sonwick::test;
using namespace Qt::StringLiterals;

TEST(ProgressPercent, ReadsTheNumberBetweenParenthesisAndPercent)
{
    struct Case
    {
        const char *line;
        std::optional<int> percent;
    };
    const Case cases[] = {
        {"1234/5678 ( 22%)| 0:05/ 0:15|", 22},
        {"   100/767   (13%)|    0:00/    0:00|", 13},
        {"(100%)", 100},
        {"a (b) c ( 7%)", std::nullopt}, // the first "(" counts: "b) c ( 7" is no number
        {"no parenthesis 50%", std::nullopt},
        {"(50 without percent", std::nullopt},
        {"(n/a%)", std::nullopt},
        {"( 1 2%)", std::nullopt},
        {"(0x10%)", std::nullopt},
        {"( -3%)", -3},
        {"50% (", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseProgressPercent(QString::fromUtf8(c.line)), c.percent) << c.line;
}

TEST(ProgressPercent, TotalUsesFileNumberCountAndLowEightBits)
{
    struct Case
    {
        int percent, fileNo, fileCount;
        std::optional<int> total;
    };
    const Case cases[] = {
        {50, 2, 3, 49},           {100, 3, 3, 99}, {0, 1, 3, 0},
        {100, 1, 1, 100},         {300, 1, 1, 44}, // 300 & 0xFF = 44
        {-1, 1, 1, 255},                           // -1 & 0xFF = 255
        {99, 5, 101, 3},                           // 100 div 101 is 0: moves only at file boundaries
        {50, 1, 0, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TotalProgress(c.percent, c.fileNo, c.fileCount), c.total)
            << c.percent << " " << c.fileNo << "/" << c.fileCount;
    }
}

TEST(ElapsedTime, ShortFormDropsLeadingZeroHours)
{
    struct Case
    {
        quint64 ms;
        bool shortForm;
        const char *text;
    };
    const Case cases[] = {
        {83456, true, "01:23.4"},
        {3723400, true, "01:02:03.4"},
        {7500, true, "00:07.5"},
        {0, true, "00:00.0"},
        {7500, false, "00:00:07.5"},
        {999, true, "00:00.9"},
        {360000000ULL, true, "100:00:00.0"},
        {59999, true, "00:59.9"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatElapsedTime(c.ms, c.shortForm), QString::fromUtf8(c.text)) << c.ms;
}

TEST(ErrorLog, EntryLayoutAndCount)
{
    ErrorLog log;
    const QDateTime stamp(QDate(2026, 3, 4), QTime(5, 6, 7));
    log.setClock([stamp] { return stamp; });
    log.AddError(u"Error!\r\nReturned value :1"_s, u"Main"_s, u"Encoding"_s);
    log.AddError(QString(), u"Application"_s, u"ConsoleRunnerError"_s);
    log.AddError(u"only message"_s, QString(), QString());
    const QString timeStamp = u"("_s + QLocale::system().toString(stamp.date(), QLocale::ShortFormat) +
                              u", "_s + QLocale::system().toString(stamp.time(), QLocale::LongFormat) +
                              u")"_s;
    const QString separator(49, u'/');
    EXPECT_EQ(log.lines(), (QStringList{timeStamp, u"Module:  Main"_s, u"Functions:  Encoding"_s, u"Error!"_s,
                                        u"Returned value :1"_s, separator, timeStamp,
                                        u"Module:  Application"_s, u"Functions:  ConsoleRunnerError"_s,
                                        separator, timeStamp, u"only message"_s, separator}));
    EXPECT_EQ(log.ErrorCount(), 3);
    log.ClearErrors();
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(ErrorLog, LabelsComeFromTheLanguageFile)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(u"de.ini"_s), "[MAIN]\nModule=Modul\nFunction=Funktion\nErrLine=----\n");
    OpenLangFile(dir.filePath(u"de.ini"_s));
    ErrorLog log;
    CloseLangFile();
    log.AddError(u"x"_s, u"Main"_s, u"Encoding"_s);
    EXPECT_EQ(log.lines().mid(1),
              (QStringList{u"Modul:  Main"_s, u"Funktion:  Encoding"_s, u"x"_s, u"----"_s}));
}

TEST(ErrorLog, SavingAppendsAndABlankLogWritesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Errors.log"_s);
    ErrorLog log;
    log.SaveErrorLog(path);
    EXPECT_FALSE(QFileInfo::exists(path));

    log.AddError(u"first"_s, u"Main"_s, u"Encoding"_s);
    log.SaveErrorLog(path);
    const QByteArray once = readFile(path);
    EXPECT_EQ(once, (log.text() + u'\n').toUtf8());
    log.SaveErrorLog(path);
    EXPECT_EQ(readFile(path), once + once);

    EXPECT_THROW(log.SaveErrorLogAs(dir.filePath(u"missing/folder/x.log"_s)), std::runtime_error);
    log.SaveErrorLogAs(dir.filePath(u"copy.log"_s));
    EXPECT_EQ(readFile(dir.filePath(u"copy.log"_s)), once);

    // A log that cannot be saved says so: the caller hears it, and the log
    // keeps an entry naming the file, which the next save writes too.
    QStringList told;
    QObject::connect(&log, &ErrorLog::saveFailed, [&told](const QString &message) { told << message; });
    const QString unwritable = dir.filePath(u"missing/folder/Errors.log"_s);
    EXPECT_FALSE(log.SaveErrorLog(unwritable));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().startsWith(u"Cannot write \"%1\":"_s.arg(unwritable)))
        << told.front().toStdString();
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_TRUE(log.text().contains(told.front()));
    EXPECT_TRUE(log.SaveErrorLog(path));
    EXPECT_TRUE(QString::fromUtf8(readFile(path)).endsWith(log.text() + u'\n'));
}

// Why a file could not be handled: the English texts as built in, and the
// same from the language file, with the system's reason after them. In the
// expected texts "%1" is the file, "%2" its input and "%3" another input.
TEST(RunTexts, FileFailuresComeFromTheLanguageFile)
{
    using Kind = StagedOutput::Failure::Kind;
    const QString path = u"/music/a b/Ünï.mp3"_s;
    const QString input = u"/music/a b/Ünï.wav"_s;
    const QString other = u"/cd B/Ünï.wav"_s;
    struct Case
    {
        QString text; // built from the failure
        const char *english;
        const char *german;
    };
    const auto staging = [&path](Kind kind, const QString &reason) {
        return StagingFailureMessage({kind, path, reason});
    };
    const auto cases = [&] {
        return QList<Case>{
            {IrregularInputMessage(path), "File \"%1\" is not a regular file!",
             "Die Datei \"%1\" ist keine reguläre Datei!"},
            {staging(Kind::CannotWrite, u"Permission denied"_s), "Cannot write \"%1\": Permission denied",
             "\"%1\" kann nicht geschrieben werden: Permission denied"},
            {staging(Kind::CannotCreateTemporary, u"Disk full"_s),
             "Cannot create a temporary file in \"%1\": Disk full",
             "In \"%1\" kann keine temporäre Datei angelegt werden: Disk full"},
            {staging(Kind::NothingWritten, QString()), "Nothing was written for \"%1\"",
             "Für \"%1\" wurde nichts geschrieben"},
            {staging(Kind::CannotReplace, u"Busy"_s), "Cannot replace \"%1\": Busy",
             "\"%1\" kann nicht ersetzt werden: Busy"},
            {SaveFailureMessage({false, path, u"Disk full"_s}), "Cannot write \"%1\": Disk full",
             "\"%1\" kann nicht geschrieben werden: Disk full"},
            // The German text names the two files the other way round.
            {SameFileMessage(input, path),
             "Output file \"%1\" is the input file \"%2\"; it was left untouched.",
             "Die Eingabedatei \"%2\" ist zugleich die Ausgabedatei \"%1\"; sie wurde nicht verändert."},
            {RunMessageFormat(RunMessage::TagNotWritten, path),
             "The ID3v2 tag could not be written; \"%1\" was left untouched.",
             "Das ID3v2-Tag konnte nicht geschrieben werden; \"%1\" wurde nicht verändert."},
            {RunMessageFormat(RunMessage::FolderNotMade, path), "Unable to create directory \"%1\"",
             "Das Verzeichnis \"%1\" kann nicht angelegt werden"},
            {RunMessageText(RunMessage::NoOutputFolder), "Unable to create directory",
             "Das Verzeichnis kann nicht angelegt werden"},
            {OutputTwiceMessage(path, input, other),
             "Output file \"%1\" was already written in this run from \"%2\"; \"%3\" was not processed and "
             "is kept.",
             "Die Ausgabedatei \"%1\" wurde in diesem Durchgang bereits aus \"%2\" geschrieben; \"%3\" wurde "
             "nicht "
             "verarbeitet und bleibt erhalten."},
            {staging(Kind::TargetExists, u"File exists"_s), "Cannot replace \"%1\": File exists",
             "\"%1\" kann nicht ersetzt werden: File exists"},
            {staging(Kind::DanglingLink, QString()),
             "Output file \"%1\" is a link to a file that does not exist; it was left untouched.",
             "Die Ausgabedatei \"%1\" ist ein Verweis auf eine nicht vorhandene Datei; sie wurde nicht "
             "verändert."},
            {RunMessageFormat(RunMessage::InputChanged, input),
             "Input file \"%2\" changed while it was processed; its output was not kept.",
             "Die Eingabedatei \"%2\" wurde während der Verarbeitung verändert; ihre Ausgabe wurde "
             "verworfen."},
            {InputNotDeletedMessage(input, u"Read-only file system"_s),
             "Cannot delete input file \"%2\": Read-only file system",
             "Die Eingabedatei \"%2\" kann nicht gelöscht werden: Read-only file system"},
            {RunMessageFormat(RunMessage::DiskFull, u"/music/a b"_s),
             "The disk that holds \"/music/a b\" is full.", "Der Datenträger mit \"/music/a b\" ist voll."},
        };
    };
    const auto expected = [&](const char *text) {
        return QString::fromUtf8(text).replace(u"%1"_s, path).replace(u"%2"_s, input).replace(u"%3"_s, other);
    };
    CloseLangFile();
    for (const Case &c : cases())
        EXPECT_EQ(c.text, expected(c.english));
    OpenLangFile(QStringLiteral(SONWICK_SOURCE_DIR "/data/lang/German.ini"));
    for (const Case &c : cases())
        EXPECT_EQ(c.text, expected(c.german));
    CloseLangFile();
}
