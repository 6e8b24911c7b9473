#pragma once

class QPlainTextEdit;
class QScrollArea;
class QTabWidget;
class QWidget;

namespace sonwick {

// The controls of the Expert page that the window works with; the settings
// controls are bound through the settings table.
struct ExpertPage
{
    QWidget *page = nullptr;      // tsExpert
    QTabWidget *pcLame = nullptr; // Basic and Advanced sub-pages
    QScrollArea *sboxB = nullptr; // the Basic sub-page's scrolling panel
    QScrollArea *sboxA = nullptr; // the Advanced sub-page's scrolling panel
    QPlainTextEdit *meCommandLine = nullptr;
};

// The Expert page tsExpert: the inner page control pcLame with the Basic and
// Advanced sub-pages (each a scrolling area holding its centred panel) and,
// below it, the command-line preview panel pnCL.
ExpertPage createExpertPage();

} // namespace sonwick
