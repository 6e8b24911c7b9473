/*
 * Adds folders to the file list by scanning them on a FolderScanJob and handing the found files to
 * the model in one AddEntries call. Folders named while a job runs collect in m_waiting and start
 * together as the next job when the current one finishes. The progress dialog is built once and
 * reused; a single-shot timer shows it only if the scan outlasts kShowAfterMs, and its Cancel asks
 * the job to stop. While held, found entries pile up in m_found until the hold ends.
 */
#include "ui/main_window/folder_adding.h"

#include "filelist/file_types.h"
#include "library/folder_scan.h"
#include "localization/string_catalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

#include <limits>

namespace sonwick {

using namespace Qt::StringLiterals;

namespace {

// A scan shorter than this shows no window at all.
constexpr int kShowAfterMs = 300;

bool isListable(const QString &fileName)
{
    const QString type = FileTypeOf(fileName);
    // Files of type lst are left out of folder scans even when IsSupportedType accepts them.
    return type != u"lst"_s && IsSupportedType(type);
}

} // namespace

FolderAdding::FolderAdding(FileListModel &files, QWidget &window,
                           std::function<void(const QStringList &)> reportUnreadable, QObject *parent)
    : QObject(parent), m_files(files), m_window(window), m_reportUnreadable(std::move(reportUnreadable))
{
    m_showTimer = new QTimer(this);
    m_showTimer->setSingleShot(true);
    m_showTimer->setInterval(kShowAfterMs);
    connect(m_showTimer, &QTimer::timeout, this, [this] {
        if (m_dialog && m_job)
            m_dialog->show();
    });
}

FolderAdding::~FolderAdding() = default;

QStringList FolderAdding::takeFolders(QStringList &names)
{
    QStringList folders;
    // Walking backwards lets takeAt remove entries without shifting the ones still to visit, and
    // prepend keeps the folders in their given order. For example, [a.mp3, x, b.mp3] with x a
    // folder leaves [a.mp3, b.mp3] in names and returns [x].
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        if (QFileInfo(names[i].trimmed()).isDir())
            folders.prepend(names.takeAt(i).trimmed());
    }
    return folders;
}

void FolderAdding::addFolders(const QStringList &folders)
{
    // Paths are made absolute and cleaned, so a relative name is resolved against the current
    // folder now rather than later.
    for (const QString &folder : folders)
        m_waiting << QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!m_job)
        startNext();
}

void FolderAdding::startNext()
{
    if (m_waiting.isEmpty())
        return;
    // Every folder that is waiting goes into one job.
    const QStringList roots = m_waiting;
    m_waiting.clear();
    m_job = std::make_unique<FolderScanJob>();
    connect(m_job.get(), &FolderScanJob::progress, this, &FolderAdding::showProgress);
    connect(m_job.get(), &FolderScanJob::finished, this, &FolderAdding::onFinished);
    if (!m_dialog) {
        m_dialog = new QProgressDialog(&m_window);
        m_dialog->setObjectName(u"dlgAddFolder"_s);
        m_dialog->setWindowModality(Qt::NonModal);
        m_dialog->setRange(0, 0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        // Shown by the timer only; QProgressDialog would show itself otherwise.
        m_dialog->setMinimumDuration(std::numeric_limits<int>::max());
        connect(m_dialog, &QProgressDialog::canceled, this, &FolderAdding::cancel);
    }
    m_dialog->setWindowTitle(CatalogueString(u"INPUT_OUTPUT"_s, u"actAddFolder"_s).remove(u"..."_s));
    m_dialog->setLabelText(CatalogueString(u"INPUT_OUTPUT"_s, u"ReadingFolder"_s).arg(roots.first()).arg(0));
    // The dialog is hidden again for each job; the timer shows it only once the scan has run for
    // 300 ms.
    m_dialog->hide();
    m_showTimer->start();
    m_job->start(roots, isListable);
}

void FolderAdding::cancel()
{
    if (m_job)
        m_job->cancel();
}

void FolderAdding::showProgress(const FolderScanProgress &progress)
{
    if (m_dialog)
        m_dialog->setLabelText(CatalogueString(u"INPUT_OUTPUT"_s, u"ReadingFolder"_s)
                                   .arg(QDir::toNativeSeparators(progress.folder))
                                   .arg(progress.filesFound));
}

void FolderAdding::onFinished(const FolderScanResult &result)
{
    m_showTimer->stop();
    if (m_dialog)
        m_dialog->hide();
    // The job's thread has ended; it goes from the event loop.
    m_job.release()->deleteLater();
    // New finds are appended to earlier ones, which may still be waiting for a hold to end.
    m_found.reserve(m_found.size() + result.files.size());
    for (const ScannedFile &file : result.files)
        m_found.append({file.path, file.root});
    if (!m_held)
        deliver();
    if (!result.unreadableFolders.isEmpty() && m_reportUnreadable)
        m_reportUnreadable(result.unreadableFolders);
    emit scanFinished(int(result.files.size()));
    // Starts the folders that arrived during this scan; with none waiting it returns at once.
    startNext();
}

void FolderAdding::setHeld(bool held)
{
    m_held = held;
    if (!held)
        deliver();
}

void FolderAdding::deliver()
{
    if (m_found.isEmpty())
        return;
    // The entries are moved out first so m_found is empty before AddEntries runs; clear puts the
    // moved-from list in a known empty state.
    const QList<FileListEntry> found = std::move(m_found);
    m_found.clear();
    m_files.AddEntries(found);
}

} // namespace sonwick
