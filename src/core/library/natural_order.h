#pragma once

#include <QCollator>
#include <QString>
#include <QStringList>

namespace sonwick {

// Orders names as people count and read them: "2" before "10", letters
// without regard to case, by the rules of the user's language. Names that
// these rules hold equal ("a" and "A", "01" and "1") keep a fixed order by
// their characters, so a listing never changes between runs.
class NaturalOrder
{
public:
    NaturalOrder();

    bool operator()(const QString &first, const QString &second) const;
    void sort(QStringList &names) const;

private:
    QCollator m_collator;
};

} // namespace sonwick
