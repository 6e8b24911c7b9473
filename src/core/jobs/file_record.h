#pragma once

#include <QString>
#include <QtGlobal>

namespace sonwick {

// Where a file of a run stands.
enum class FileState {
    Waiting, // planned, its turn has not come
    Running, // its encoder runs
    Done,
    Failed,
    Skipped, // its output existed and was not to be overwritten
    Aborted, // Abort ended its encoder; its output is gone
};

// What the engine reports of one file of a run, each time the file's state
// changes. Whoever shows the files (the window's list, a terminal report)
// records it; the engine keeps no list of its own.
struct FileRecord
{
    quint64 rowId = 0; // the list row the file came from; 0 when it came from none
    int fileNo = 0;    // its place in the run, 1-based
    FileState state = FileState::Waiting;
    QString result;  // the encoder's exit code (or the run's failure code) as text; empty until known
    QString failure; // the error entry of a failed file
    QString inputPath;
    QString outputPath;
};

} // namespace sonwick
