#include "jobs/output_log.h"

namespace sonwick {

void OutputLog::apply(const OutputEdit &edit)
{
    switch (edit.kind) {
    case OutputEdit::Clear:
        m_lines.clear();
        return;
    case OutputEdit::ReplaceLast:
        if (!m_lines.isEmpty()) {
            m_lines.last() = edit.line;
            return;
        }
        break; // nothing to replace: the line starts the text
    case OutputEdit::Append:
        break;
    }
    if (m_lines.size() >= MaxLines)
        m_lines.removeFirst();
    m_lines.append(edit.line);
}

} // namespace sonwick
