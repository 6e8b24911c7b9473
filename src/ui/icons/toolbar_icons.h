#pragma once

#include <QIcon>
#include <QImage>

namespace sonwick {

// The pictures of the toolbar and bottom-bar buttons and of the tray. Each is
// taken from the desktop's icon theme when it has one, else drawn by the
// program itself, so the buttons never show up empty.
enum class ToolbarIcon {
    AddFiles,
    RemoveSelected,
    LoadFileList,
    SaveFileList,
    LoadPreset,
    SavePreset,
    MinimizeToTray,
    Program
};

// The program's own drawing, side x side pixels (drawn on a 16 x 16 grid and
// scaled as vectors) on a transparent background.
QImage drawnIcon(ToolbarIcon icon, int side = 16);

// The theme's icon of that meaning, or the program's own drawing, drawn
// afresh at every size and device pixel ratio it is shown at.
QIcon toolbarIcon(ToolbarIcon icon);

} // namespace sonwick
