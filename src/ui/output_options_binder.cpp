/*
 * Keeps an OutputOptions record in step with its radio buttons, check boxes and output-folder box.
 * Each option description that has a flag is matched to its control through that member pointer.
 * Toggles and edits call readControls, which copies every control into the record. showOptions
 * pushes the record into the controls and sets m_showing meanwhile, so the signals this raises do
 * not overwrite the record halfway through.
 */
#include "ui/output_options_binder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace sonwick {

TOutputOptionsBinder::TOutputOptionsBinder(const OutputOptionsControls &controls, OutputOptions &options,
                                           QObject *parent)
    : QObject(parent), m_controls(controls), m_options(options)
{
    for (const OutputOptionDescription &d : OutputOptionDescriptions()) {
        if (d.flag)
            connect(button(d.flag), &QAbstractButton::toggled, this, &TOutputOptionsBinder::readControls);
    }
    connect(m_controls.edOutDir, &QLineEdit::textChanged, this, &TOutputOptionsBinder::readControls);
    // Reading once here makes the record match the controls' initial states before any signal
    // fires.
    readControls();
}

// Compares the member pointer against a fixed table of six pairs and returns the matching control;
// a flag not in the table gives nullptr.
QAbstractButton *TOutputOptionsBinder::button(bool OutputOptions::*flag) const
{
    const std::pair<bool OutputOptions::*, QAbstractButton *> buttons[] = {
        {&OutputOptions::rbOutIn, m_controls.rbOutIn},
        {&OutputOptions::rbUseBelow, m_controls.rbUseBelow},
        {&OutputOptions::chDeleteInput, m_controls.chDeleteInput},
        {&OutputOptions::chRemoveFromList, m_controls.chRemoveFromList},
        {&OutputOptions::chOverwrite, m_controls.chOverwrite},
        {&OutputOptions::chClose, m_controls.chClose},
    };
    for (const auto &[field, control] : buttons) {
        if (field == flag)
            return control;
    }
    return nullptr;
}

void TOutputOptionsBinder::readControls()
{
    // Signals raised while showOptions is setting the controls are ignored, so a half-shown record
    // is never read back.
    if (m_showing)
        return;
    for (const OutputOptionDescription &d : OutputOptionDescriptions()) {
        if (d.flag)
            m_options.*d.flag = button(d.flag)->isChecked();
    }
    m_options.OutDir = m_controls.edOutDir->text();
}

void TOutputOptionsBinder::showOptions()
{
    m_showing = true;
    for (const OutputOptionDescription &d : OutputOptionDescriptions()) {
        if (!d.flag)
            continue;
        // The two folder options may both be cleared (a hand-edited settings
        // file); exclusivity is off for a moment so a cleared one stays so.
        QAbstractButton *control = button(d.flag);
        const bool exclusive = control->autoExclusive();
        control->setAutoExclusive(false);
        control->setChecked(m_options.*d.flag);
        control->setAutoExclusive(exclusive);
    }
    m_controls.edOutDir->setText(m_options.OutDir);
    m_showing = false;
    // Checking one folder option clears the other; the record follows.
    readControls();
}

} // namespace sonwick
