/*
 * Copies the folders and files the run windows use from the layout, with the documents folder as
 * program folder; both setting callbacks stay empty.
 */
#include "ui/run/run_context.h"

#include "frame/folder_layout.h"

namespace sonwick {

RunWindowsContext RunWindowsContext::fromLayout(const FolderLayout &layout)
{
    RunWindowsContext context;
    context.programFolder = layout.documentsFolder;
    context.errorLogFile = layout.errorLogFile;
    context.lastOperationFile = layout.lastOperationFile;
    context.langFolders = layout.langFolders;
    return context;
}

} // namespace sonwick
