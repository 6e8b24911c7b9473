#pragma once

#include <QIcon>
#include <QImage>

namespace sonwick {

// The pictures of the toolbar and bottom-bar buttons and of the tray. Each is
// taken from the desktop's icon theme when it has one, else drawn by the
// program itself, so the buttons never show up empty.
enum class ToolbarIcon { AddFiles, RemoveSelected, LoadFileList, SaveFileList, LoadPreset, SavePreset, MinimizeToTray,
                         Program };

// The program's own drawing, 16 x 16 on a transparent background.
QImage drawnIcon(ToolbarIcon icon);

// The theme's icon of that meaning, or the program's own drawing.
QIcon toolbarIcon(ToolbarIcon icon);

} // namespace sonwick
