#include "ui/support/control_index.h"

#include <QObject>

namespace sonwick {

ControlIndex::ControlIndex(const QObject &root)
{
    // The first of a name wins, as a search from the window would find it.
    for (QObject *object : root.findChildren<QObject *>()) {
        const QString name = object->objectName();
        if (!name.isEmpty() && !m_objects.contains(name))
            m_objects.insert(name, object);
    }
}

} // namespace sonwick
