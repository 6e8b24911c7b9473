#pragma once

#include "jobs/output_log.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

class QPlainTextEdit;
class QWidget;

namespace sonwick {

// The read-only text area of the progress and error-log windows: light grey
// text in the desktop's fixed-width font on black, both scroll bars, no word
// wrap. Named "me".
QPlainTextEdit *makeOutputMemo(QWidget *parent);

// Keeps a text area in step with the encoder's output. Changes are gathered
// and put into the area from a timer, a few times a second, so a flood of
// lines costs one repaint per refresh rather than one per line; the area
// keeps the last OutputLog::MaxLines lines, like the engine's copy.
class OutputMemoFeed : public QObject
{
    Q_OBJECT

public:
    static constexpr int RefreshMs = 50;

    explicit OutputMemoFeed(QPlainTextEdit *memo);

    void apply(const OutputEdit &edit);
    // Puts the gathered changes into the area now.
    void flush();
    // Puts them in and scrolls to the last line.
    void scrollToEnd();
    // The area's text with every change applied, lines joined by "\n".
    QString text();

private:
    bool hasLastLine() const { return !m_appended.isEmpty() || (!m_clear && m_areaHasLines); }

    QPlainTextEdit *m_memo;
    QTimer m_timer;
    // What the next flush does, in this order.
    bool m_clear = false;       // empty the area
    bool m_replaceLast = false; // give the area's last line the text m_lastLine
    QString m_lastLine;
    QStringList m_appended;      // add these lines at the end
    bool m_areaHasLines = false; // the area holds a line, maybe an empty one
};

} // namespace sonwick
