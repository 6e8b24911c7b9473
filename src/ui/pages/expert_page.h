#pragma once

class QWidget;

namespace sonwick {

// The Expert page tsExpert: the inner page control pcLame with the Basic and
// Advanced sub-pages (each a scrolling area holding its centred panel) and,
// below it, the command-line preview panel pnCL.
QWidget *createExpertPage();

} // namespace sonwick
