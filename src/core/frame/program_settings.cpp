#include "frame/program_settings.h"

#include "platform/checked_save.h"
#include "platform/profile_file.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace sonwick {

namespace {

const QString kMain = QStringLiteral("MAIN");

std::optional<int> readOptionalInteger(const ProfileFile &file, const QString &key)
{
    const auto text = file.value(kMain, key);
    if (!text)
        return std::nullopt;
    return parseProfileInteger(*text);
}

// The stored number of simultaneous encodings: a number above the list's
// last entry means its last entry; a negative or unreadable one, or none, 1.
int readSimultaneousEncodings(const ProfileFile &file)
{
    const int stored = readOptionalInteger(file, QStringLiteral("cbSimultaneousEncodings")).value_or(1);
    return stored < 0 ? 1 : std::min(stored, MaxSimultaneousFiles);
}

// The stored ReplayGain choice, its list's index; a missing, unreadable or
// unknown one is off.
ReplayGainMode readReplayGainMode(const ProfileFile &file)
{
    switch (readOptionalInteger(file, QStringLiteral("cbReplayGain")).value_or(0)) {
    case 1:
        return ReplayGainMode::Track;
    case 2:
        return ReplayGainMode::TrackAndAlbum;
    default:
        return ReplayGainMode::Off;
    }
}

bool isExistingFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Keeps an edge inside the screen: before its near side becomes that side,
// and an edge beyond the far side less 40 pixels puts the window flush with
// that side.
int clampedEdge(int edge, int screenStart, int screenExtent, int windowExtent)
{
    if (edge < screenStart)
        return screenStart;
    if (edge > screenStart + screenExtent - 40)
        return screenStart + screenExtent - windowExtent;
    return edge;
}

// The screen a window belongs on: the one it covers most, else the first
// (the primary screen), where a window of a screen that is gone comes back.
QRect screenOf(const QRect &window, const QList<QRect> &screens)
{
    QRect best = screens.first();
    qint64 bestArea = 0;
    for (const QRect &screen : screens) {
        const QRect common = screen.intersected(window);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best;
}

} // namespace

bool ProgramSettings::isExpertMode() const
{
    return !Mode.isEmpty() && Mode.front().toUpper() == QLatin1Char('E');
}

ProgramSettings LoadInfoFromIni(const FolderLayout &layout, const QString &currentLameExe)
{
    const ProfileFile file(layout.settingsFile);
    ProgramSettings settings;
    settings.fileExisted = file.existed();

    // Kept relative to the data folders where it lies inside one; older files hold full paths.
    const QString langFile = layout.resolveDataPath(file.readString(kMain, QStringLiteral("LangFile")));
    settings.LangFile = isExistingFile(langFile) ? langFile : QString();
    settings.Mode = file.readString(kMain, QStringLiteral("Mode"), QStringLiteral("S"));
    settings.Maximized = file.readBool(kMain, QStringLiteral("Maximized"), false);
    settings.Width = readOptionalInteger(file, QStringLiteral("Width"));
    settings.Height = readOptionalInteger(file, QStringLiteral("Height"));
    settings.Left = readOptionalInteger(file, QStringLiteral("Left"));
    settings.Top = readOptionalInteger(file, QStringLiteral("Top"));
    settings.output() = ReadOutputOptions(file);
    settings.LoadLastLameSettings = file.readBool(kMain, QStringLiteral("LoadLastLameSettings"), true);

    // Only the name of the stored help file counts, looked up in the help folder.
    settings.HelpFile = layout.defaultHelpFile;
    const QString helpName = QFileInfo(file.readString(kMain, QStringLiteral("HelpFile"))).fileName();
    if (!helpName.isEmpty()) {
        const QString candidate = QDir(layout.helpFolder).filePath(helpName);
        if (QFileInfo::exists(candidate))
            settings.HelpFile = candidate;
    }
    // The stored encoder path wins even when the file is gone, so that the
    // failure shows when the encoder is started.
    settings.LameExe = file.readString(kMain, QStringLiteral("LameExe"), currentLameExe);

    settings.bAutoCloseProgressWindow =
        file.readBool(kMain, QStringLiteral("bAutoCloseProgressWindow"), true);
    settings.bSaveErrorLog = file.readBool(kMain, QStringLiteral("bSaveErrorLog"), true);
    settings.bMultipleInstances = file.readBool(kMain, QStringLiteral("bMultipleInstances"), false);
    settings.cbSimultaneousEncodings = readSimultaneousEncodings(file);
    settings.cbReplayGain = readReplayGainMode(file);
    return settings;
}

bool ReadMultipleInstances(const QString &settingsFile)
{
    const ProfileFile file(settingsFile);
    return file.existed() && file.readBool(kMain, QStringLiteral("bMultipleInstances"), false);
}

void SaveInfoToIni(const FolderLayout &layout, const ProgramSettings &settings)
{
    const QString &settingsFile = layout.settingsFile;
    ProfileFile file(settingsFile);
    if (isExistingFile(settings.LameExe))
        file.writeString(kMain, QStringLiteral("LameExe"), settings.LameExe);
    file.writeString(kMain, QStringLiteral("Mode"),
                     settings.isExpertMode() ? QStringLiteral("Expert") : QStringLiteral("Simple"));
    file.writeBool(kMain, QStringLiteral("Maximized"), settings.Maximized);
    if (!settings.Maximized) {
        const auto writeIfKnown = [&file](const QString &key, const std::optional<int> &value) {
            if (value)
                file.writeInteger(kMain, key, *value);
        };
        writeIfKnown(QStringLiteral("Left"), settings.Left);
        writeIfKnown(QStringLiteral("Top"), settings.Top);
        writeIfKnown(QStringLiteral("Width"), settings.Width);
        writeIfKnown(QStringLiteral("Height"), settings.Height);
    }
    WriteOutputOptions(file, settings.output());
    file.writeInteger(kMain, QStringLiteral("cbSimultaneousEncodings"), settings.cbSimultaneousEncodings);
    file.writeInteger(kMain, QStringLiteral("cbReplayGain"), static_cast<int>(settings.cbReplayGain));
    file.writeBool(kMain, QStringLiteral("LoadLastLameSettings"), true);
    if (isExistingFile(settings.LangFile))
        file.writeString(kMain, QStringLiteral("LangFile"), layout.storedDataPath(settings.LangFile));
    if (!file.save())
        throw SettingsWriteError(SaveResult{false, settingsFile, file.errorString()}.message());
}

QString LastLameSettingsToLoad(const ProgramSettings &settings, const FolderLayout &layout)
{
    return settings.LoadLastLameSettings && QFileInfo(layout.lastLameSettingsFile).isFile()
               ? layout.lastLameSettingsFile
               : QString();
}

QString DefaultLameExe()
{
    return QStringLiteral("lame");
}

QString LameExeBoxText(const QString &lameExe)
{
    return isExistingFile(lameExe) ? lameExe : QString();
}

WindowPlacement PlaceMainWindow(const ProgramSettings &settings, const QRect &current,
                                const QList<QRect> &screens)
{
    WindowPlacement placement;
    placement.geometry = current;
    if (!settings.fileExisted)
        placement.geometry.setSize(MainWindowMinimumSize);
    if (settings.Maximized) {
        placement.maximized = true;
        return placement;
    }
    QRect &geometry = placement.geometry;
    geometry.setSize(
        QSize(settings.Width.value_or(geometry.width()), settings.Height.value_or(geometry.height())));
    geometry.moveTopLeft(QPoint(settings.Left.value_or(0), settings.Top.value_or(geometry.top())));
    if (screens.isEmpty())
        return placement;
    // A size saved on a larger screen (or at another scale) shrinks to this one.
    const QRect screen = screenOf(geometry, screens);
    geometry.setSize(geometry.size().boundedTo(screen.size()));
    geometry.moveLeft(clampedEdge(geometry.left(), screen.left(), screen.width(), geometry.width()));
    geometry.moveTop(clampedEdge(geometry.top(), screen.top(), screen.height(), geometry.height()));
    return placement;
}

void RestoreDefaultProgramSettings(ProgramSettings &settings)
{
    RestoreDefaultOutputOptions(settings.output());
    settings.LameExe = DefaultLameExe();
    settings.cbSimultaneousEncodings = 1;
}

} // namespace sonwick
