#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace sonwick {

// Which settings page builds the encoder command line.
enum class SettingsMode { Simple, Expert };

// Choices: the enumerators carry the names of the option controls, in the
// order of the description table's option list.
enum class CLParamsChoice { rbCLEncoding, rbCLDecoding };
enum class TargetChoice { rbSimpleBitrate, rbSimpleQuality };
enum class SettingsTypeChoice { rbLamePresets, rbLameCustom, rbFreeBitstream };
enum class BitrateTypeChoice { rbVbr, rbAbr, rbCbr };
enum class ChannelModeChoice { rbStereo, rbJointStereo, rbForced, rbDualChannels, rbMono, rbChannelModeAuto };
enum class RGModeChoice { rbRGFast, rbRGAccurate, rbRGDisable, rbRGAuto };
enum class FiltersChoice { rbFiltersDefault, rbFiltersDisable, rbFiltersCustom };

// An edit box with an up-down beside it: the text as typed, and the last
// number that was valid within the up-down's bounds.
struct NumberValue
{
    QString text;
    int number = 0;

    friend bool operator==(const NumberValue &, const NumberValue &) = default;
};

// Index of a list with no selected item (a settings file may name an index
// outside the list).
inline constexpr int NoSelection = -1;

// Every encoder setting, one field per settings control, named after it.
// Initialised to the values the window shows on first start.
struct EncoderSettings
{
    // General
    SettingsMode Mode = SettingsMode::Simple;
    CLParamsChoice CLParams = CLParamsChoice::rbCLEncoding;

    // Simple page
    TargetChoice Target = TargetChoice::rbSimpleQuality;
    int cbSimpleAlgorithm = 1;
    int tbSimpleBitrate = 192;
    bool chSimpleCbr = false;
    int tbSimpleQuality = 8;
    int cbSimpleVbrAlgorithm = 1;
    bool chSimpleMono = false;

    // Expert page, Basic
    SettingsTypeChoice SettingsType = SettingsTypeChoice::rbLamePresets;
    int cbPresets = 1;
    NumberValue udFreeBitstream{QStringLiteral("192"), 192};
    BitrateTypeChoice BitrateType = BitrateTypeChoice::rbVbr;
    bool chVbrQuality = true;
    int cbVbrQuality = 2;
    bool chVbrMinMax = false;
    int cbVbrMinBitrate = 5;
    int cbVbrMaxBitrate = 1;
    bool chEnforceMinBitrate = false;
    NumberValue udAbrBitrate{QStringLiteral("192"), 192};
    int cbCbrBitrate = 3;
    ChannelModeChoice ChannelMode = ChannelModeChoice::rbChannelModeAuto;
    int cbAlgorithmQuality = 2;
    int cbVbrTag = 0;
    int cbVbrAlgorithm = 1;

    // Expert page, Advanced
    bool chDisableBitR = false;
    bool chISO = false;
    bool chDeEmphasis = false;
    int cbDeEmphasis = 0;
    RGModeChoice RGMode = RGModeChoice::rbRGAuto;
    bool chCrc = false;
    bool chCopyright = false;
    bool chOriginal = true;
    bool chScale = false;
    QString edScale;
    bool chScaleL = false;
    QString edScaleL;
    bool chScaleR = false;
    QString edScaleR;
    bool chRaw = false;
    int cbInputFrequency = 1;
    int cbInputBitwidth = 2;
    bool chDownmix = false;
    FiltersChoice Filters = FiltersChoice::rbFiltersDefault;
    bool chLFilter = false;
    QString edLFilter;
    bool chLFilterWidth = false;
    QString edLFilterWidth;
    bool chHFilter = false;
    QString edHFilter;
    bool chHFilterWidth = false;
    QString edHFilterWidth;
    bool chOutputFrequency = false;
    int cbOutputFrequency = 1;
    bool chAthDisable = false;
    bool chAthShort = false;
    bool chAthOnly = false;
    bool chAthType = false;
    int cbAthType = 2;
    bool chAthLower = false;
    NumberValue udAthLower{QStringLiteral("0"), 0};
    bool chAthAAType = false;
    int cbAthAAType = 0;
    bool chAthAASensitivity = false;
    NumberValue udAthAASensitivity{QStringLiteral("0"), 0};
    int cbPriority = 5;
    bool chDisableMmx = false;
    bool chDisable3dnow = false;
    bool chDisableSse = false;
    bool chDisableWavHeader = false;
    bool chSwapBytes = false;
    bool chSubstep = false;
    int cbSubstep = 0;
    bool chPsyNoShort = false;
    bool chPsyUseShort = false;
    bool chPsyOnlyShort = false;
    bool chTonality = false;
    QString edTonality = QStringLiteral("8.8717");
    bool chDisableTemporal = false;
    bool chMSCriterion = false;
    bool chMSTuning = false;
    QString edMSTuning;
    bool chInterChannel = false;
    QString edInterChannel;
    bool chNsBass = false;
    QString edNsBass;
    bool chNsAlto = false;
    QString edNsAlto;
    bool chNsTreble = false;
    QString edNsTreble;
    bool chNsSfb21 = false;
    QString edNsSfb21;
    bool chShortBlockThreshold = false;
    QString edShortBlockThresholdX;
    QString edShortBlockThresholdY;
    bool chExpX = false;
    QString edExpXN;
    QString edExpXM;
    bool chExpY = false;
    bool chExpZ = false;
    QString edExpZN;
    QString edUserParams;
    bool chUseOnlyUserParams = false;

