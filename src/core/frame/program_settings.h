#pragma once

#include "platform/message_error.h"
#include "platform/product.h"

#include "frame/folder_layout.h"
#include "frame/output_options.h"
#include "loudness/replay_gain.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <stdexcept>

namespace sonwick {

// The program's own options, section MAIN of the program settings file,
// with the output options among them. A plain value: the main
// window takes what it shows from it and gives it back before saving.
struct ProgramSettings : OutputOptions
{
    bool fileExisted = false;

    // An existing language file to open; empty when the stored one is missing.
    QString LangFile;
    // "S", "Simple", "Expert"...; only the first letter counts.
    QString Mode = QStringLiteral("S");
    bool Maximized = false;
    // Absent or unreadable keys have no value: the window keeps its own.
    std::optional<int> Width;
    std::optional<int> Height;
    std::optional<int> Left;
    std::optional<int> Top;
    bool LoadLastLameSettings = true;
    // Full paths of the help file and of the encoder.
    QString HelpFile;
    QString LameExe;
    bool bAutoCloseProgressWindow = true;
    bool bSaveErrorLog = true;
    bool bMultipleInstances = false;
    // Files encoded at once in an interactive run (the Options page's list):
    // 1 to MaxSimultaneousFiles, or 0 for one per processor core.
    int cbSimultaneousEncodings = 1;
    // Off unless chosen, so that settings files from before it change nothing.
    ReplayGainMode cbReplayGain = ReplayGainMode::Off;

    bool isExpertMode() const;
    OutputOptions &output() { return *this; }
    const OutputOptions &output() const { return *this; }
};

// A failed write of the settings file; what() is the UTF-8 message.
class SettingsWriteError : public MessageError
{
public:
    using MessageError::MessageError;
};

// Reads the settings file of the layout; a missing file or key gives the
// defaults. currentLameExe is the encoder path kept when LameExe is absent.
ProgramSettings LoadInfoFromIni(const FolderLayout &layout, const QString &currentLameExe);

// Only bMultipleInstances, as read before any window exists; false when the
// file does not exist.
bool ReadMultipleInstances(const QString &settingsFile);

// Writes the keys the program keeps (never HelpFile and the three switches)
// into the layout's settings file, updating them in place and keeping every
// other line. Maximized decides whether the geometry is written; LameExe and
// LangFile are written only when they name existing files, LangFile relative
// to the data folder it lies in. Throws SettingsWriteError when the file
// cannot be written.
void SaveInfoToIni(const FolderLayout &layout, const ProgramSettings &settings);

// The previous session's LAME settings file when it is to be reloaded, else empty.
QString LastLameSettingsToLoad(const ProgramSettings &settings, const FolderLayout &layout);

// The encoder after "Default settings...": the bare name, looked up on the
// search path when it runs.
QString DefaultLameExe();

// What the encoder-path box shows for an encoder path: the path when the
// file exists, else nothing.
QString LameExeBoxText(const QString &lameExe);

// Where the main window goes, from the stored keys, its current geometry and
// the screens.
struct WindowPlacement
{
    bool maximized = false;
    QRect geometry;
};
inline constexpr QSize MainWindowMinimumSize{474, 474};
// screens: the available area of every screen, the primary one first. The
// window lands on the screen it covers most (the primary one when it covers
// none), no larger than that screen and with its edges kept on it.
WindowPlacement PlaceMainWindow(const ProgramSettings &settings, const QRect &current,
                                const QList<QRect> &screens);

// Restores the default output options, encoder path and simultaneous
// encodings ("Default settings..." answered Yes). The encoder becomes the bare
// name "lame", looked up on PATH when it runs; one file is encoded at a time.
// Geometry, mode, output folder, language and the switches stay.
void RestoreDefaultProgramSettings(ProgramSettings &settings);

} // namespace sonwick
