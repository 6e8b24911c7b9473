#pragma once

class QWidget;

namespace sonwick {

// The panel pnBasic of the Expert page's Basic sub-page: settings type,
// custom bitrate settings, free bitstream, channel mode, algorithm quality
// and the VBR additional parameters.
QWidget *createBasicPanel();

} // namespace sonwick
