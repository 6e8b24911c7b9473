#pragma once

#include "jobs/file_record.h"
#include "jobs/run_plan.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace sonwick {

class JobEngine;

// "-convert SOURCE... -to FOLDER [-name PATTERN] [-tree] [-skip] [-o]
// [-jobs N] [-covers] [-replaygain track|album] [-preset NAME | -pf FILE]
// [-lp "SWITCHES"]": many
// files, whole folders and ".lst" lists converted to MP3 without a window.
struct ConvertOptions
{
    QStringList sources; // files, folders and ".lst" lists, as given
    QString outputFolder;
    QString namePattern;
    bool keepFolderStructure = false;
    bool skipConverted = false;
    bool overwrite = false;
    bool copyPictures = false;
    int jobs = 0; // 0: one per processor core
    bool preset = false;
    QString presetName;
    bool presetFile = false;
    QString presetFileName; // as given; completed like "-pf" of a batch run
    bool lameParams = false;
    QString lameParamsText;
    ReplayGainMode replayGain = ReplayGainMode::Off; // "-replaygain track|album"
};

struct ConvertParse
{
    std::optional<ConvertOptions> options;
    QString error; // why the command line cannot be run, naming the option
};

// Whether the parameters ask for a "-convert" run (the switch in any case).
bool IsConvertCommandLine(const QStringList &params);
// The parameters (without the executable) of a "-convert" run.
ConvertParse ParseConvertOptions(const QStringList &params);

// A source that gives no file to convert, and why.
struct ConvertProblem
{
    QString path;
    QString reason;
};

struct ConvertInputs
{
    QList<RunInput> inputs; // in the order named, each folder's files in natural order
    QList<ConvertProblem> problems;
};

// The files the sources name: a folder gives every supported file below it
// (its root kept for "-tree"), a ".lst" list its files with their roots, a
// file itself. Relative names are taken against currentFolder; a file named
// twice is converted once.
ConvertInputs CollectConvertInputs(const QStringList &sources, const QString &currentFolder);

// What the terminal shows of a "-convert" run: a line for each file as it
// ends ("<input>: done", "<input>: skipped ...", "<input>: failed: <reason>")
// on `out`, and on a terminal `progress` a line rewritten in place with the
// counts so far; at the end a summary with counts and time.
class ConvertReport : public QObject
{
    Q_OBJECT

public:
    ConvertReport(std::FILE *out, std::FILE *progress, int total, QObject *parent = nullptr);
    void setShowProgress(bool show) { m_showProgress = show; }

    void attach(JobEngine &engine);
    void recordFile(const FileRecord &record);
    // A source that gave nothing to convert counts as a failed file.
    void recordProblem(const ConvertProblem &problem);
    // The summary; the time is that since the report was made.
    void finish(bool interrupted);

    int done() const { return m_done; }
    int skipped() const { return m_skipped; }
    int failed() const { return m_failed; }
    int notRun() const { return m_total - m_done - m_skipped - m_failed; }

private:
    void writeLine(const QString &line);
    void showProgress();
    void clearProgress();

    std::FILE *m_out;
    std::FILE *m_progress;
    int m_total;
    int m_done = 0;
    int m_skipped = 0;
    int m_failed = 0;
    bool m_showProgress = false;
    bool m_progressShown = false;
    QElapsedTimer m_clock;
};

// Where a "-convert" run finds its encoder and keeps its error log.
struct ConvertEnvironment
{
    QString encoderPath;
    QString presetsFolder;
    QString errorLogPath; // empty: the error log is not saved
    QString currentFolder;
};

// Runs the conversion to its end and returns the process's exit code: 0 when
// every file was done or skipped, 1 when any failed (or a source gave no
// file), 128 + the signal's number when SIGTERM, SIGINT or SIGHUP ended it
// (the running encoders stopped and their unfinished outputs removed).
// Needs an application object; runs its own event loop.
int RunConvert(const ConvertOptions &options, const ConvertEnvironment &environment, std::FILE *out,
               std::FILE *err);

} // namespace sonwick
