#pragma once

#include "support/qt_printers.h"

#include <QMap>
#include <QString>

namespace sonwick::test {

// Runs desktop-file-validate on a file. Empty when the tool accepts it,
// otherwise the tool's complaint; validatorAvailable() says whether it can run.
bool validatorAvailable();
QString validateDesktopFile(const QString &path);

// The raw key=value pairs of a desktop file's [Desktop Entry] group, as stored.
QMap<QString, QString> readDesktopEntry(const QString &path);

} // namespace sonwick::test
