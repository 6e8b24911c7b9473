#pragma once

#include "settings/encoder_settings.h"

#include <QObject>

namespace sonwick {

class ControlIndex;

// Binds the settings controls to the encoder settings record through the
// settings' description table: every described control is found once, by
// its object name, in the window's control index. A user's change goes into the record as a click would (the
// click rules run), the controls are brought in line with the record again,
// and `changed` tells the window to apply the control rules.
class TSettingsBinder : public QObject
{
    Q_OBJECT

public:
    TSettingsBinder(const ControlIndex &controls, EncoderSettings &settings, QObject *parent = nullptr);

    // Shows the record in the controls without treating it as a user change.
    void showSettings();

    // Described controls that the window does not have (empty when complete).
    QStringList missingControls() const { return m_missing; }

signals:
    void changed(const QString &name);

private:
    void bind(const SettingDescription &description);
    void userSet(const QString &name, const QVariant &value, bool asClick);
    void show(const SettingDescription &description);

    const ControlIndex &m_controls;
    EncoderSettings &m_settings;
    QStringList m_missing;
    bool m_showing = false;
};

} // namespace sonwick
