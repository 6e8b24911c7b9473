/*
 * Runs the output through a byte-level find-and-replace. Each feed() joins the bytes held from the
 * last read to the new ones, swaps every whole match of m_from for m_to, and keeps back a tail
 * that could still begin a match; finish() releases that tail unchanged.
 */
#include "jobs/output_rename.h"

#include <algorithm>
#include <utility>

namespace sonwick {

OutputRename::OutputRename(QByteArray from, QByteArray to) : m_from(std::move(from)), m_to(std::move(to)) {}

QByteArray OutputRename::feed(QByteArrayView bytes)
{
    if (m_from.isEmpty())
        return bytes.toByteArray();
    QByteArray data = std::exchange(m_held, QByteArray());
    data.append(bytes);
    QByteArray passed;
    passed.reserve(data.size());
    qsizetype from = 0;
    for (qsizetype at = data.indexOf(m_from); at >= 0; at = data.indexOf(m_from, from)) {
        passed.append(QByteArrayView(data).sliced(from, at - from)).append(m_to);
        from = at + m_from.size();
    }
    // The longest end of the rest that is a beginning of the name waits.
    const QByteArrayView rest = QByteArrayView(data).sliced(from);
    // Only m_from.size() - 1 bytes can be a partial match: for "abc" and a rest ending "xab", hold
    // starts at 2, "ab" matches, and "ab" waits.
    qsizetype hold = std::min(rest.size(), m_from.size() - 1);
    while (hold > 0 && !rest.endsWith(QByteArrayView(m_from).first(hold)))
        --hold;
    passed.append(rest.chopped(hold));
    m_held = rest.last(hold).toByteArray();
    return passed;
}

QByteArray OutputRename::finish()
{
    return std::exchange(m_held, QByteArray());
}

} // namespace sonwick
