#pragma once

#include <QString>
#include <QStringList>

namespace sonwick {

// One change of the text the progress window shows: emptied, a line added
// at the end, or the last line replaced (the encoder rewriting its progress
// line). Views follow the text by applying each change as it comes, at a
// cost that does not grow with the text.
struct OutputEdit
{
    enum Kind { Clear, Append, ReplaceLast };
    Kind kind = Append;
    QString line;
};

// The lines of the output text, keeping the last MaxLines: an encoder that
// floods its output cannot make the window, last_operation.txt or a batch
// run hold more than that.
class OutputLog
{
public:
    static constexpr qsizetype MaxLines = 10000;

    void apply(const OutputEdit &edit);
    const QStringList &lines() const { return m_lines; }

private:
    QStringList m_lines;
};

} // namespace sonwick
