#pragma once

class QWidget;

namespace sonwick {

// The panel pnAdvanced of the Expert page's Advanced sub-page: bitstream,
// header, ReplayGain, scaling, raw input, filters, ATH, priority, assembly,
// other, psycho-acoustic and experimental switches.
QWidget *createAdvancedPanel();

// The bottom panel of the Advanced sub-page with the user's own parameters.
QWidget *createUserParamsPanel();

} // namespace sonwick
