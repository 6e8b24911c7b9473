/*
 * Holds the encoder path and checks the settings loaded from a file against the encoder's version
 * once the background probe knows it. checkLoadedSettings marks a check as pending and tries it at
 * once. The probe's versionKnown signal tries it again, so the check runs at most once for each
 * load, whichever comes first.
 */
#include "ui/main_window/encoder_choice.h"

#include "ui/main_window/command_guard.h"
#include "ui/main_window/services.h"

namespace sonwick {

EncoderChoice::EncoderChoice(const EncoderSettings &settings, const CommandGuard &guard, QObject *parent)
    : QObject(parent), m_settings(settings), m_guard(guard)
{
    connect(&m_probe, &EncoderVersionProbe::versionKnown, this, [this] {
        emit versionKnown();
        noteMissingSwitches();
    });
}

EncoderCapabilities EncoderChoice::capabilities()
{
    return CapabilitiesOfLameVersion(m_probe.version(m_path));
}

void EncoderChoice::checkLoadedSettings()
{
    m_notePending = true;
    noteMissingSwitches();
}

void EncoderChoice::noteMissingSwitches()
{
    bool known = false;
    const QString version = m_probe.version(m_path, &known);
    // If the version is not known yet, the flag stays set so the check is left for the
    // versionKnown signal.
    if (!m_notePending || !known)
        return;
    m_notePending = false;
    const EncoderCapabilities capabilities = CapabilitiesOfLameVersion(version);
    const QString note =
        MissingSwitchesMessage(RequestedMissingSwitches(m_settings, capabilities), capabilities);
    if (!note.isEmpty())
        m_guard.errors().addError(note, QStringLiteral("Main"), QStringLiteral("LoadLameSettings"));
}

} // namespace sonwick
