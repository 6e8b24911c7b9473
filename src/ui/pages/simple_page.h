#pragma once

namespace sonwick {

class TCenteringHost;

// The Simple page tsSimple: the centred panel pnSimple with the target, the
// two sliders with their scales and value labels, and the mono switch.
TCenteringHost *createSimplePage();

} // namespace sonwick
