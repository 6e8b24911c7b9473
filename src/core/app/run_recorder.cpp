/*
 * Carries a job engine's reports into the file list. A run's inputs come from the selected rows.
 * RunRecorder, wired to the engine's start, per-file and finish signals, clears the rows' states,
 * marks each file in its row by id, and tidies the list at the end. The list is held through a
 * QPointer, so once the model is destroyed every slot returns without touching it.
 */
#include "app/run_recorder.h"

#include "filelist/file_list_model.h"
#include "jobs/job_engine.h"
#include "localization/string_catalogue.h"

namespace sonwick {

QList<RunInput> SelectedRunInputs(const FileListModel &list)
{
    QList<RunInput> inputs;
    for (const FileListRow &row : list.rows()) {
        if (row.selected)
            inputs.append({row.id, row.fullPath(), row.root});
    }
    return inputs;
}

RunRecorder::RunRecorder(FileListModel &list, JobEngine &engine, QObject *parent)
    : QObject(parent), m_list(&list)
{
    connect(&engine, &JobEngine::runStarted, this, &RunRecorder::recordRunStarted);
    connect(&engine, &JobEngine::fileRecorded, this, &RunRecorder::recordFile);
    connect(&engine, &JobEngine::runFinished, this, &RunRecorder::recordRunFinished);
}

void RunRecorder::recordRunStarted()
{
    // The rows show what becomes of their files in this run, not in the last one.
    if (m_list)
        m_list->clearRunStates();
}

void RunRecorder::recordFile(const FileRecord &record)
{
    // A record with row id 0 belongs to no row and is ignored.
    if (!m_list || record.rowId == 0)
        return;
    const int row = m_list->indexOfId(record.rowId);
    // The row was removed after the run began.
    if (row < 0)
        return;
    // An empty result leaves the row's earlier result in place.
    if (!record.result.isEmpty())
        m_list->setResult(row, record.result);
    switch (record.state) {
    case FileState::Waiting:
        m_list->setRunState(row, RowRunState::Waiting);
        break;
    case FileState::Running:
        m_list->setRunState(row, RowRunState::Encoding);
        break;
    case FileState::Done:
        m_list->setRunState(row, RowRunState::Done);
        break;
    case FileState::Failed:
        m_list->setRunState(row, RowRunState::Failed, record.failure);
        break;
    case FileState::Skipped:
        m_list->setRunState(row, RowRunState::Skipped);
        break;
    case FileState::Aborted:
        m_list->setRunState(row, RowRunState::Aborted, RunMessageText(RunMessage::OperationAborted));
        break;
    }
}

void RunRecorder::recordRunFinished(const RunSummary &summary)
{
    if (!m_list)
        return;
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->runState(row) == RowRunState::Waiting)
            m_list->setRunState(row, RowRunState::None);
    }
    if (summary.removeSucceededRows)
        m_list->RemoveSucceededRows();
    // Renumbering comes after the removal, so the numbers close up over the removed rows.
    m_list->RenumLvFiles();
}

} // namespace sonwick
