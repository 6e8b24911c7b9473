/*
 * Connects the file list's commands to the model and the view. Select all, invert the selection
 * and remove the selected rows run through the command guard. Drops are split into folders and
 * files, and the context menu pops up where it was asked for. The enabled state of the list and
 * run commands follows every row or selection change the model reports.
 */
#include "ui/main_window/file_list_commands.h"

#include "filelist/file_list_model.h"
#include "ui/main_window/command_guard.h"
#include "ui/main_window/folder_adding.h"
#include "ui/pages/file_list_view.h"

#include <QAction>
#include <QMenu>

namespace sonwick {

FileListCommands::FileListCommands(FileListModel &files, TFileListView &view, const MainActions &actions,
                                   QMenu &contextMenu, const CommandGuard &guard, FolderAdding &folders,
                                   QObject *parent)
    : QObject(parent), m_files(files), m_view(view), m_actions(actions), m_contextMenu(contextMenu),
      m_guard(guard), m_folders(folders)
{
    m_guard.onTriggered(actions.actSelectAll, this, [this] { m_files.SelectAll(); });
    m_guard.onTriggered(actions.actInvertSelection, this, [this] { m_files.InvertSelection(); });
    m_guard.onTriggered(actions.actRemoveSelected, this, [this] {
        m_files.RemoveSelected();
        m_files.RenumLvFiles();
    });
    // Delete removes the selected rows too, but only in the list: in a text
    // box it keeps deleting text.
    auto *deleteKey = new QAction(&view);
    deleteKey->setObjectName(QStringLiteral("actRemoveSelectedByDelete"));
    deleteKey->setShortcut(QKeySequence::Delete);
    deleteKey->setShortcutContext(Qt::WidgetShortcut);
    view.addAction(deleteKey);
    // Forwarding to actRemoveSelected's trigger runs the same guarded handler. It also respects
    // that action's enabled state, since QAction::trigger does nothing on a disabled action.
    connect(deleteKey, &QAction::triggered, actions.actRemoveSelected, &QAction::trigger);

    // Every change of the rows or the selection says so.
    connect(&files, &FileListModel::selectionStateChanged, this, &FileListCommands::enableCommands);
    connect(&files, &QAbstractItemModel::rowsInserted, this, &FileListCommands::enableCommands);
    connect(&files, &QAbstractItemModel::rowsRemoved, this, &FileListCommands::enableCommands);
    connect(&files, &QAbstractItemModel::modelReset, this, &FileListCommands::enableCommands);
    connect(&view, &TFileListView::filesDropped, this, &FileListCommands::addDroppedFiles);
    connect(&view, &QWidget::customContextMenuRequested, this, &FileListCommands::showContextMenu);
}

void FileListCommands::addDroppedFiles(const QStringList &paths)
{
    // The work runs inside the guard, so an error from adding is reported instead of leaving the
    // event handler. The paths are copied because takeFolders takes the folders out of its list:
    // for example, [a.mp3, /music] leaves files = [a.mp3] and folders = [/music].
    m_guard.run([this, paths] {
        QStringList files = paths;
        const QStringList folders = FolderAdding::takeFolders(files);
        if (!folders.isEmpty())
            m_folders.addFolders(folders);
        if (!files.isEmpty())
            m_files.AddDroppedFiles(files);
    });
}

void FileListCommands::enableCommands()
{
    const int rows = m_files.count();
    const int selected = m_files.selectedCount();
    // Some commands need only rows and others need a selection. With 3 rows and none selected,
    // select all, invert and save list are on, while remove, actSaveBat and encode are off.
    for (QAction *command : {m_actions.actSelectAll, m_actions.actInvertSelection, m_actions.actSaveFileList})
        command->setEnabled(rows > 0);
    for (QAction *command : {m_actions.actRemoveSelected, m_actions.actSaveBat, m_actions.actEncode})
        command->setEnabled(selected > 0);
}

void FileListCommands::showContextMenu(const QPoint &position)
{
    // For a scroll area, customContextMenuRequested gives the point in viewport coordinates, and
    // popup wants global ones.
    m_contextMenu.popup(m_view.viewport()->mapToGlobal(position));
}

} // namespace sonwick
