/*
 * Turns the program's parameters into a TCmdLineRec and, outside batch mode, into a list of input
 * paths. ParseParams walks the parameters once, matching switches without regard to case and
 * writing a marker over each switch and value it takes. It then drops the markers and blank
 * entries, so only names are left. In batch mode the last two names are the input and output
 * files. Otherwise each name is made absolute against currentFolder, and ".lst" files are expanded
 * through FileListModel::ReadFileList, with refused lists collected as messages.
 */
#include "frame/command_line.h"

#include "filelist/file_list_model.h"

#include <QFileInfo>

namespace sonwick {

namespace {

// Written over every parameter the parser has consumed.
const QString kConsumed = QStringLiteral("TO_DELETE");

bool hasFolderPart(const QString &name)
{
    return name.contains(QLatin1Char('/'));
}

void removeConsumedAndBlank(QStringList &entries)
{
    // The loop runs backwards so that removeAt does not shift entries that are still to be
    // checked.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        if (entries[i] == kConsumed || entries[i].trimmed().isEmpty())
            entries.removeAt(i);
    }
}

} // namespace

bool HasParam(const QStringList &params, const QString &switchText)
{
    const QString wanted = switchText.toUpper();
    for (const QString &param : params) {
        if (param.toUpper() == wanted)
            return true;
    }
    return false;
}

bool IsBatchCommandLine(const QStringList &params)
{
    return HasParam(params, QStringLiteral("-b")) || HasParam(params, QStringLiteral("-batch"));
}

bool IsValueSwitch(const QString &param)
{
    static const QStringList valueSwitches = {
        QStringLiteral("-PRESET"),    QStringLiteral("-PF"),          QStringLiteral("-PRESET-FILE"),
        QStringLiteral("-LP"),        QStringLiteral("-LAME-PARAMS"), QStringLiteral("-LAME-PARAMETERS"),
        QStringLiteral("-REPLAYGAIN")};
    return valueSwitches.contains(param.toUpper());
}

std::optional<ReplayGainMode> ReplayGainModeNamed(const QString &value)
{
    // Only "track" and "album" are accepted, after trimming and lower-casing; "album" asks for
    // track and album gain.
    const QString name = value.trimmed().toLower();
    if (name == QLatin1String("track"))
        return ReplayGainMode::Track;
    if (name == QLatin1String("album"))
        return ReplayGainMode::TrackAndAlbum;
    return std::nullopt;
}

QString BatchUsageError(const QStringList &params)
{
    // Every -replaygain is checked and the first problem is returned. For example, "-replaygain
    // Album" yields the album error, and "-replaygain" as the last parameter yields "needs track".
    for (qsizetype i = 0; i < params.size(); ++i) {
        if (params[i].toUpper() != QLatin1String("-REPLAYGAIN"))
            continue;
        if (i + 1 >= params.size())
            return QStringLiteral("%1 needs track").arg(params[i]);
        const std::optional<ReplayGainMode> mode = ReplayGainModeNamed(params[i + 1]);
        if (mode == ReplayGainMode::TrackAndAlbum)
            return QStringLiteral("%1 album cannot be used with -b, which encodes one file: use %1 track")
                .arg(params[i]);
        if (!mode)
            return QStringLiteral("%1 needs track, not \"%2\"").arg(params[i], params[i + 1]);
    }
    return QString();
}

QString CompletePresetFileName(const QString &name, const QString &presetsFolder)
{
    QString completed = name;
    // Only the name after the last slash is searched for a dot. So "mine" becomes
    // "<presetsFolder>/mine.ini", while "sets/x.cfg" is kept as given.
    const QString fileName = completed.mid(completed.lastIndexOf(QLatin1Char('/')) + 1);
    if (!fileName.contains(QLatin1Char('.')))
        completed += QStringLiteral(".ini");
    if (!hasFolderPart(completed))
        completed = QDir(presetsFolder).filePath(completed);
    return completed;
}

