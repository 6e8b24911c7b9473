#pragma once

#include "jobs/file_record.h"
#include "jobs/run_plan.h"
#include "jobs/run_summary.h"

#include <QObject>
#include <QPointer>

namespace sonwick {

class FileListModel;
class JobEngine;

// The selected rows of the list, in list order, as a run's inputs.
QList<RunInput> SelectedRunInputs(const FileListModel &list);

// The file list's side of a run: what the engine reports of each file shows
// in the row it came from, found by the row's id, so a row moved meanwhile
// gets its own file's result and a removed row gets nothing.
class RunRecorder : public QObject
{
    Q_OBJECT

public:
    RunRecorder(FileListModel &list, JobEngine &engine, QObject *parent = nullptr);

    void recordRunStarted();
    void recordFile(const FileRecord &record);
    // The rows that never ran were not part of the run after all; the rows
    // whose files are done leave the list when the run says so, however it
    // ended (each of their outputs is in place).
    void recordRunFinished(const RunSummary &summary);

private:
    QPointer<FileListModel> m_list;
};

} // namespace sonwick
