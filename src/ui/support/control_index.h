#pragma once

#include <QHash>
#include <QString>

class QObject;

namespace sonwick {

// The named controls and actions under a window, by objectName, for the
// tables that name them: the settings table (binding), the control rules
// (enabled states) and the text catalogue (language loading). Built once
// the window's controls exist; the window's own code holds its controls
// directly.
class ControlIndex
{
public:
    explicit ControlIndex(const QObject &root);

    QObject *find(const QString &name) const { return m_objects.value(name); }
    template <typename T> T *find(const QString &name) const { return qobject_cast<T *>(find(name)); }

private:
    QHash<QString, QObject *> m_objects;
};

} // namespace sonwick
