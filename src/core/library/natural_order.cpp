#include "library/natural_order.h"

#include <algorithm>

namespace sonwick {

namespace {

// The C locale compares code points and counts no numbers; a program started
// without a language (by a timer, from a bare shell) still lists "2" before
// "10", by the rules that English shares with most languages.
QLocale collationLocale()
{
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
}

} // namespace

NaturalOrder::NaturalOrder() : m_collator(collationLocale())
{
    m_collator.setNumericMode(true);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

bool NaturalOrder::operator()(const QString &first, const QString &second) const
{
    const int order = m_collator.compare(first, second);
    return order != 0 ? order < 0 : first < second;
}

void NaturalOrder::sort(QStringList &names) const
{
    std::sort(names.begin(), names.end(), *this);
}

} // namespace sonwick