ParsedCommandLine ParseParams(const QStringList &params, const QString &presetsFolder,
                              const std::function<void(const QString &)> &loadLameSettings,
                              const QString &currentFolder)
{
    ParsedCommandLine result;
    TCmdLineRec &rec = result.cmdLine;
    if (params.isEmpty())
        return result;

    rec.bBatchMode = IsBatchCommandLine(params);

    QStringList entries = params;
    bool skip = false;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (skip) {
            skip = false;
            continue;
        }
        const QString upper = entries[i].toUpper();
        // A switch given as the last parameter has no value and falls back to its default below.
        const bool hasValue = i + 1 < entries.size();
        // A switch's value is the next parameter whatever it is, so it is
        // consumed here and skipped by the walk.
        const auto takeValue = [&]() {
            const QString value = entries[i + 1];
            entries[i + 1] = kConsumed;
            skip = true;
            return value;
        };
        if (upper == QLatin1String("-B") || upper == QLatin1String("-BATCH")) {
            entries[i] = kConsumed;
        } else if (upper == QLatin1String("-O") || upper == QLatin1String("-OVERWRITE")) {
            rec.bOverwrite = true;
            entries[i] = kConsumed;
        } else if (upper == QLatin1String("-PRESET")) {
            entries[i] = kConsumed;
            rec.bPreset = true;
            rec.PresetName = hasValue ? takeValue() : QStringLiteral("standard");
        } else if (upper == QLatin1String("-PF") || upper == QLatin1String("-PRESET-FILE")) {
            entries[i] = kConsumed;
            rec.bPresetFile = true;
            if (hasValue) {
                rec.PresetFileName = CompletePresetFileName(takeValue(), presetsFolder);
                // The settings are loaded only when the completed name is an existing regular file
                // and a callback was passed.
                if (QFileInfo(rec.PresetFileName).isFile() && loadLameSettings)
                    loadLameSettings(rec.PresetFileName);
            } else {
                rec.PresetFileName.clear();
            }
        } else if (upper == QLatin1String("-LP") || upper == QLatin1String("-LAME-PARAMS") ||
                   upper == QLatin1String("-LAME-PARAMETERS")) {
            entries[i] = kConsumed;
            rec.bLameParams = true;
            rec.LameParams = hasValue ? takeValue() : QString();
        } else if (upper == QLatin1String("-REPLAYGAIN")) {
            // BatchUsageError refuses anything but "track" before a batch run.
            entries[i] = kConsumed;
            // The value is consumed even when it is not a valid mode; only "track" sets
            // bTrackGain.
            rec.bTrackGain = hasValue && ReplayGainModeNamed(takeValue()) == ReplayGainMode::Track;
        }
    }
    removeConsumedAndBlank(entries);

    if (rec.bBatchMode) {
        // With three names "a b c", FileIn is "b" and FileOut is "c", and "a" is dropped. With one
        // name only FileIn is set.
        if (entries.size() >= 2) {
            rec.FileIn = entries[entries.size() - 2];
            rec.FileOut = entries.back();
            rec.bFileOut = true;
        } else if (entries.size() == 1) {
            rec.FileIn = entries.front();
        }
        return result;
    }

    const QDir current(currentFolder);
    for (const QString &entry : std::as_const(entries)) {
        // For example, "../x.wav" with the current folder "/home/u" becomes "/home/x.wav".
        const QString expanded = QDir::cleanPath(current.absoluteFilePath(entry));
        if (QFileInfo(expanded).suffix().toUpper() == QLatin1String("LST")) {
            try {
                result.pending += FileListModel::ReadFileList(expanded);
            } catch (const FileListRefusedError &error) {
                // This handler must come before the FileOpenError one: FileListRefusedError
                // derives from FileOpenError, so the base handler would otherwise take refused
                // lists silently.
                result.refusedLists << error.message();
            } catch (const FileOpenError &) {
                // An unreadable list is skipped without a message.
            }
        } else {
            result.pending << expanded;
        }
    }
    return result;
}

} // namespace sonwick
