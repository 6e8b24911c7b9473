#pragma once

#include <functional>

class QAction;
class QString;
class QWidget;

namespace sonwick {

// The Options page tsOptions: the "Open with" entry, the shortcuts, the
// encoder's path, the two restore commands and the clean-up command.
QWidget *createOptionsPage(const std::function<QAction *(const QString &)> &action);

} // namespace sonwick
