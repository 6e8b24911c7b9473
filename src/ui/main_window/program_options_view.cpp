/*
 * Puts the program's own options on the In/Out and Options pages. The constructor gathers the
 * output controls, the bottom bar's close box included, and hands them with m_output to a binder
 * it owns as QObject parent, forwarding the binder's two signals as its own. The encoder box is
 * checked on each edit and again when editing finishes, and the shortcut boxes forward clicks with
 * which box was clicked. setOutput and restoreDefaults replace m_output and then call showOptions
 * so the controls follow the record.
 */
#include "ui/main_window/program_options_view.h"

#include "frame/program_settings.h"
#include "jobs/console_runner.h"
#include "localization/string_catalogue.h"
#include "ui/main_window/output_options_binder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace sonwick {

ProgramOptionsView::ProgramOptionsView(const InOutPage &inOut, const OptionsPage &options, QCheckBox *chClose,
                                       std::function<QString()> lameExeInUse, QObject *parent)
    : QObject(parent), m_options(options), m_lameExeInUse(std::move(lameExeInUse))
{
    OutputOptionsControls controls;
    controls.rbOutIn = inOut.rbOutIn;
    controls.rbUseBelow = inOut.rbUseBelow;
    controls.edOutDir = inOut.edOutDir;
    controls.chKeepFolderStructure = inOut.chKeepFolderStructure;
    controls.edOutNamePattern = inOut.edOutNamePattern;
    controls.chSkipConverted = inOut.chSkipConverted;
    controls.chCopyPictures = inOut.chCopyPictures;
    controls.chDeleteInput = inOut.chDeleteInput;
    controls.chRemoveFromList = inOut.chRemoveFromList;
    controls.chOverwrite = inOut.chOverwrite;
    controls.chClose = chClose;
    // The binder keeps a reference to m_output, and its constructor at once fills m_output from
    // the controls' current state.
    m_binder = new TOutputOptionsBinder(controls, m_output, this);
    connect(m_binder, &TOutputOptionsBinder::changed, this, &ProgramOptionsView::outputChanged);
    connect(m_binder, &TOutputOptionsBinder::patternRefused, this, &ProgramOptionsView::patternRefused);
    connect(options.edLameExe, &QLineEdit::textChanged, this, &ProgramOptionsView::lameExeEdited);
    connect(options.edLameExe, &QLineEdit::editingFinished, this,
            &ProgramOptionsView::lameExeEditingFinished);
    // clicked rather than toggled, so restoreDefaults's setChecked calls do not report shortcut
    // changes.
    for (const bool desktop : {true, false}) {
        connect(options.shortcutBox(desktop), &QCheckBox::clicked, this,
                [this, desktop](bool checked) { emit shortcutChecked(desktop, checked); });
    }
}

// ResolveProgram's result is not used; only whether it throws ConsoleRunnerError decides the
// answer, and any other exception passes through.
bool ProgramOptionsView::namesProgram(const QString &path)
{
    try {
        ResolveProgram(path);
        return true;
    } catch (const ConsoleRunnerError &) {
        return false;
    }
}

void ProgramOptionsView::lameExeEdited(const QString &text)
{
    // Half-typed paths are normal while typing: only a finished one is refused.
    if (!namesProgram(text))
        return;
    // A refusal message left over from an earlier finished edit is cleared as soon as the text
    // names a program.
    showOptionsState(m_options.lblLameExeState, QString());
    emit lameExeChosen(text);
}

void ProgramOptionsView::lameExeEditingFinished()
{
    const QString typed = m_options.edLameExe->text();
    // A path that names a program was already sent by lameExeEdited on its last change.
    if (namesProgram(typed))
        return;
    // Runs would keep the encoder in use: the box says so instead of showing
    // a path that is not used.
    const QString inUse = m_lameExeInUse ? m_lameExeInUse() : QString();
    // setText runs lameExeEdited, which may clear the state label; the refusal message is
    // therefore set after it so that it stays.
    m_options.edLameExe->setText(inUse);
    showOptionsState(
        m_options.lblLameExeState,
        CatalogueFormatArgs(QStringLiteral("OPTIONS"), QStringLiteral("LameExeRefused"), {typed, inUse}));
}

void ProgramOptionsView::setOutput(const OutputOptions &options)
{
    m_output = options;
    m_binder->showOptions();
}

int ProgramOptionsView::simultaneousEncodings() const
{
    return m_options.cbSimultaneousEncodings->currentIndex();
}

void ProgramOptionsView::setSimultaneousEncodings(int encodings)
{
    // A negative count becomes 0 (one per core) and one above MaxSimultaneousFiles becomes
    // MaxSimultaneousFiles; the index is the count itself.
    m_options.cbSimultaneousEncodings->setCurrentIndex(std::clamp(encodings, 0, MaxSimultaneousFiles));
}

void ProgramOptionsView::showLameExe(const QString &path)
{
    // setText runs lameExeEdited, so a shown path that names a program is also sent as
    // lameExeChosen.
    m_options.edLameExe->setText(path);
}

void ProgramOptionsView::restoreDefaults()
{
    RestoreDefaultOutputOptions(m_output);
    m_binder->showOptions();
    showLameExe(DefaultLameExe());
    setSimultaneousEncodings(1);
    for (const bool desktop : {true, false})
        m_options.shortcutBox(desktop)->setChecked(false);
}

} // namespace sonwick
