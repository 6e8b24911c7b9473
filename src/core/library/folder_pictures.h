#pragma once

#include <QString>
#include <QStringList>

namespace sonwick {

// The names of a folder's own pictures (cover, folder, front as .jpg, .jpeg
// or .png), lower case; a file matches in any letter case.
const QStringList &FolderPictureNames();

struct PictureCopyResult
{
    QStringList copied;   // the new files in the output folder
    QStringList failures; // "<file>: <reason>", one for each picture that could not be copied
};

// Copies the pictures of sourceFolder into outputFolder (made when missing),
// each under its own name, unless that folder already holds a file of that
// name in any letter case (a FAT medium tells no case apart). A picture
// never replaces a file: it is written under a hidden name and then moved to
// its name only if that is still free, so a picture that appears meanwhile
// stays as it is.
PictureCopyResult CopyFolderPictures(const QString &sourceFolder, const QString &outputFolder);

} // namespace sonwick
