#pragma once

class QPlainTextEdit;
class QWidget;

namespace sonwick {

// The read-only text area of the progress and error-log windows: light grey
// Courier New on black, both scroll bars, no word wrap. Named "me".
QPlainTextEdit *makeOutputMemo(QWidget *parent);

} // namespace sonwick
