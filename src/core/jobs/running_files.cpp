/*
 * Owns the tasks of the files running at once. Each task is a unique_ptr to a FileTask, whose
 * runner is a raw pointer. take hands a task to its caller and cuts its runner loose; clear
 * deletes the runners at once. The pointers returned by files and tasks stay valid only until
 * their task is taken or cleared.
 */
#include "jobs/running_files.h"

#include "jobs/console_runner.h"
#include "jobs/decoded_input.h"

#include <algorithm>

namespace sonwick {

void RunningFiles::clear()
{
    // Runners are deleted right away here, unlike in take.
    for (const auto &task : m_tasks)
        delete task->runner;
    m_tasks.clear();
}

std::unique_ptr<FileTask> RunningFiles::take(FileTask *task, QObject *receiver)
{
    const auto it = std::find_if(m_tasks.begin(), m_tasks.end(),
                                 [task](const std::unique_ptr<FileTask> &t) { return t.get() == task; });
    // A task that is not held gives an empty pointer and leaves the set unchanged.
    if (it == m_tasks.end())
        return {};
    std::unique_ptr<FileTask> taken = std::move(*it);
    m_tasks.erase(it);
    if (taken->runner) {
        // Disconnecting first means no later signal from this runner reaches the receiver.
        // deleteLater defers the deletion to the event loop, so the runner is not destroyed during
        // the call that took it.
        taken->runner->disconnect(receiver);
        taken->runner->deleteLater();
        taken->runner = nullptr;
    }
    return taken;
}

std::vector<const PlannedFile *> RunningFiles::files() const
{
    std::vector<const PlannedFile *> files;
    for (const auto &task : m_tasks)
        files.push_back(&task->file);
    return files;
}

std::vector<FileTask *> RunningFiles::tasks() const
{
    std::vector<FileTask *> tasks;
    for (const auto &task : m_tasks)
        tasks.push_back(task.get());
    return tasks;
}

bool RunningFiles::allDecode() const
{
    // With no tasks running, this gives true.
    return std::all_of(m_tasks.begin(), m_tasks.end(), [](const auto &task) { return task->file.decoding; });
}

void RunningFiles::abortAll()
{
    for (const auto &task : m_tasks) {
        // A task may have both a runner and a decoded input, and both are aborted.
        if (task->runner)
            task->runner->abort();
        if (task->decoded)
            task->decoded->abort();
    }
}

} // namespace sonwick
