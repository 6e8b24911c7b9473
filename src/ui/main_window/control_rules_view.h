#pragma once

#include "settings/encoder_settings.h"

namespace sonwick {

class ControlIndex;
struct ExpertPage;
struct MainActions;
struct SimplePage;

// Shows what the settings record means for the main window: the enabled
// state of every control the control rules name, why a switch the encoder
// lacks is disabled, the Simple page's value labels and scales, and the
// command-line preview.
class ControlRulesView
{
public:
    ControlRulesView(const ControlIndex &controls, const MainActions &actions, const SimplePage &simple,
                     const ExpertPage &expert);

    // Applies the rules; `inputs` holds the window's own switches.
    void apply(const EncoderSettings &settings, ControlRuleInputs inputs, const QString &lameExe);
    void refreshSimpleValues(const EncoderSettings &settings);
    void showPreview(const EncoderSettings &settings, const QString &lameExe,
                     const EncoderCapabilities &capabilities = {});

private:
    void applyEnabledStates(const QHash<QString, bool> &states);
    void showUnsupportedSwitches(const EncoderCapabilities &capabilities);

    const ControlIndex &m_controls;
    const MainActions &m_actions;
    const SimplePage &m_simple;
    const ExpertPage &m_expert;
};

} // namespace sonwick
