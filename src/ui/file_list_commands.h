#pragma once

#include "ui/main_actions.h"

#include <QObject>
#include <QStringList>

class QMenu;
class QPoint;

namespace sonwick {

class CommandGuard;
class FileListModel;
class TFileListView;

// The file list's commands: adding files (from a dialog, a drop or another
// start of the program), loading and saving lists, select all, invert the
// selection, removing the selected rows (Delete does it too while the list
// has the focus), the list's context menu, and which list and run commands
// the rows and the selection allow.
class FileListCommands : public QObject
{
    Q_OBJECT

public:
    FileListCommands(FileListModel &files, TFileListView &view, const MainActions &actions,
                     QMenu &contextMenu, const CommandGuard &guard, QObject *parent);

    void addFiles(const QStringList &paths);
    // Files dropped on the window or the list; an error is reported.
    void addDroppedFiles(const QStringList &paths);
    void loadFileList(const QString &path);
    void saveFileList(const QString &path);
    // Enables the list and run commands by the rows and the selection.
    void enableCommands();

private:
    void removeSelected();
    void showContextMenu(const QPoint &position);

    FileListModel &m_files;
    TFileListView &m_view;
    const MainActions m_actions;
    QMenu &m_contextMenu;
    const CommandGuard &m_guard;
};

} // namespace sonwick
