#pragma once

#include "library/output_name_pattern.h"

#include <QString>

namespace sonwick {

// Where one input's output goes.
struct OutputPathRequest
{
    QString inputPath;
    // The folder the input's row was added from; empty for a file added by itself.
    QString root;
    // The chosen output folder; empty: the input's own folder.
    QString outputFolder;
    // Rebuild the tree below the root inside the output folder.
    bool keepFolderStructure = false;
    QString extension = QStringLiteral(".mp3");
};

// The output file's full path:
//   <output folder>/<input's folder relative to its root>/<pattern's path>
// The middle part only with keepFolderStructure, an output folder and an input
// below its root; each of its folder names is made safe like the pattern's
// (safe_file_name.h), so the rebuilt tree fits a FAT medium. With the empty
// pattern the file name is the input's, its extension replaced.
QString BuildOutputPath(const OutputPathRequest &request, const OutputNamePattern &pattern,
                        const NameTags &tags, const NameFallbacks &fallbacks);

// The input's folder relative to its root, each folder name made safe;
// empty when the input lies in the root itself or not below it.
QString RelativeOutputFolder(const QString &inputPath, const QString &root);

} // namespace sonwick
