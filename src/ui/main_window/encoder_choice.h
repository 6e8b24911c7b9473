#pragma once

#include "jobs/encoder_version_probe.h"
#include "settings/encoder_settings.h"

#include <QObject>
#include <QString>

namespace sonwick {

class CommandGuard;

// The encoder the main window runs: its path, and what it accepts as far as
// its version is known yet (asking it runs in the background; until then
// every switch is accepted). Settings loaded from a file that ask for a
// switch the encoder lacks are told once, in the error log, as soon as the
// version is known.
class EncoderChoice : public QObject
{
    Q_OBJECT

public:
    EncoderChoice(const EncoderSettings &settings, const CommandGuard &guard, QObject *parent = nullptr);

    QString path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    EncoderCapabilities capabilities();
    // The settings were just loaded from a file: check them against the
    // encoder now or once its version is known.
    void checkLoadedSettings();

signals:
    void versionKnown();

private:
    void noteMissingSwitches();

    const EncoderSettings &m_settings;
    const CommandGuard &m_guard;
    QString m_path;
    EncoderVersionProbe m_probe;
    bool m_notePending = false; // loaded settings not yet checked against the encoder
};

} // namespace sonwick
