#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

class QThread;

namespace sonwick {

// A file found below a folder the user added, and that folder (its root):
// the path of the file relative to its root is the tree to rebuild.
struct ScannedFile
{
    QString path; // the root, then the folders and links that led to it, then the name
    QString root; // absolute and clean, as the user named it (links not resolved)

    bool operator==(const ScannedFile &) const = default;
};

struct FolderScanProgress
{
    qsizetype filesFound = 0;
    qsizetype foldersScanned = 0;
    QString folder; // the folder being read
};

struct FolderScanResult
{
    QList<ScannedFile> files;
    // Roots that are no readable folder, and folders below them that could
    // not be read; the files of every other folder are in `files`.
    QStringList unreadableFolders;
    bool cancelled = false; // `files` then holds what was found until then
};

struct FolderScanOptions
{
    // Whether a file (by its name, without folder) is taken. Required.
    std::function<bool(const QString &fileName)> accepts;
    // Asked between entries; true stops the scan. Keep it cheap.
    std::function<bool()> cancelled;
    // Told how far the scan is, at most once per progressInterval.
    std::function<void(const FolderScanProgress &)> progress;
    std::chrono::milliseconds progressInterval{100};
};

// Every accepted file below each root, recursively, root after root. Within
// a folder its files come first, then its subfolders, each in NaturalOrder.
// Hidden files and folders (a name starting with a dot) are skipped, and so
// are links that lead nowhere; a folder reached a second time (a link back up
// the tree, two links to one folder) is read only the first time, so link
// loops end. Runs on the calling thread: a caller that must stay responsive
// runs it in a worker (see FolderScanJob).
FolderScanResult ScanFolders(const QStringList &roots, const FolderScanOptions &options);

// ScanFolders on a thread of its own, for a window that must keep answering
// while a large folder is read. Signals arrive on the thread that owns the
// job. Destroying the job cancels the scan and waits for its thread.
class FolderScanJob : public QObject
{
    Q_OBJECT

public:
    explicit FolderScanJob(QObject *parent = nullptr);
    ~FolderScanJob() override;

    // Starts scanning; a job scans once. accepts is called on the worker
    // thread and must be safe there (FileTypeFilter is).
    void start(const QStringList &roots, std::function<bool(const QString &fileName)> accepts);
    // Asks the scan to stop soon; finished() still follows, with `cancelled` set.
    void cancel();
    bool isRunning() const;

signals:
    void progress(const sonwick::FolderScanProgress &progress);
    void finished(const sonwick::FolderScanResult &result);

private:
    std::shared_ptr<std::atomic_bool> m_cancelled;
    QThread *m_thread = nullptr;
};

} // namespace sonwick

Q_DECLARE_METATYPE(sonwick::FolderScanProgress)
Q_DECLARE_METATYPE(sonwick::FolderScanResult)
