/*
 * Turns one input into its output file's full path. The path is the chosen output folder or the
 * input's own folder, then, when asked, the input's folder below its root rebuilt with safe names,
 * then the name pattern's result, all cleaned into one path.
 */
#include "library/output_path.h"

#include "library/safe_file_name.h"

#include <QDir>
#include <QFileInfo>

namespace sonwick {

using namespace Qt::StringLiterals;

QString RelativeOutputFolder(const QString &inputPath, const QString &root)
{
    if (root.isEmpty())
        return {};
    const QString inputFolder = QFileInfo(inputPath).absolutePath();
    // Both sides are absolute, so root "/music" and input "/music/Rock/Live/a.flac" give
    // "Rock/Live".
    const QString relative =
        QDir(QDir::cleanPath(QFileInfo(root).absoluteFilePath())).relativeFilePath(inputFolder);
    // Anything not strictly below the root gives no middle part: the root itself gives ".", a
    // folder beside or above it starts with "..", and an absolute result cannot be nested.
    if (relative.isEmpty() || relative == "."_L1 || relative == ".."_L1 || relative.startsWith("../"_L1) ||
        QDir::isAbsolutePath(relative))
        return {};
    QStringList names;
    for (const QString &name : relative.split(u'/', Qt::SkipEmptyParts)) {
        const QString safe = SafeFolderName(name);
        // A folder whose whole name is unsafe ("...") still keeps its level.
        names.append(safe.isEmpty() ? QString(UnsafeCharacterReplacement) : safe);
    }
    return names.join(u'/');
}

QString BuildOutputPath(const OutputPathRequest &request, const OutputNamePattern &pattern,
                        const NameTags &tags, const NameFallbacks &fallbacks)
{
    const bool ownFolder = request.outputFolder.isEmpty();
    QString path = ownFolder ? QFileInfo(request.inputPath).path() : request.outputFolder;
    if (!ownFolder && request.keepFolderStructure) {
        const QString relative = RelativeOutputFolder(request.inputPath, request.root);
        if (!relative.isEmpty())
            path += u'/' + relative;
    }
    path += u'/' + pattern.resolve(tags, request.inputPath, request.extension, fallbacks);
    return QDir::cleanPath(path);
}

} // namespace sonwick
