#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace sonwick {

struct FolderLayout;

// What the run windows need from the program around them.
struct RunWindowsContext
{
    QString programFolder;     // Errors.log goes here unless errorLogFile says otherwise
    QString errorLogFile;      // Errors.log
    QString lastOperationFile; // the last run's output; empty: not kept
    QStringList langFolders;   // the language files of the Language menu
    // The program settings bAutoCloseProgressWindow and bSaveErrorLog, read
    // when they are needed (both on when not given).
    std::function<bool()> autoCloseProgressWindow;
    std::function<bool()> saveErrorLog;

    static RunWindowsContext fromLayout(const FolderLayout &layout);
};

} // namespace sonwick
