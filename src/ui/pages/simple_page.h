#pragma once

class QLabel;
class QWidget;

namespace sonwick {

class TCenteringHost;
class TTickSlider;

// The controls of the Simple page that the window refreshes itself; the
// settings controls are bound through the settings table.
struct SimplePage
{
    TCenteringHost *page = nullptr; // tsSimple
    QWidget *pbox = nullptr;        // the bitrate scale
    QWidget *pboxq = nullptr;       // the quality scale
    TTickSlider *tbSimpleBitrate = nullptr;
    QLabel *lblSimpleBitrateValue = nullptr;
    QLabel *lblSimpleQualityValue = nullptr;
};

// The Simple page tsSimple: the centred panel pnSimple with the target, the
// two sliders with their scales and value labels, and the mono switch.
SimplePage createSimplePage();

} // namespace sonwick
