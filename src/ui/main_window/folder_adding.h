#pragma once

#include "filelist/file_list_model.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class QProgressDialog;
class QTimer;
class QWidget;

namespace sonwick {

class FolderScanJob;
struct FolderScanProgress;
struct FolderScanResult;

// Adds whole folders to the file list: every supported file below them is
// found on a thread of its own while the window keeps answering, and enters
// the list in one step, each row with its folder as its root. A scan that
// takes a moment shows a small window with what it found so far and a
// Cancel button (what was found until then is added). Folders named while a
// scan runs are scanned after it.
class FolderAdding : public QObject
{
    Q_OBJECT

public:
    // reportUnreadable is told the folders that could not be read.
    FolderAdding(FileListModel &files, QWidget &window,
                 std::function<void(const QStringList &folders)> reportUnreadable, QObject *parent = nullptr);
    ~FolderAdding() override;

    void addFolders(const QStringList &folders);
    bool isScanning() const { return m_job != nullptr; }
    void cancel();
    // While held (a run walks the list), found files wait and enter the list
    // when the hold ends.
    void setHeld(bool held);

    // Names dropped or handed over: the folders among them (the rest stay in `names`).
    static QStringList takeFolders(QStringList &names);

signals:
    // A scan ended and its files entered the list (or wait for the hold to end).
    void scanFinished(int filesFound);

private:
    void startNext();
    void showProgress(const FolderScanProgress &progress);
    void onFinished(const FolderScanResult &result);
    void deliver();

    FileListModel &m_files;
    QWidget &m_window;
    std::function<void(const QStringList &)> m_reportUnreadable;
    std::unique_ptr<FolderScanJob> m_job;
    QStringList m_waiting;
    QList<FileListEntry> m_found;
    bool m_held = false;
    QProgressDialog *m_dialog = nullptr;
    QTimer *m_showTimer = nullptr;
};

} // namespace sonwick
