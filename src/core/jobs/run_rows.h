#pragma once

#include "filelist/file_list_model.h"
#include "jobs/run_plan.h"

#include <QList>
#include <QPointer>
#include <QString>

namespace sonwick {

// What became of a file whose turn came.
enum class FileOutcome { Completed, Failed, Skipped, Aborted };

// The rows of the file list a run works on: what becomes of each file shows
// in its row. A file without a row (a batch run's) records nothing, and
// neither does anything once the list went away.
class RunRows
{
public:
    // A run over these files of the list (none for a batch run) begins: the
    // rows show what becomes of them in this run, not in the last one.
    void begin(FileListModel *list, const QList<PlannedFile> &files);
    // False when the list went away or lost the file's row.
    bool canRecord(const PlannedFile &file) const;
    void setState(const PlannedFile &file, RowRunState state, const QString &detail = QString());
    void setResult(const PlannedFile &file, const QString &result);
    // The file's turn ended: its row shows how (and why it failed).
    void setOutcome(const PlannedFile &file, FileOutcome outcome, const QString &failure);
    // The run ended: the rows whose file never ran were not part of it after
    // all. A run that went to its end then tidies the list: the succeeded
    // rows go when removeSucceeded, and the rest are numbered anew.
    void end(bool tidy, bool removeSucceeded);

private:
    QPointer<FileListModel> m_list;
};

} // namespace sonwick
