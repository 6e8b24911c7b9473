#pragma once

#include "platform/checked_save.h"

#include <QString>
#include <QStringList>

namespace sonwick {

// A FIFO or a device would keep the encoder reading for ever, a folder is
// no input at all: such inputs are never handed to the encoder.
bool IsIrregularInput(const QString &path);

// Deletes a file; when that fails, makes it writable and tries once more.
// When that fails too, *reason (if given) says why.
bool DeleteFileWithRetry(const QString &path, QString *reason = nullptr);

// Writes the bytes of `from` over the file `to` (which exists: a staged
// output), and flushes them; when that fails, *reason (if given) says why.
bool CopyContents(const QString &from, const QString &to, QString *reason = nullptr);

// Saves the lines as UTF-8 text, each ended by a line feed.
SaveResult SaveLines(const QString &path, const QStringList &lines);

} // namespace sonwick
