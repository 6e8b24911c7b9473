#pragma once

#include "frame/output_options.h"
#include "ui/pages/in_out_page.h"
#include "ui/pages/options_page.h"

#include <QObject>

#include <functional>

class QCheckBox;

namespace sonwick {

class TOutputOptionsBinder;

// The program's own options as the In/Out and Options pages and the bottom
// bar show them: the output options (a record its controls are bound to),
// the encoder path's box, how many files are encoded at once and the
// desktop-shortcut switches.
class ProgramOptionsView : public QObject
{
    Q_OBJECT

public:
    // lameExeInUse gives the encoder path the window runs, which a refused
    // path leaves in place.
    ProgramOptionsView(const InOutPage &inOut, const OptionsPage &options, QCheckBox *chClose,
                       std::function<QString()> lameExeInUse, QObject *parent);

    const OutputOptions &output() const { return m_output; }
    // Shows new output options (program settings read at start).
    void setOutput(const OutputOptions &options);
    // As the Options page shows it: 0 for one per processor core, else 1 to
    // MaxSimultaneousFiles.
    int simultaneousEncodings() const;
    void setSimultaneousEncodings(int encodings);
    // The encoder path as stored, shown in the Options page's box.
    void showLameExe(const QString &path);
    // The defaults of "Default settings...": output options, the encoder
    // path, one file at a time and no shortcuts.
    void restoreDefaults();

    // Whether path names a program that can be started: an executable file
    // (an ELF binary or a script), or a bare name found on PATH.
    static bool namesProgram(const QString &path);

signals:
    // A path typed or shown in the encoder box that names a program.
    void lameExeChosen(const QString &path);
    void shortcutChecked(bool desktop, bool checked);
    // An output option changed, or the name pattern box shows another text.
    void outputChanged();
    // A typed name pattern was refused; message says why.
    void patternRefused(const QString &message);

private:
    void lameExeEdited(const QString &text);
    void lameExeEditingFinished();

    OptionsPage m_options;
    std::function<QString()> m_lameExeInUse;
    OutputOptions m_output;
    TOutputOptionsBinder *m_binder = nullptr;
};

} // namespace sonwick
