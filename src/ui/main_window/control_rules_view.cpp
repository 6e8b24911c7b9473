/*
 * Shows what a settings record means for the main window through widgets reached by name or held
 * as page references. apply runs the control rules (InitControls) to get an enabled state per
 * name, marks switches the encoder lacks, then refreshes the Simple page's labels, the preview and
 * both scale boxes. All four references are kept for the view's whole life, so the index, actions
 * and pages must outlive it.
 */
#include "ui/main_window/control_rules_view.h"

#include "ui/controls/tick_slider.h"
#include "ui/main_window/main_actions.h"
#include "ui/pages/expert_page.h"
#include "ui/pages/scale_seam.h"
#include "ui/pages/simple_page.h"
#include "ui/support/control_index.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>

namespace sonwick {

ControlRulesView::ControlRulesView(const ControlIndex &controls, const MainActions &actions,
                                   const SimplePage &simple, const ExpertPage &expert)
    : m_controls(controls), m_actions(actions), m_simple(simple), m_expert(expert)
{
}

void ControlRulesView::apply(const EncoderSettings &settings, ControlRuleInputs inputs,
                             const QString &lameExe)
{
    // The current enabled state of this box goes in as its previous state. The index must contain
    // it, because the lookup is used without a check.
    const QString keptAsItIs = QStringLiteral("chEnforceMinBitrate");
    inputs.previousEnabled.insert(keptAsItIs, m_controls.find<QWidget>(keptAsItIs)->isEnabled());
    applyEnabledStates(InitControls(settings, inputs));
    showUnsupportedSwitches(inputs.capabilities);
    refreshSimpleValues(settings);
    showPreview(settings, lameExe, inputs.capabilities);
    // Exactly one scale box is refreshed as active; with Target rbSimpleBitrate, pbox gets true
    // and pboxq gets false.
    const bool bitrateTarget = settings.Target == TargetChoice::rbSimpleBitrate;
    refreshScaleBox(m_simple.pbox, bitrateTarget);
    refreshScaleBox(m_simple.pboxq, !bitrateTarget);
}

void ControlRulesView::applyEnabledStates(const QHash<QString, bool> &states)
{
    for (auto it = states.cbegin(); it != states.cend(); ++it) {
        // An action of the same name takes precedence over a widget; names that match neither are
        // skipped.
        if (QAction *command = m_actions.byName(it.key()))
            command->setEnabled(it.value());
        else if (auto *widget = m_controls.find<QWidget>(it.key()))
            widget->setEnabled(it.value());
    }
}

// The controls of switches the encoder lacks say why they are disabled ("not
// supported by LAME 3.100") until the encoder accepts them.
void ControlRulesView::showUnsupportedSwitches(const EncoderCapabilities &capabilities)
{
    for (const QString &name : VersionDependentControls()) {
        auto *control = m_controls.find<QWidget>(name);
        if (!control)
            continue;
        // The property records whether the current tooltip is this note. A control that had a note
        // and now gets an empty one is cleared, while one that never had a note keeps its own
        // tooltip.
        const QString note = UnsupportedControlNote(capabilities, name);
        // Only this note is taken away again; a box's own note stays.
        if (!note.isEmpty() || control->property("unsupportedNote").toBool())
            control->setToolTip(note);
        control->setProperty("unsupportedNote", !note.isEmpty());
    }
}

// The value labels beside the Simple sliders, and the bitrate slider's marks.
void ControlRulesView::refreshSimpleValues(const EncoderSettings &settings)
{
    m_simple.lblSimpleBitrateValue->setText(SimpleBitrateValueText(settings));
    m_simple.lblSimpleQualityValue->setText(SimpleQualityValueText(settings));
    // The bitrate slider's marks are set again on every refresh.
    m_simple.tbSimpleBitrate->setTickValues(simpleBitrateTicks());
}

void ControlRulesView::showPreview(const EncoderSettings &settings, const QString &lameExe,
                                   const EncoderCapabilities &capabilities)
{
    m_expert.meCommandLine->setPlainText(CommandLinePreviewText(settings, lameExe, false, capabilities));
}

} // namespace sonwick
