#pragma once

#include "platform/message_error.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace sonwick {

// The "Open with" entry could not be written; what() is the UTF-8 message.
class AssociationWriteError : public MessageError
{
public:
    using MessageError::MessageError;
};

// The "Open with" entry for the supported audio files. It is one desktop entry
// in the user's applications folder that names the MIME types of the nine file
// types; file managers then list it under "Open with". The user's default
// applications are never changed.

// The file types that get the entry, in the order the program lists them.
QStringList associatedFileTypes();

// Whether the "Open with" entry offers mimeType, one of the MIME types that
// the database gives for a supported file type: audio types only.
bool isOfferedMimeType(const QString &mimeType);

// The offered MIME types of those file types, as the MIME database knows
// them, each once; a type the database does not know is left out.
QStringList associatedMimeTypes();

// sonwick-OpenWithSWK1.desktop in the user's applications folder.
QString openWithEntryPath();

// Writes the entry: its name is caption (the Open-with text of the current
// language), and it starts executablePath once with all the chosen files. Writing again
// replaces the caption and the command, which repairs the entry after the
// program was moved. Throws AssociationWriteError when the file cannot be written.
void addOpenWithEntry(const QString &caption, const QString &executablePath);

// Deletes the entry if it exists: true when an entry was deleted, false when
// there was none (or it could not be deleted).
bool removeOpenWithEntry();

} // namespace sonwick
