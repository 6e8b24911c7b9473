#include "shell/file_associations.h"

#include "library/audio_file_types.h"
#include "shell/desktop_entry.h"
#include "shell/program_icon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace sonwick {

QStringList associatedFileTypes()
{
    return QStringList{QStringLiteral("wav"),  QStringLiteral("pcm"), QStringLiteral("aif"),
                       QStringLiteral("aiff"), QStringLiteral("raw"), QStringLiteral("mp3"),
                       QStringLiteral("mp2"),  QStringLiteral("mp1"), QStringLiteral("mpg")} +
           DecodedAudioTypes();
}

bool isOfferedMimeType(const QString &mimeType)
{
    // An extension can mean something else entirely (".raw" is also a camera
    // photo, ".mpg" a film): only audio types are offered.
    return mimeType.startsWith(QLatin1String("audio/"));
}

QStringList associatedMimeTypes()
{
    const QMimeDatabase database;
    QStringList mimeTypes;
    for (const QString &type : associatedFileTypes()) {
        for (const QMimeType &mime : database.mimeTypesForFileName(QStringLiteral("file.") + type)) {
            if (isOfferedMimeType(mime.name()) && !mimeTypes.contains(mime.name()))
                mimeTypes.append(mime.name());
        }
    }
    return mimeTypes;
}

namespace {

// GLib-based file managers find the applications of a MIME type through the
// mimeinfo.cache of each applications folder, so the cache has to follow the
// entry. Best effort: without the tool the entry still works where desktops
// read the entries themselves. The tool runs on its own, so that a slow scan
// of a large folder never holds up the window.
void refreshDesktopDatabase(const QString &applicationsFolder)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (tool.isEmpty() || !QFileInfo(applicationsFolder).isDir())
        return;
    QProcess process;
    process.setProgram(tool);
    process.setArguments({QStringLiteral("-q"), applicationsFolder});
    // Its complaints concern other programs' entries in the same folder.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.startDetached();
}

} // namespace

QString openWithEntryPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation))
        .filePath(QStringLiteral("sonwick-OpenWithSWK1.desktop"));
}

void addOpenWithEntry(const QString &caption, const QString &executablePath)
{
    DesktopEntry entry;
    entry.setString(QStringLiteral("Type"), QStringLiteral("Application"));
    entry.setString(QStringLiteral("Name"), caption);
    entry.setString(QStringLiteral("Icon"), programIconFor(executablePath));
    // The hand-over takes any number of files, so one start gets them all.
    entry.setExec(executablePath, {QStringLiteral("%F")});
    entry.setBool(QStringLiteral("NoDisplay"), true);
    entry.setBool(QStringLiteral("Terminal"), false);
    const QStringList mimeTypes = associatedMimeTypes();
    if (!mimeTypes.isEmpty())
        entry.setList(QStringLiteral("MimeType"), mimeTypes);

    const QString path = openWithEntryPath();
    if (const SaveResult saved = entry.save(path); !saved)
        throw AssociationWriteError(saved.message());
    refreshDesktopDatabase(QFileInfo(path).absolutePath());
}

bool removeOpenWithEntry()
{
    const QString path = openWithEntryPath();
    if (!QFile::exists(path) || !QFile::remove(path))
        return false;
    refreshDesktopDatabase(QFileInfo(path).absolutePath());
    return true;
}

} // namespace sonwick
