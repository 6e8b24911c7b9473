/*
 * Copies a folder's cover pictures into an output folder without overwriting anything.
 * CopyFolderPictures picks the source files whose lower-cased name is in FolderPictureNames and
 * sorts them in NaturalOrder. It then makes the output folder and collects the names already there
 * in lower case. Each picture whose name is still free goes through copyWithoutReplacing, which
 * writes a hidden temporary file beside the target and renames it into place. Copies and failures
 * are gathered in one PictureCopyResult.
 */
#include "library/folder_pictures.h"

#include "library/natural_order.h"
#include "platform/staged_output.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryFile>

#include <cerrno>

namespace sonwick {

using namespace Qt::StringLiterals;

namespace {

// Hidden entries, system entries and folders are all listed, so any existing entry blocks a
// picture whose name matches in any letter case.
QSet<QString> lowerCaseNames(const QString &folder)
{
    QSet<QString> names;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : entries)
        names.insert(name.toLower());
    return names;
}

// Copies source to target through a hidden file beside target; false and why
// when it cannot, and then nothing is left behind.
bool copyWithoutReplacing(const QString &source, const QString &target, QString *reason)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        *reason = input.errorString();
        return false;
    }
    // CopyFolderPictures always passes a target that contains a slash. The staged file is made in
    // the target's own folder, so the final rename moves it only within that folder.
    const QString folder = target.left(target.lastIndexOf(u'/'));
    const QString name = target.mid(target.lastIndexOf(u'/') + 1);
    // QTemporaryFile fills in the XXXXXX, and the leading dot hides the file: "cover.jpg" is
    // staged as ".cover.jpg.XXXXXX" followed by the staged suffix.
    QTemporaryFile staged(folder + "/."_L1 + name + ".XXXXXX"_L1 + StagedOutput::Suffix);
    if (!staged.open()) {
        *reason = staged.errorString();
        return false;
    }
    // The copy runs in 64 KiB blocks. On any failure the function returns while auto-removal is
    // still on, so the partial file is deleted when staged goes out of scope.
    char buffer[64 * 1024];
    for (;;) {
        const qint64 read = input.read(buffer, sizeof buffer);
        if (read < 0) {
            *reason = input.errorString();
            return false;
        }
        if (read == 0)
            break;
        if (staged.write(buffer, read) != read) {
            *reason = staged.errorString();
            return false;
        }
    }
    if (!staged.flush()) {
        *reason = staged.errorString();
        return false;
    }
    // A temporary file is made private; a picture is for everyone to see.
    // FAT keeps no such permissions and may refuse them: no reason to fail.
    staged.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                          QFileDevice::ReadOther);
    // A temporary file's rename never replaces an existing file.
    if (!staged.rename(target)) {
        *reason = staged.errorString();
        return false;
    }
    // Auto-removal is turned off only after a successful rename, so the file now at target
    // survives the destruction of staged.
    staged.setAutoRemove(false);
    return true;
}

} // namespace

const QStringList &FolderPictureNames()
{
    static const QStringList names{
        u"cover.jpg"_s,  u"cover.jpeg"_s, u"cover.png"_s,  u"folder.jpg"_s, u"folder.jpeg"_s,
        u"folder.png"_s, u"front.jpg"_s,  u"front.jpeg"_s, u"front.png"_s,
    };
    return names;
}

PictureCopyResult CopyFolderPictures(const QString &sourceFolder, const QString &outputFolder)
{
    PictureCopyResult result;
    QStringList pictures;
    for (const QString &name : QDir(sourceFolder).entryList(QDir::Files)) {
        if (FolderPictureNames().contains(name.toLower()))
            pictures.append(name);
    }
    if (pictures.isEmpty())
        return result;
    NaturalOrder().sort(pictures);

    // If the output folder cannot be made, every picture is reported as failed, each with the same
    // reason read from errno.
    if (!QDir().mkpath(outputFolder)) {
        const QString reason = qt_error_string(errno);
        for (const QString &name : std::as_const(pictures))
            result.failures.append(sourceFolder + u'/' + name + ": "_L1 + reason);
        return result;
    }
    QSet<QString> present = lowerCaseNames(outputFolder);
    for (const QString &name : std::as_const(pictures)) {
        // present is updated after each copy. If the source holds both "Cover.jpg" and
        // "cover.jpg", only the first in order is copied; the second is skipped silently and is
        // not reported as a failure.
        if (present.contains(name.toLower()))
            continue;
        const QString target = outputFolder + u'/' + name;
        QString reason;
        if (copyWithoutReplacing(sourceFolder + u'/' + name, target, &reason)) {
            result.copied.append(target);
            present.insert(name.toLower());
        } else
            result.failures.append(sourceFolder + u'/' + name + ": "_L1 + reason);
    }
    return result;
}

} // namespace sonwick