    friend bool operator==(const EncoderSettings &, const EncoderSettings &) = default;
};

// ---------------------------------------------------------------------------
// The description table: every setting described once. Defaults, the restore
// command, loading, saving and the window's binding all walk it.

enum class SettingKind {
    Check,  // bool
    Choice, // QString: objectName of the selected option
    List,   // int: index of the selected item, NoSelection when none
    Text,   // QString
    Number, // int: the up-down's number; the edit box is textControl (QString)
    Slider, // int: position, clamped to the bounds
};

struct SettingDescription
{
    QString name; // objectName of the control (for a choice: the choice's name)
    SettingKind kind = SettingKind::Check;
    QStringList options; // Choice: objectNames of its option controls
    QString textControl; // Number: objectName of its edit box ("edAbrBitrate" for "udAbrBitrate")
    int minimum = 0;     // Number, Slider
    int maximum = 0;
    QStringList items;            // List: the built-in item texts
    bool translatedItems = false; // List: item texts come from the language file
    QVariant firstStart;
    QVariant restored; // invalid: the restore command leaves the setting as it is

    // Settings file
    QString section;
    QString key;              // as written
    QString readKey;          // as read (same entry; keys match without regard to case)
    QStringList writtenWords; // Choice: the word written for each option
    QStringList readLetters;  // Choice: first letter (upper case) selecting each option; empty for none
    QString readFallback;     // Choice: the option any other value selects
    QString readWholeValue;   // Choice: an upper-case value that selects readWholeOption
    QString readWholeOption;
    QVariant whenMissing; // invalid: a missing key leaves the setting as it is

    std::function<QVariant(const EncoderSettings &)> get;
    std::function<void(EncoderSettings &, const QVariant &)> set; // raw set, no click rule
    NumberValue EncoderSettings::*numberField = nullptr;          // Number: the pair's field
};

// All settings in the order their keys are written to a settings file.
const QList<SettingDescription> &SettingDescriptions();

// The description of a setting, found by its name or by any of its control
// names (an option of a choice, the edit box of a number); nullptr when unknown.
const SettingDescription *FindSetting(const QString &name);

// Every control objectName the table names: checks, lists, texts, sliders,
// up-downs with their edit boxes, and each option of a choice. The options of
// `Mode` ("Simple", "Expert") are pages, not controls, and are left out.
QStringList SettingControlNames();

// Value by name. For a setting name: as SettingKind says. For an option:
// bool (selected). For the edit box of a number: its text (QString).
// Invalid QVariant for an unknown name.
QVariant SettingValue(const EncoderSettings &settings, const QString &name);

// Sets a value by name without running click rules. An option set to true
// selects it (false is ignored: an option is cleared by selecting another).
// A number's edit box takes any text; a whole number within the bounds also
// becomes the number. A number or slider value is clamped; a list index
// outside its items becomes NoSelection. Returns false for an unknown name or
// a value of the wrong type.
bool SetSettingValue(EncoderSettings &settings, const QString &name, const QVariant &value);

// Sets a value as a user's click would: the click rules run when a check
// changes state or an option becomes selected. Returns false as SetSettingValue.
bool ApplySettingAsClick(EncoderSettings &settings, const QString &name, const QVariant &value);

// Built-in item texts of a list (empty for other names).
QStringList SettingItems(const QString &name);

// Text of the selected item of a list; empty when nothing is selected.
QString ListText(const EncoderSettings &settings, const QString &name);

// The record as the window shows it on first start.
EncoderSettings FirstStartSettings();

// ---------------------------------------------------------------------------
// Restoring the defaults.

// Restore command, after the user said Yes: gives every setting its restored
// value (as clicks) and switches to Simple mode. The caller applies the
// control rules afterwards.
void RestoreDefaultLameSettings(EncoderSettings &settings);

// ---------------------------------------------------------------------------
// What the installed encoder accepts.

// The switches the encoder's version lacks. An encoder whose version could
// not be read (version empty) is taken to accept every switch.
struct EncoderCapabilities
{
    QString version;             // as LAME reports it ("3.100")
    QStringList missingSwitches; // "--cwlimit"

    bool lacks(const QString &option) const { return missingSwitches.contains(option); }
    friend bool operator==(const EncoderCapabilities &, const EncoderCapabilities &) = default;
};

// The capabilities of a LAME version ("3.100", "3.97"), from the table of
// switches that known versions lack; empty or unknown: every switch.
EncoderCapabilities CapabilitiesOfLameVersion(const QString &version);

// The controls that set a switch ("--cwlimit": chTonality, edTonality).
QStringList ControlsOfSwitch(const QString &option);

