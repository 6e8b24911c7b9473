/*
 * Keeps the output options record and its buttons and two line edits in step, in both directions.
 * The constructor connects each flagged option's button and the folder box to readControls, which
 * copies every control into the record and emits changed. The pattern box only emits changed while
 * it is typed in, and its text goes into the record in patternEditingFinished, after it parses.
 * showOptions writes the record onto the controls with m_showing set, so the signals that writing
 * raises do not copy half-updated controls back, and then reads the controls back once. The record
 * is held by reference and must outlive the binder.
 */
#include "ui/main_window/output_options_binder.h"

#include "library/output_name_pattern.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace sonwick {

TOutputOptionsBinder::TOutputOptionsBinder(const OutputOptionsControls &controls, OutputOptions &options,
                                           QObject *parent)
    : QObject(parent), m_controls(controls), m_options(options)
{
    // Only descriptions with a flag have a button; others, such as the folder and pattern texts,
    // are wired one by one below.
    for (const OutputOptionDescription &d : OutputOptionDescriptions()) {
        if (d.flag)
            connect(button(d.flag), &QAbstractButton::toggled, this, &TOutputOptionsBinder::readControls);
    }
    connect(m_controls.edOutDir, &QLineEdit::textChanged, this, &TOutputOptionsBinder::readControls);
    connect(m_controls.edOutNamePattern, &QLineEdit::textChanged, this, &TOutputOptionsBinder::changed);
    connect(m_controls.edOutNamePattern, &QLineEdit::editingFinished, this,
            &TOutputOptionsBinder::patternEditingFinished);
    // The record starts from what the controls show, so any values it held before are overwritten
    // here.
    readControls();
}

// Linear lookup from a record member to its control. A flag missing from the table gives nullptr,
// which readControls and showOptions dereference, so every flagged description needs an entry
// here.
QAbstractButton *TOutputOptionsBinder::button(bool OutputOptions::*flag) const
{
    const std::pair<bool OutputOptions::*, QAbstractButton *> buttons[] = {
        {&OutputOptions::rbOutIn, m_controls.rbOutIn},
        {&OutputOptions::rbUseBelow, m_controls.rbUseBelow},
        {&OutputOptions::chKeepFolderStructure, m_controls.chKeepFolderStructure},
        {&OutputOptions::chSkipConverted, m_controls.chSkipConverted},
        {&OutputOptions::chCopyPictures, m_controls.chCopyPictures},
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
    // While showOptions is writing, each setChecked or setText would land here with the controls
    // only partly updated.
    if (m_showing)
        return;
    for (const OutputOptionDescription &d : OutputOptionDescriptions()) {
        if (d.flag)
            m_options.*d.flag = button(d.flag)->isChecked();
    }
    m_options.OutDir = m_controls.edOutDir->text();
    emit changed();
}

void TOutputOptionsBinder::patternEditingFinished()
{
    if (m_showing)
        return;
    const QString typed = m_controls.edOutNamePattern->text();
    PatternError error;
    if (OutputNamePattern::parse(typed, &error)) {
        // A blank pattern, such as "   ", is stored as an empty string rather than as the spaces
        // typed.
        m_options.OutNamePattern = typed.trimmed().isEmpty() ? QString() : typed;
        emit changed();
        return;
    }
    // Runs would keep the pattern in use: the box shows it again.
    m_showing = true;
    // The typed text is replaced by the record's pattern; editing continues from the pattern that
    // runs would use.
    m_controls.edOutNamePattern->setText(m_options.OutNamePattern);
    m_showing = false;
    // The preview follows the restored text before the refusal message is sent, so the message is
    // what stays shown.
    emit changed();
    emit patternRefused(error.message());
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
        // With exclusivity on, unchecking the checked folder option is ignored, so a record with
        // both cleared could not be shown.
        control->setChecked(m_options.*d.flag);
        control->setAutoExclusive(exclusive);
    }
    m_controls.edOutDir->setText(m_options.OutDir);
    m_controls.edOutNamePattern->setText(m_options.OutNamePattern);
    m_showing = false;
    // Checking one folder option clears the other; the record follows.
    readControls();
}

} // namespace sonwick
