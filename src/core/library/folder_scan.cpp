/*
 * Walks folder trees depth first and collects the files a callback accepts, either on the calling
 * thread through ScanFolders or on a worker thread through FolderScanJob. A Scanner holds the
 * state of one ScanFolders call: the canonical paths already visited, the timer that spaces
 * progress reports, the count of folders read and the result being built. FolderScanJob runs
 * ScanFolders in a QThread and shares a cancel flag with it. It passes progress and the final
 * result back as signals delivered on the job's own thread.
 */
#include "library/folder_scan.h"

#include "library/natural_order.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QThread>

namespace sonwick {

namespace {

QString joined(const QString &folder, const QString &name)
{
    // This avoids a double slash when the folder already ends with one, as the root "/" does after
    // cleanPath.
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

class Scanner
{
public:
    explicit Scanner(const FolderScanOptions &options) : m_options(options) { m_sinceProgress.start(); }

    void scanRoot(const QString &root)
    {
        const QString cleanRoot = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
        if (!QFileInfo(cleanRoot).isDir()) {
            m_result.unreadableFolders.append(cleanRoot);
            return;
        }
        // Each root is a tree of its own: a folder that another root already
        // holds is still listed under this root.
        m_visited.clear();
        scanFolder(cleanRoot, cleanRoot);
    }

    FolderScanResult take() { return std::move(m_result); }

private:
    // Once the callback has answered true, the flag stays set and the callback is not asked again.
    bool cancelled()
    {
        if (!m_result.cancelled && m_options.cancelled && m_options.cancelled())
            m_result.cancelled = true;
        return m_result.cancelled;
    }

    void reportProgress(const QString &folder)
    {
        // Without a progress callback nothing is reported. The timer starts in the constructor, so
        // the first report can come only after progressInterval has passed.
        if (!m_options.progress || m_sinceProgress.elapsed() < m_options.progressInterval.count())
            return;
        m_sinceProgress.restart();
        m_options.progress({m_result.files.size(), m_foldersScanned, folder});
    }

    void scanFolder(const QString &folder, const QString &root)
    {
        if (cancelled())
            return;
        // Canonical paths find every way back into a folder already read.
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        // An empty canonical path means the folder no longer resolves. Such a folder is skipped
        // without being listed as unreadable.
        if (canonical.isEmpty() || m_visited.contains(canonical))
            return;
        // The folder is marked as visited before the readability check, so an unreadable folder
        // reached twice is reported only once.
        m_visited.insert(canonical);
        if (!QDir(folder).isReadable()) {
            m_result.unreadableFolders.append(folder);
            return;
        }
        ++m_foldersScanned;
        reportProgress(folder);

        QStringList files;
        QStringList folders;
        // Without QDir::Hidden dot-names are left out, without QDir::System
        // links to nothing.
        QDirIterator entries(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        while (entries.hasNext()) {
            // Cancelling in the middle of a folder discards the files gathered from that folder so
            // far; files from earlier folders stay in the result.
            if (cancelled())
                return;
            entries.next();
            const QFileInfo entry = entries.fileInfo();
            const QString name = entry.fileName();
            // isDir follows links, so a link to a folder is descended under the link's own name,
            // and the resulting paths keep that name.
            if (entry.isDir())
                folders.append(name);
            else if (m_options.accepts(name))
                files.append(name);
        }
        m_order.sort(files);
        m_order.sort(folders);
        // A folder's files are appended before any of its subfolders is entered, which gives the
        // files-then-subfolders order.
        for (const QString &name : std::as_const(files))
            m_result.files.append({joined(folder, name), root});
        for (const QString &name : std::as_const(folders))
            scanFolder(joined(folder, name), root);
    }

    const FolderScanOptions &m_options;
    NaturalOrder m_order;
    QSet<QString> m_visited;
    QElapsedTimer m_sinceProgress;
    qsizetype m_foldersScanned = 0;
    FolderScanResult m_result;
};

} // namespace

FolderScanResult ScanFolders(const QStringList &roots, const FolderScanOptions &options)
{
    Scanner scanner(options);
    for (const QString &root : roots)
        scanner.scanRoot(root);
    return scanner.take();
}

FolderScanJob::FolderScanJob(QObject *parent)
    : QObject(parent), m_cancelled(std::make_shared<std::atomic_bool>(false))
{
    // Registering the types lets the progress and finished signals carry these values across
    // threads in queued connections.
    qRegisterMetaType<FolderScanProgress>();
    qRegisterMetaType<FolderScanResult>();
}

FolderScanJob::~FolderScanJob()
{
    // The wait keeps the job alive until the worker ends, because the worker's progress callback
    // uses this.
    cancel();
    if (m_thread)
        m_thread->wait();
}

void FolderScanJob::start(const QStringList &roots, std::function<bool(const QString &fileName)> accepts)
{
    // A second start is ignored even after the first scan has finished, since m_thread is never
    // reset.
    if (m_thread)
        return;
    // The worker fills result, and the finished handler reads it on the job's thread once the
    // worker thread has ended.
    auto result = std::make_shared<FolderScanResult>();
    m_thread = QThread::create([this, roots, accepts = std::move(accepts), result, cancelled = m_cancelled] {
        FolderScanOptions options;
        options.accepts = accepts;
        options.cancelled = [cancelled] { return cancelled->load(std::memory_order_relaxed); };
        options.progress = [this](const FolderScanProgress &progress) {
            // Queued to the job's thread; dropped with the job if it is gone by then.
            QMetaObject::invokeMethod(
                this, [this, progress] { emit this->progress(progress); }, Qt::QueuedConnection);
        };
        *result = ScanFolders(roots, options);
    });
    // Parenting the QThread to the job deletes it along with the job, after the destructor has
    // already waited for it.
    m_thread->setParent(this);
    connect(m_thread, &QThread::finished, this, [this, result] { emit finished(*result); });
    m_thread->start();
}

void FolderScanJob::cancel()
{
    // The scanner sees the flag at its next check, which happens before each folder and between
    // entries.
    m_cancelled->store(true, std::memory_order_relaxed);
}

bool FolderScanJob::isRunning() const
{
    // This is false before start and again once the worker thread has ended.
    return m_thread && m_thread->isRunning();
}

} // namespace sonwick
