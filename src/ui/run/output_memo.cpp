/*
 * Builds the output text area and feeds it with batched edits. apply() turns Clear, ReplaceLast
 * and Append edits into pending state (a clear flag, a replacement for the last line, and lines to
 * add) and starts a single-shot timer. flush() applies that state to the document in that order,
 * in one edit block, then scrolls to the bottom. The timer or a direct call runs flush().
 * scrollToEnd() and text() flush first, so they see every change.
 */
#include "ui/run/output_memo.h"

#include "ui/controls/system_colors.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

namespace sonwick {

QPlainTextEdit *makeOutputMemo(QWidget *parent)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QStringLiteral("me"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setFont(desktopFont(DesktopFont::Fixed, 9));
    QPalette colors = memo->palette();
    colors.setColor(QPalette::Base, Qt::black);
    colors.setColor(QPalette::Text, QColor(216, 214, 207));
    memo->setPalette(colors);
    return memo;
}

OutputMemoFeed::OutputMemoFeed(QPlainTextEdit *memo) : QObject(memo), m_memo(memo)
{
    // Nobody undoes output; an undo history would only grow with it.
    m_memo->setUndoRedoEnabled(false);
    // The document itself drops its oldest blocks beyond this count, matching the pending-line cap
    // in apply().
    m_memo->setMaximumBlockCount(int(OutputLog::MaxLines));
    // Started only when idle, so the first edit after a flush schedules the next one at most
    // RefreshMs later, and later edits do not postpone it.
    m_timer.setSingleShot(true);
    m_timer.setInterval(RefreshMs);
    connect(&m_timer, &QTimer::timeout, this, &OutputMemoFeed::flush);
}

void OutputMemoFeed::apply(const OutputEdit &edit)
{
    switch (edit.kind) {
    case OutputEdit::Clear:
        m_clear = true;
        m_replaceLast = false;
        m_appended.clear();
        break;
    case OutputEdit::ReplaceLast:
        // Replace the last pending line if there is one. Otherwise replace the area's last line
        // when no clear is pending. Otherwise there is no line to replace, so the text becomes a
        // new line.
        if (!m_appended.isEmpty()) {
            m_appended.last() = edit.line;
        } else if (hasLastLine()) {
            m_replaceLast = true;
            m_lastLine = edit.line;
        } else {
            m_appended << edit.line;
        }
        break;
    case OutputEdit::Append:
        m_appended << edit.line;
        // Example: with MaxLines lines pending, one more drops the oldest. The pending lines alone
        // then fill the area, so the old content is cleared rather than scrolled.
        if (m_appended.size() > OutputLog::MaxLines) {
            // Everything the area holds would scroll out of it.
            m_appended.removeFirst();
            m_clear = true;
            m_replaceLast = false;
        }
        break;
    }
    if (!m_timer.isActive())
        m_timer.start();
}

void OutputMemoFeed::flush()
{
    m_timer.stop();
    if (m_clear) {
        m_memo->clear();
        m_areaHasLines = false;
        m_clear = false;
    }
    // After a clear with nothing to add, this returns without scrolling.
    if (!m_replaceLast && m_appended.isEmpty())
        return;
    QTextCursor cursor(m_memo->document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    if (m_replaceLast) {
        // Selects the last block from its start to the end, so insertText overwrites that line
        // only.
        cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(m_lastLine);
        m_replaceLast = false;
    }
    if (!m_appended.isEmpty()) {
        // A line break before the first new line unless the area is empty;
        // an empty first line is still a line, hence the flag.
        cursor.insertText((m_areaHasLines ? QStringLiteral("\n") : QString()) +
                          m_appended.join(QLatin1Char('\n')));
        m_areaHasLines = true;
        m_appended.clear();
    }
    cursor.endEditBlock();
    m_memo->verticalScrollBar()->setValue(m_memo->verticalScrollBar()->maximum());
}

void OutputMemoFeed::scrollToEnd()
{
    flush();
    m_memo->verticalScrollBar()->setValue(m_memo->verticalScrollBar()->maximum());
}

QString OutputMemoFeed::text()
{
    flush();
    return m_memo->toPlainText();
}

} // namespace sonwick
