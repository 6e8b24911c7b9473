#pragma once

#include "ui/main_window/main_actions.h"

#include <QObject>
#include <QStringList>

class QMenu;
class QPoint;

namespace sonwick {

class CommandGuard;
class FileListModel;
class FolderAdding;
class TFileListView;

// The file list's commands: files dropped on it, select all, invert the
// selection, removing the selected rows (Delete does it too while the list
// has the focus), the list's context menu, and which list and run commands
// the rows and the selection allow, kept in step with the list's changes.
class FileListCommands : public QObject
{
    Q_OBJECT

public:
    FileListCommands(FileListModel &files, TFileListView &view, const MainActions &actions,
                     QMenu &contextMenu, const CommandGuard &guard, FolderAdding &folders, QObject *parent);

    // Files dropped on the window or the list; an error is reported. A
    // folder among them is added with everything below it.
    void addDroppedFiles(const QStringList &paths);
    // Enables the list and run commands by the rows and the selection.
    void enableCommands();

private:
    void showContextMenu(const QPoint &position);

    FileListModel &m_files;
    TFileListView &m_view;
    const MainActions m_actions;
    QMenu &m_contextMenu;
    const CommandGuard &m_guard;
    FolderAdding &m_folders;
};

} // namespace sonwick
