/*
 * Answers which LAME switches an installed encoder lacks and what follows from that. A single
 * table lists each switch with the first version that lacks it, the number of values that follow
 * it on a command line, and the controls that set it. Every function here reads that table.
 * CapabilitiesOfLameVersion turns a version string into the list of missing switches. The other
 * functions use that list to find controls to disable, strip switches from an argument list, and
 * report which requested switches were left out.
 */
#include "settings/encoder_settings.h"

#include "localization/string_catalogue.h"

#include <QProcess>
#include <QVersionNumber>

namespace sonwick {

namespace {

using namespace Qt::StringLiterals;

// Switches that LAME versions lack, from the first version without them.
// --cwlimit: LAME 3.100 ends with "unrecognized option" (measured). The
// Windows-only --priority is never passed at all.
struct MissingSwitch
{
    QString option;
    // WithoutMissingSwitches removes this many items after the switch along with it.
    int values; // the arguments that follow the switch
    // Every version at or above this one lacks the switch.
    QVersionNumber since;
    QStringList controls;
};

const QList<MissingSwitch> &missingSwitchTable()
{
    // Built once, on the first call, and shared by every function below.
    static const QList<MissingSwitch> table = {
        {u"--cwlimit"_s, 1, QVersionNumber(3, 100), {u"chTonality"_s, u"edTonality"_s}},
    };
    return table;
}

// A LAME version as a comparable number: "3.100" is 3.100, "3.99.5" 3.99.5.
QVersionNumber versionNumber(const QString &version)
{
    return QVersionNumber::fromString(version);
}

qsizetype countOf(const QStringList &words, const QString &word)
{
    return std::count(words.begin(), words.end(), word);
}

} // namespace

EncoderCapabilities CapabilitiesOfLameVersion(const QString &version)
{
    EncoderCapabilities capabilities;
    capabilities.version = version;
    const QVersionNumber number = versionNumber(version);
    // A string that does not parse as a version (empty or not numeric) gives no missing switches,
    // so every switch counts as accepted.
    if (number.isNull())
        return capabilities;
    for (const MissingSwitch &entry : missingSwitchTable()) {
        // Compares segment by segment: "3.100" gives 3.100 >= 3.100, so --cwlimit is missing;
        // "3.99.5" is below it (99 < 100) and keeps it.
        if (number >= entry.since)
            capabilities.missingSwitches << entry.option;
    }
    return capabilities;
}

QStringList ControlsOfSwitch(const QString &option)
{
    for (const MissingSwitch &entry : missingSwitchTable()) {
        if (entry.option == option)
            return entry.controls;
    }
    return {};
}

QStringList VersionDependentControls()
{
    QStringList controls;
    for (const MissingSwitch &entry : missingSwitchTable())
        controls << entry.controls;
    return controls;
}

QString UnsupportedControlNote(const EncoderCapabilities &capabilities, const QString &control)
{
    for (const QString &option : capabilities.missingSwitches) {
        if (ControlsOfSwitch(option).contains(control))
            return u"not supported by LAME %1"_s.arg(capabilities.version);
    }
    return {};
}

QStringList WithoutMissingSwitches(const QStringList &switches, const EncoderCapabilities &capabilities)
{
    QStringList kept = switches;
    for (const MissingSwitch &entry : missingSwitchTable()) {
        if (!capabilities.lacks(entry.option))
            continue;
        // Each hit removes the switch and up to `values` following items, clamped at the list end.
        // The search resumes at the same index, where the later items have shifted. Example:
        // {"--cwlimit", "8.8", "-h"} with one value becomes {"-h"}.
        for (qsizetype at = kept.indexOf(entry.option); at >= 0; at = kept.indexOf(entry.option, at))
            kept.remove(at, qMin<qsizetype>(1 + entry.values, kept.size() - at));
    }
    return kept;
}

QStringList RequestedMissingSwitches(const EncoderSettings &settings, const EncoderCapabilities &capabilities)
{
    // With nothing missing, both command lines below would be equal, so the comparison is skipped.
    if (capabilities.missingSwitches.isEmpty())
        return {};
    // What the settings would pass to an encoder that accepts everything,
    // against what this one gets: the difference was left out.
    const QStringList full = QProcess::splitCommand(GetEncodingParams(settings, true));
    const QStringList passed = QProcess::splitCommand(GetEncodingParams(settings, true, capabilities));
    QStringList requested;
    for (const QString &option : capabilities.missingSwitches) {
        // Comparing counts rather than presence reports a switch whenever some occurrence was
        // removed, even if another copy remains in the passed line.
        if (countOf(full, option) > countOf(passed, option))
            requested << option;
    }
    return requested;
}

QString MissingSwitchesMessage(const QStringList &switches, const EncoderCapabilities &capabilities)
{
    // An empty list gives an empty message, which callers can test for "none".
    if (switches.isEmpty())
        return {};
    return RunMessageFormatArgs(RunMessage::SwitchesLeftOut, {switches.join(u", "_s), capabilities.version});
}

} // namespace sonwick
