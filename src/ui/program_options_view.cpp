/*
 * Ties the In/Out and Options pages to the program's settings. A TOutputOptionsBinder keeps the
 * output controls and m_output in step, while the encoder path and shortcut boxes report back
 * through signals; restoreDefaults resets output, path, count and shortcuts together.
 */
#include "ui/program_options_view.h"

#include "frame/program_settings.h"
#include "ui/output_options_binder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

#include <algorithm>

namespace sonwick {

ProgramOptionsView::ProgramOptionsView(const InOutPage &inOut, const OptionsPage &options, QCheckBox *chClose,
                                       QObject *parent)
    : QObject(parent), m_options(options)
{
    m_binder = new TOutputOptionsBinder({inOut.rbOutIn, inOut.rbUseBelow, inOut.edOutDir, inOut.chDeleteInput,
                                         inOut.chRemoveFromList, inOut.chOverwrite, chClose},
                                        m_output, this);
    connect(options.edLameExe, &QLineEdit::textChanged, this, [this](const QString &text) {
        // A path is passed on only when it names an existing file, so a half-typed path raises no
        // signal.
        if (QFileInfo(text).isFile())
            emit lameExeChosen(text);
    });
    // One connection per box; each lambda keeps which box it is, so one signal serves both.
    for (const bool desktop : {true, false}) {
        connect(options.shortcutBox(desktop), &QCheckBox::clicked, this,
                [this, desktop](bool checked) { emit shortcutChecked(desktop, checked); });
    }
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
    // Out-of-range counts are clamped to the list, so for example -3 selects item 0, one per core.
    m_options.cbSimultaneousEncodings->setCurrentIndex(std::clamp(encodings, 0, MaxSimultaneousEncodings));
}

void ProgramOptionsView::showLameExe(const QString &path)
{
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
