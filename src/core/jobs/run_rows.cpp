/*
 * Mirrors a run's progress in the file list's rows through a QPointer, which turns null once the
 * list is deleted. begin clears the last run's states and marks this run's rows Waiting. The set
 * methods update a file's row as its turn goes. end resets rows that never ran and may tidy the
 * list.
 */
#include "jobs/run_rows.h"

#include "localization/string_catalogue.h"

namespace sonwick {

void RunRows::begin(FileListModel *list, const QList<PlannedFile> &files)
{
    m_list = list;
    // With no list, nothing is recorded for the whole run.
    if (!m_list)
        return;
    m_list->clearRunStates();
    for (const PlannedFile &file : files)
        m_list->setRunState(file.row, RowRunState::Waiting);
}

bool RunRows::canRecord(const PlannedFile &file) const
{
    // A negative row counts as recordable, though nothing is written for it. A row at or beyond
    // the list's count is lost.
    return file.row < 0 || (m_list && file.row < m_list->count());
}

void RunRows::setState(const PlannedFile &file, RowRunState state, const QString &detail)
{
    if (file.row >= 0 && m_list)
        m_list->setRunState(file.row, state, detail);
}

void RunRows::setResult(const PlannedFile &file, const QString &result)
{
    if (file.row >= 0 && m_list)
        m_list->setResult(file.row, result);
}

void RunRows::setOutcome(const PlannedFile &file, FileOutcome outcome, const QString &failure)
{
    switch (outcome) {
    case FileOutcome::Completed:
        setState(file, RowRunState::Done);
        break;
    case FileOutcome::Failed:
        setState(file, RowRunState::Failed, failure);
        break;
    case FileOutcome::Skipped:
        setState(file, RowRunState::Skipped);
        break;
    case FileOutcome::Aborted:
        setState(file, RowRunState::Failed, RunMessageText(RunMessage::OperationAborted));
        break;
    }
}

void RunRows::end(bool tidy, bool removeSucceeded)
{
    if (!m_list)
        return;
    // This reset happens even when tidy is false, so an aborted run leaves no row Waiting.
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->runState(row) == RowRunState::Waiting)
            m_list->setRunState(row, RowRunState::None);
    }
    if (!tidy)
        return;
    if (removeSucceeded)
        m_list->RemoveSucceededRows();
    m_list->RenumLvFiles();
}

} // namespace sonwick
