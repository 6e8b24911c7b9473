#pragma once

#include <QString>

namespace sonwick {

// A FIFO or a device would keep the encoder reading for ever, a folder is
// no input at all: such inputs are never handed to the encoder.
bool IsIrregularInput(const QString &path);

// Deletes a file; when that fails, makes it writable and tries once more.
bool DeleteFileWithRetry(const QString &path);

} // namespace sonwick
