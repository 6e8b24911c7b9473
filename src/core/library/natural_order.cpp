#include "library/natural_order.h"

#include <algorithm>

namespace sonwick {

NaturalOrder::NaturalOrder()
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