// Every control whose switch some known LAME version lacks.
QStringList VersionDependentControls();

// Why a control is disabled: "not supported by LAME 3.100"; empty when the
// encoder accepts the control's switch.
QString UnsupportedControlNote(const EncoderCapabilities &capabilities, const QString &control);

// The switches without those the encoder lacks (each with its value).
QStringList WithoutMissingSwitches(const QStringList &switches, const EncoderCapabilities &capabilities);

// The switches that the settings ask for but the encoder lacks (they are
// left out of its command line).
QStringList RequestedMissingSwitches(const EncoderSettings &settings,
                                     const EncoderCapabilities &capabilities);
// The error-log message for them ("" when there are none).
QString MissingSwitchesMessage(const QStringList &switches, const EncoderCapabilities &capabilities);

// ---------------------------------------------------------------------------
// Command lines.

// The encoder's switches for a record, each option group's built by its
// own small function, one argument each; the user's own parameters are kept
// as typed (they are split once, when the encoder is started).
struct EncoderSwitches
{
    QStringList switches;
    QString userParams;
    // The one-line form: the switches and the user's text joined by blanks.
    QString text() const;
    // The encoder's arguments: the switches, then the user's text split once
    // as typed (blanks, double quotes). A file placeholder typed there is
    // left out: the files are always the last two arguments.
    QStringList arguments() const;
};
// A switch that the encoder lacks is left out of the encoding switches.
EncoderSwitches EncodingSwitches(const EncoderSettings &settings,
                                 const EncoderCapabilities &capabilities = {});
EncoderSwitches DecodingSwitches(const EncoderSettings &settings);

// The one-line forms the preview, the script and the engine take.
// Parameters for encoding; ends with "<input_file> <output_file>" unless
// batch. A switch that the encoder lacks is left out.
QString GetEncodingParams(const EncoderSettings &settings, bool batch,
                          const EncoderCapabilities &capabilities = {});
// Parameters for decoding; always ends with "<input_file> <output_file>".
QString GetDecodingParams(const EncoderSettings &settings);
// The niceness the encoder runs at for the chosen LAME priority (idle 19,
// low 10, normal 0, high -5, highest -10); nullopt for "LAME default".
std::optional<int> EncoderNiceness(const EncoderSettings &settings);
// Text of the command-line preview: what runs, that is "nice -n N " when the
// priority changes the niceness, the executable path, a blank, and the
// encoding or decoding parameters as CLParams chooses.
QString CommandLinePreviewText(const EncoderSettings &settings, const QString &lamePath, bool batch = false,
                               const EncoderCapabilities &capabilities = {});

// An unmatched double quote in the user's switches: the message shown at
// the box, empty when the quotes match. A run refuses to start with one.
QString UserParamsError(const QString &userParams);

// Whether a bitrate is one of the 14 MPEG-1 Layer III bitrates.
bool IsStandardBitrate(int kbps);
// Value labels of the Simple page.
QString SimpleBitrateValueText(const EncoderSettings &settings);
QString SimpleQualityValueText(const EncoderSettings &settings);

// ---------------------------------------------------------------------------
// Settings files.

// Writes every key of the four sections into the file, keeping whatever else
// it holds, in one atomic step. On failure the old file stays as it was,
// false is returned and *error says why.
bool SaveLameSettings(const EncoderSettings &settings, const QString &path, QString *error = nullptr);

// Reads a settings file into the record, each value applied as a click would
// apply it. A missing file reads
// as empty. A file that exists but cannot be read changes nothing and
// returns false. The caller applies the control rules afterwards.
bool LoadLameSettings(EncoderSettings &settings, const QString &path, QString *error = nullptr);
// The same over text already read.
void LoadLameSettingsFromText(EncoderSettings &settings, const QString &text);

// ---------------------------------------------------------------------------
// Click rules: change the record as the window's click handlers do.

// sender: "rbLamePresets", "rbLameCustom" or "rbFreeBitstream"; others are ignored.
void rbLameCustomClick(EncoderSettings &settings, const QString &sender);
// sender: "chVbrQuality" or "chVbrMinMax"; keeps at least one of them on.
void chVbrQualityClick(EncoderSettings &settings, const QString &sender);
void chPsyUseShortClick(EncoderSettings &settings);
void chPsyOnlyShortClick(EncoderSettings &settings);

// ---------------------------------------------------------------------------
// Control rules.

// The few window states outside the record that the rules read.
struct ControlRuleInputs
{
    bool rbUseBelow = false; // output folder: "use below" chosen
    bool chAddId3Tag = false;
    bool chAutoNumbering = false;
    // Controls whose switch the encoder lacks are disabled.
    EncoderCapabilities capabilities;
    // Enabled states before this application, for controls the rules may keep
    // as they are (chEnforceMinBitrate); a missing name counts as enabled.
    QHash<QString, bool> previousEnabled;
};

// Enabled state of every control the rules name, by objectName (actions such
// as "actEnterFileName" included).
QHash<QString, bool> InitControls(const EncoderSettings &settings, const ControlRuleInputs &inputs);

} // namespace sonwick
