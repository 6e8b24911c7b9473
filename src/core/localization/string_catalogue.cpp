/*
 * Describes every translatable text as a row: the window it belongs to, its language-file section
 * and key, its built-in English text, the control and the part of it the text goes to, an item or
 * column index, and how the text is read. The rows are copied into a list on the first call of
 * TextCatalogue, and the other functions scan that list in table order. Each reading passes a
 * row's section, key and built-in text to the lookups of lang.h, so a value in the open language
 * file wins over the built-in text. RunMessage values map to keys of section MAIN. The BuiltIn
 * functions return the English text without reading any language file.
 */
#include "localization/string_catalogue.h"

#include "localization/lang.h"
#include "platform/product.h"

#include <QStringList>

namespace sonwick {

namespace {

using W = CatalogueWindow;
using T = TextTarget;
using R = TextReading;

// A row as it is written in the table: only literals, plain character pointers and enumerators.
// buildCatalogue turns each row into a CatalogueEntry with QString members.
struct Row
{
    // CatalogueRows filters on this window; BuiltInCaption and BuiltInItems look only at rows of
    // Main.
    CatalogueWindow window;
    // Together with key, gives the place of the value in the language file; FindCatalogueEntry
    // matches both without regard to letter case.
    const char *section;
    // Several rows may share a key, such as Caption in each page's section. The section tells them
    // apart, except where the pair itself repeats, as MAIN/Close does for the errors window and
    // the messages.
    const char *key;
    // The English text used when no language file is open or its value is empty. A backslash
    // followed by n in it becomes a line break only for readings that go through GetLangString.
    const char *builtIn;
    // The name of the control that shows the text. It is empty for the stored texts, the window
    // title and the messages, which no control takes directly.
    const char *objectName;
    // Which part of the control gets the text, such as a caption, an action, a list column, a
    // combo item or a dialog filter.
    TextTarget target;
    // The column or item position, counted from 0, for ColumnTitle and Item rows; -1 in every
    // other row of the table.
    int index;
    // How CatalogueText reads the value: as it stands, with line breaks, with a leading blank, or
    // formatted with the product title. The three placeholder readings come back with their
    // placeholders still in place.
    TextReading reading;
};

// The main window's rows in the order LoadStrings applies them: a control's
// key is its name, letter case aside, unless the row says otherwise.
// clang-format off
const Row rows[] = {
        {W::Main, "MAIN", "OpenWith", "Open with Sonwick 1.0", "", T::StoredText, -1, R::ProductFormat},
        {W::Main, "MAIN", "actEncode", "Encode / Decode", "actEncode", T::Action, -1, R::AsItStands},
        {W::Main, "MAIN", "actMinimizeToTray", "Minimize to tray", "actMinimizeToTray", T::ActionHint, -1, R::LookedUp},
        {W::Main, "MAIN", "actExit", "Exit", "actExit", T::Action, -1, R::AsItStands},
        {W::Main, "MAIN", "actSaveBAT", "Save shell script...", "actSaveBat", T::Action, -1, R::AsItStands},
        {W::Main, "MAIN", "mnuFile", "File", "mnuFile", T::Caption, -1, R::AsItStands},
        {W::Main, "MAIN", "mnuFileList", "File list", "mnuFileList", T::Caption, -1, R::AsItStands},
        {W::Main, "MAIN", "mnuView", "View", "mnuView", T::Caption, -1, R::AsItStands},
        {W::Main, "MAIN", "mnuLang", "Language", "mnuLang", T::Caption, -1, R::AsItStands},
        {W::Main, "MAIN", "mnuLame", "LAME", "mnuLame", T::Caption, -1, R::AsItStands},
        {W::Main, "MAIN", "mnuHelp", "Help", "mnuHelp", T::Caption, -1, R::AsItStands},
        {W::Main, "MAIN", "actLoadPreset", "Load LAME settings...", "actLoadPreset", T::Action, -1, R::AsItStands},
        {W::Main, "MAIN", "actSavePreset", "Save LAME settings...", "actSavePreset", T::Action, -1, R::AsItStands},
        {W::Main, "MAIN", "CloseAfterEncoding", "Close after encoding/decoding", "chClose", T::Caption, -1, R::AsItStands},
        {W::Main, "MAIN", "mnuShowHideErrors", "Show / Hide errors", "actShowHideErrors", T::Action, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "lblInputFiles", "Input files :", "lblInputFiles", T::Caption, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "Caption", "Input / Output", "tsInOut", T::PageCaption, -1, R::LookedUp},
        {W::Main, "INPUT_OUTPUT", "lvNo", "No", "lvFiles", T::ColumnTitle, 0, R::LookedUp},
        {W::Main, "INPUT_OUTPUT", "lvType", "Type", "lvFiles", T::ColumnTitle, 1, R::LookedUp},
        {W::Main, "INPUT_OUTPUT", "lvFile", "File", "lvFiles", T::ColumnTitle, 2, R::LookedUp},
        {W::Main, "INPUT_OUTPUT", "lvState", "State", "lvFiles", T::ColumnTitle, 3, R::LookedUp},
        {W::Main, "INPUT_OUTPUT", "lvDir", "Directory", "lvFiles", T::ColumnTitle, 4, R::LookedUp},
        {W::Main, "INPUT_OUTPUT", "gbOutDir", "Output directory", "gbOutDir", T::Caption, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "rbOutIn", "Output directory = Input directory", "rbOutIn", T::Caption, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "rbUseBelow", "Use below :", "rbUseBelow", T::Caption, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "btnBrowseOutDir", "Browse...", "btnBrowseOutDir", T::Caption, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "chKeepFolderStructure", "Keep the folder structure", "chKeepFolderStructure", T::Caption, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "lblOutNamePattern", "Output names :", "lblOutNamePattern", T::Caption, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "lblOutputPreview", "Output file :", "lblOutputPreview", T::Caption, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "chSkipConverted", "Skip files that are already converted", "chSkipConverted", T::Caption, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "chCopyPictures", "Copy the folder's pictures (cover, folder, front)", "chCopyPictures", T::Caption, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "chDeleteInput", "Delete input files after encoding/decoding", "chDeleteInput", T::Caption, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "chOverwrite", "Overwrite existing files", "chOverwrite", T::Caption, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "chRemoveFromList", "Remove files from list after encoding/decoding", "chRemoveFromList", T::Caption, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "actAddFiles", "Add files to list...", "actAddFiles", T::Action, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "actAddFiles", "Add files to list...", "btnAddFiles", T::ButtonHint, -1, R::LookedUp},
        {W::Main, "INPUT_OUTPUT", "actAddFolder", "Add folder...", "actAddFolder", T::Action, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "actRemoveSelected", "Remove selected files from list", "actRemoveSelected", T::Action, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "actRemoveSelected", "Remove selected files from list", "btnRemoveSelected", T::ButtonHint, -1, R::LookedUp},
        {W::Main, "INPUT_OUTPUT", "actSelectAll", "Select all", "actSelectAll", T::Action, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "actInvertSelection", "Invert selection", "actInvertSelection", T::Action, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "actLoadFileList", "Load file list...", "actLoadFileList", T::Action, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "actSaveFileList", "Save file list...", "actSaveFileList", T::Action, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "actShowHideToolbar", "Show / hide toolbar", "actShowHideToolBar", T::Action, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "actSwitchToExpert", "Switch to Expert Mode", "actSetExpertMode", T::Action, -1, R::AsItStands},
        {W::Main, "INPUT_OUTPUT", "actSwitchToSimple", "Switch to Simple Mode", "actSetSimpleMode", T::Action, -1, R::AsItStands},
        {W::Main, "LAME_SIMPLE", "Caption", "LAME Settings", "tsSimple", T::PageCaption, -1, R::LookedUp},
        {W::Main, "LAME_SIMPLE", "gbSimpleTarget", "Target", "gbSimpleTarget", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_SIMPLE", "rbSimpleBitrate", "Bitrate", "rbSimpleBitrate", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_SIMPLE", "rbSimpleQuality", "Quality", "rbSimpleQuality", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_SIMPLE", "gbSimpleAlgorithm", "Encoding algorithm quality", "gbSimpleAlgorithm", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_SIMPLE", "cbSimpleAlgorithm0", "High  (slow)", "cbSimpleAlgorithm", T::Item, 0, R::LookedUp},
        {W::Main, "LAME_SIMPLE", "cbSimpleAlgorithm1", "Standard", "cbSimpleAlgorithm", T::Item, 1, R::LookedUp},
        {W::Main, "LAME_SIMPLE", "cbSimpleAlgorithm2", "Low  (fast)", "cbSimpleAlgorithm", T::Item, 2, R::LookedUp},
        {W::Main, "LAME_SIMPLE", "gbSimpleBitrate", "Bitrate", "gbSimpleBitrate", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_SIMPLE", "lblSimpleBitrate", "Bitrate :", "lblSimpleBitrate", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_SIMPLE", "chSimpleCBR", "Constant bitrate", "chSimpleCbr", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_SIMPLE", "gbSimpleQuality", "Quality", "gbSimpleQuality", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_SIMPLE", "lblSimpleQuality", "Quality :", "lblSimpleQuality", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_SIMPLE", "lblSimpleVBRAlgorithm", "VBR algorithm :", "lblSimpleVbrAlgorithm", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_SIMPLE", "cbSimpleVBRAlgorithm0", "Auto", "cbSimpleVbrAlgorithm", T::Item, 0, R::LookedUp},
        {W::Main, "LAME_SIMPLE", "cbSimpleVBRAlgorithm1", "New  (faster)", "cbSimpleVbrAlgorithm", T::Item, 1, R::LookedUp},
        {W::Main, "LAME_SIMPLE", "cbSimpleVBRAlgorithm2", "Old  (slower)", "cbSimpleVbrAlgorithm", T::Item, 2, R::LookedUp},
        {W::Main, "LAME_SIMPLE", "chSimpleMono", "Mono encoding", "chSimpleMono", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT", "Caption", "LAME Settings", "tsExpert", T::PageCaption, -1, R::LookedUp},
        {W::Main, "LAME_EXPERT", "lblCommandLine", "Command line :", "lblCommandLine", T::Caption, -1, R::LookedUpLeadingBlank},
        {W::Main, "LAME_EXPERT", "rbCLEncoding", "Encoding params", "rbCLEncoding", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT", "rbCLDecoding", "Decoding params", "rbCLDecoding", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "Caption", "Basic Settings", "tsLameBasic", T::PageCaption, -1, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "rbFreeBitstream", "Free bitstream :", "rbFreeBitstream", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "rbLamePresets", "LAME presets :", "rbLamePresets", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "rbLameCustom", "Custom settings :", "rbLameCustom", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "lblFBBitrate", "Bitrate :", "lblFBBitrate", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "lblPreset", "Preset :", "lblPreset", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "cbPresets0", "Medium (~160 kbps)", "cbPresets", T::Item, 0, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbPresets1", "Standard (~192 kbps)", "cbPresets", T::Item, 1, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbPresets2", "Extreme (~224 kbps)", "cbPresets", T::Item, 2, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbPresets3", "Insane (320 kbps)", "cbPresets", T::Item, 3, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "rbVBR", "VBR - variable bitrate", "rbVbr", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "rbABR", "ABR - average bitrate", "rbAbr", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "rbCBR", "CBR - constant bitrate", "rbCbr", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "chVBRQuality", "VBR quality :", "chVbrQuality", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "cbVBRQuality0", "0 - highest", "cbVbrQuality", T::Item, 0, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbVBRQuality1", "1", "cbVbrQuality", T::Item, 1, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbVBRQuality2", "2 - recomm.", "cbVbrQuality", T::Item, 2, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbVBRQuality3", "3", "cbVbrQuality", T::Item, 3, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbVBRQuality4", "4 - default", "cbVbrQuality", T::Item, 4, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbVBRQuality5", "5", "cbVbrQuality", T::Item, 5, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbVBRQuality6", "6", "cbVbrQuality", T::Item, 6, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbVBRQuality7", "7", "cbVbrQuality", T::Item, 7, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbVBRQuality8", "8", "cbVbrQuality", T::Item, 8, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbVBRQuality9", "9", "cbVbrQuality", T::Item, 9, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "chVBRMinMax", "Use Min / Max bitrate", "chVbrMinMax", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "lblVBRMin", "Min. bitrate :", "lblVBRMin", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "lblVBRMax", "Max. bitrate :", "lblVBRMax", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "chEnforceMinBitrate", "Enforce minimum bitrate", "chEnforceMinBitrate", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "lblABRBitrate", "Bitrate :", "lblABRBitrate", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "lblCBRBitrate", "Bitrate :", "lblCBRBitrate", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "gbChannelMode", "Channel mode", "gbChannelMode", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "rbStereo", "Stereo", "rbStereo", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "rbJointStereo", "Joint stereo", "rbJointStereo", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "rbForced", "Forced joint stereo", "rbForced", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "rbDualChannels", "Dual channels", "rbDualChannels", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "rbMono", "Mono", "rbMono", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "rbChannelModeAuto", "Auto", "rbChannelModeAuto", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "gbAlgorithmQuality", "Encoding algorithm quality", "gbAlgorithmQuality", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "cbAlgorithmQuality0", "0 - highest quality", "cbAlgorithmQuality", T::Item, 0, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbAlgorithmQuality1", "1", "cbAlgorithmQuality", T::Item, 1, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbAlgorithmQuality2", "2 - recommended", "cbAlgorithmQuality", T::Item, 2, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbAlgorithmQuality3", "3", "cbAlgorithmQuality", T::Item, 3, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbAlgorithmQuality4", "4", "cbAlgorithmQuality", T::Item, 4, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbAlgorithmQuality5", "5 - LAME default", "cbAlgorithmQuality", T::Item, 5, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbAlgorithmQuality6", "6", "cbAlgorithmQuality", T::Item, 6, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbAlgorithmQuality7", "7 - fast, OK quality", "cbAlgorithmQuality", T::Item, 7, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbAlgorithmQuality8", "8", "cbAlgorithmQuality", T::Item, 8, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbAlgorithmQuality9", "9 - poor quality", "cbAlgorithmQuality", T::Item, 9, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbAlgorithmQuality10", "Auto", "cbAlgorithmQuality", T::Item, 10, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "gbVBRParams", "VBR additional parameters", "gbVBRParams", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "lblVBRTag", "VBR Info Tag :", "lblVBRTag", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "lblVBRAlgorithm", "VBR algorithm :", "lblVBRAlgorithm", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_BASIC", "cbVBRTag0", "Default", "cbVbrTag", T::Item, 0, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbVBRTag1", "Force writing", "cbVbrTag", T::Item, 1, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbVBRTag2", "Don't write", "cbVbrTag", T::Item, 2, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbVBRAlgorithm0", "Auto", "cbVbrAlgorithm", T::Item, 0, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbVBRAlgorithm1", "New  (faster)", "cbVbrAlgorithm", T::Item, 1, R::LookedUp},
        {W::Main, "LAME_EXPERT_BASIC", "cbVBRAlgorithm2", "Old  (slower)", "cbVbrAlgorithm", T::Item, 2, R::LookedUp},
        {W::Main, "LAME_EXPERT_ADVANCED", "Caption", "Advanced Settings", "tsLameAdvanced", T::PageCaption, -1, R::LookedUp},
        {W::Main, "LAME_EXPERT_ADVANCED", "lblUserParams", " Additional LAME parameters :", "lblUserParams", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chUseOnlyUserParams", "Use ONLY parameters below :", "chUseOnlyUserParams", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "gbBitstream", "Bitstream", "gbBitstream", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chDisableBitR", "Disable the bit reservoir", "chDisableBitR", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chISO", "Enforce ISO bitstream", "chISO", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chDeEmphasis", "De-emphasis", "chDeEmphasis", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "cbDeEmphasis0", "n = none", "cbDeEmphasis", T::Item, 0, R::LookedUp},
        {W::Main, "LAME_EXPERT_ADVANCED", "cbDeEmphasis1", "5 = 0/15 microseconds", "cbDeEmphasis", T::Item, 1, R::LookedUp},
        {W::Main, "LAME_EXPERT_ADVANCED", "cbDeEmphasis2", "c = citt j.17", "cbDeEmphasis", T::Item, 2, R::LookedUp},
        {W::Main, "LAME_EXPERT_ADVANCED", "gbReplayGain", "ReplayGain", "gbReplayGain", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "rbRGFast", "Fast (LAME default)", "rbRGFast", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "rbRGAccurate", "Accurate", "rbRGAccurate", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "rbRGDisable", "Disable", "rbRGDisable", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "rbRGAuto", "Auto", "rbRGAuto", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "gbMP3Header", "MP3 Header", "gbMp3Header", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chCRC", "CRC protection", "chCrc", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chCopyright", "Copyright", "chCopyright", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chOriginal", "Original", "chOriginal", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "gbScaling", "Scaling", "gbScaling", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chScale", "Scale input by :", "chScale", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chScaleL", "Scale L channel by :", "chScaleL", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chScaleR", "Scale R channel by :", "chScaleR", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "lblScaling1", "n > 1: increase volume", "lblScaling1", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "lblScaling2", "n = 1: no effect", "lblScaling2", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "lblScaling3", "n < 1: reduce volume", "lblScaling3", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "gbRawPCM", "Raw PCM", "gbRawPcm", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chRaw", "Input file is a raw PCM", "chRaw", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "lblInputFrequency", "Input sampling frequency :", "lblInputFrequency", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "lblInputBitWidth", "Input bit width :", "lblInputBitWidth", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chDownmix", "Downmix to mono", "chDownmix", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "gbFilters", "Filters", "gbFilters", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "rbFiltersDefault", "LAME default", "rbFiltersDefault", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "rbFiltersDisable", "Disable all filters (keep all freq.)", "rbFiltersDisable", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "rbFiltersCustom", "Use custom filters :", "rbFiltersCustom", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chLFilter", "Lowpass filter :", "chLFilter", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chLFilterWidth", "L. filter width :", "chLFilterWidth", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chHFilter", "Highpass filter :", "chHFilter", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chHFilterWidth", "H. filter width :", "chHFilterWidth", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chOutputFrequency", "Output sampling frequency :", "chOutputFrequency", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "gbLAMEPriority", "LAME priority", "gbLAMEPriority", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "cbPriority0", "0 - Idle", "cbPriority", T::Item, 0, R::LookedUp},
        {W::Main, "LAME_EXPERT_ADVANCED", "cbPriority1", "1 - Low", "cbPriority", T::Item, 1, R::LookedUp},
        {W::Main, "LAME_EXPERT_ADVANCED", "cbPriority2", "2 - Normal", "cbPriority", T::Item, 2, R::LookedUp},
        {W::Main, "LAME_EXPERT_ADVANCED", "cbPriority3", "3 - High", "cbPriority", T::Item, 3, R::LookedUp},
        {W::Main, "LAME_EXPERT_ADVANCED", "cbPriority4", "4 - Highest", "cbPriority", T::Item, 4, R::LookedUp},
        {W::Main, "LAME_EXPERT_ADVANCED", "cbPriority5", "LAME default", "cbPriority", T::Item, 5, R::LookedUp},
        {W::Main, "LAME_EXPERT_ADVANCED", "gbAssemblyOptimizations", "Assembly optimizations", "gbAssemblyOptimizations", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chDisableMMX", "Disable optimizations for MMX", "chDisableMmx", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chDisable3DNow", "Disable optimizations for 3DNow", "chDisable3dnow", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chDisableSSE", "Disable optimizations for SSE", "chDisableSse", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "gbOther", "Other options", "gbOther", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chDisableWAVHeader", "Disable writing WAV header", "chDisableWavHeader", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "lblDisableWAVHeader", "(when decoding to WAV)", "lblDisableWAVHeader", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chSwapBytes", "Swap bytes in input file (and output", "chSwapBytes", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "lblSwapBytes", "file when decoding to WAV)", "lblSwapBytes", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chSubstep", "Pseudo substep noise shaping", "chSubstep", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "lblSubstep", "method type :", "lblSubstep", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "gbExperimental", "Experimental switches", "gbExperimental", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chExpX", "X (selects between different noise", "chExpX", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "lblExpX1", "measurements, n for long block,", "lblExpX1", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "lblExpX2", "m for short. if m is omitted, m = n)", "lblExpX2", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chExpY", "Y (ignore noise in sfb21, like in CBR)", "chExpY", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chExpZ", "Z (currently no effects)", "chExpZ", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "gbATH", "ATH (Absolute Threshold of Hearing)", "gbATH", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chATHDisable", "Disable ATH", "chAthDisable", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chATHShort", "ATH only for short blocks", "chAthShort", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chATHOnly", "Only use ATH", "chAthOnly", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chATHType", "ATH type :", "chAthType", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chATHLower", "Lowers ATH by :", "chAthLower", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chATHAAType", "ATH auto adjustment type :", "chAthAAType", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chATHAASensitivity", "ATH auto adj. sensitivity :", "chAthAASensitivity", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "cbAthAAType0", "0 - none", "cbAthAAType", T::Item, 0, R::LookedUp},
        {W::Main, "LAME_EXPERT_ADVANCED", "cbAthAAType1", "1", "cbAthAAType", T::Item, 1, R::LookedUp},
        {W::Main, "LAME_EXPERT_ADVANCED", "cbAthAAType2", "2", "cbAthAAType", T::Item, 2, R::LookedUp},
        {W::Main, "LAME_EXPERT_ADVANCED", "cbAthAAType3", "3", "cbAthAAType", T::Item, 3, R::LookedUp},
        {W::Main, "LAME_EXPERT_ADVANCED", "gbPSY", "PSY related", "gbPSY", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chPSYNoShort", "Do not use short blocks", "chPsyNoShort", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chPSYUseShort", "Use short blocks when appropriate (LAME default)", "chPsyUseShort", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chPSYOnlyShort", "Use only short blocks", "chPsyOnlyShort", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chTonality", "Compute tonality up to", "chTonality", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chDisableTemporal", "Disable temporal masking effect", "chDisableTemporal", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chMSCriterion", "M/S switching criterion", "chMSCriterion", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chMSTuning", "M/S switching tuning", "chMSTuning", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "lblMSTuning", "(effective 0-3.5)", "lblMSTuning", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chInterChannel", "Inter-channel masking ratio :", "chInterChannel", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chNsBass", "ns-bass :", "chNsBass", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chNsAlto", "ns-alto :", "chNsAlto", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chNsTreble", "ns-treble :", "chNsTreble", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chNsSfb21", "ns-sfb21 :", "chNsSfb21", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "chShortBlockThreshold", "Short block switching threshold", "chShortBlockThreshold", T::Caption, -1, R::AsItStands},
        {W::Main, "LAME_EXPERT_ADVANCED", "lblShortBlockThreshold", "x for L/R/M channel, y for S channel", "lblShortBlockThreshold", T::Caption, -1, R::AsItStands},
        {W::Main, "ID3TAG", "Caption", "ID3v2 Tag", "tsTag", T::PageCaption, -1, R::LookedUp},
        {W::Main, "ID3TAG", "actEnterFileName", "<- FN", "actEnterFileName", T::Action, -1, R::AsItStands},
        {W::Main, "ID3TAG", "lblArtist", "Artist :", "lblArtist", T::Caption, -1, R::AsItStands},
        {W::Main, "ID3TAG", "lblAlbum", "Album :", "lblAlbum", T::Caption, -1, R::AsItStands},
        {W::Main, "ID3TAG", "lblTitle", "Title :", "lblTitle", T::Caption, -1, R::AsItStands},
        {W::Main, "ID3TAG", "lblSubtitle", "Subtitle/Opus :", "lblSubtitle", T::Caption, -1, R::AsItStands},
        {W::Main, "ID3TAG", "lblBand", "Band/Orchestra :", "lblBand", T::Caption, -1, R::AsItStands},
        {W::Main, "ID3TAG", "lblComposer", "Composer :", "lblComposer", T::Caption, -1, R::AsItStands},
        {W::Main, "ID3TAG", "lblConductor", "Conductor :", "lblConductor", T::Caption, -1, R::AsItStands},
        {W::Main, "ID3TAG", "chAutoNumbering", "Auto numbering", "chAutoNumbering", T::Caption, -1, R::AsItStands},
        {W::Main, "ID3TAG", "lblTrackNo", "Track number :", "lblTrackNo", T::Caption, -1, R::AsItStands},
        {W::Main, "ID3TAG", "lblPartOfSet", "Part of set :", "lblPartOfSet", T::Caption, -1, R::AsItStands},
        {W::Main, "ID3TAG", "lblGenre", "Genre :", "lblGenre", T::Caption, -1, R::AsItStands},
        {W::Main, "ID3TAG", "lblLCat", "Larger category :", "lblLCat", T::Caption, -1, R::AsItStands},
        {W::Main, "ID3TAG", "lblYear", "Year :", "lblYear", T::Caption, -1, R::AsItStands},
        {W::Main, "ID3TAG", "lblComment", "Comment :", "lblComment", T::Caption, -1, R::AsItStands},
        {W::Main, "ID3TAG", "chAddID3Tag", "Add ID3v2 Tag", "chAddId3Tag", T::Caption, -1, R::AsItStands},
        {W::Main, "ID3TAG", "chAddEncoderInfo", "Add encoder info", "chAddEncoderInfo", T::Caption, -1, R::AsItStands},
        {W::Main, "ID3TAG", "lblReplayGain", "ReplayGain :", "lblReplayGain", T::Caption, -1, R::AsItStands},
        {W::Main, "ID3TAG", "cbReplayGain0", "off", "cbReplayGain", T::Item, 0, R::LookedUp},
        {W::Main, "ID3TAG", "cbReplayGain1", "track", "cbReplayGain", T::Item, 1, R::LookedUp},
        {W::Main, "ID3TAG", "cbReplayGain2", "track and album", "cbReplayGain", T::Item, 2, R::LookedUp},
        {W::Main, "OPTIONS", "Caption", "Options", "tsOptions", T::PageCaption, -1, R::LookedUp},
        {W::Main, "OPTIONS", "actSetAssoc", "Add \"Open with ...\" to context menu", "actSetAssoc", T::Action, -1, R::AsItStands},
        {W::Main, "OPTIONS", "actUnAssoc", "Remove \"Open with ...\" from context menu", "actUnAssoc", T::Action, -1, R::AsItStands},
        {W::Main, "OPTIONS", "chShortcut_Desktop", "Create shortcut on the Desktop", "chShortcut_Desktop", T::Caption, -1, R::AsItStands},
        {W::Main, "OPTIONS", "chShortcut_StartMenu", "Create shortcut in the applications menu", "chShortcut_StartMenu", T::Caption, -1, R::AsItStands},
        {W::Main, "OPTIONS", "gbSupportedFiles", "Supported files", "gbSupportedFiles", T::Caption, -1, R::AsItStands},
        {W::Main, "OPTIONS", "gbShortcuts", "Shortcuts", "gbShortcuts", T::Caption, -1, R::AsItStands},
        {W::Main, "OPTIONS", "actDeleteRegKeys", "Delete all stored entries created by program and exit", "actDeleteRegKeys", T::Action, -1, R::AsItStands},
        {W::Main, "OPTIONS", "gbLameExe", "LAME program", "gbLameExe", T::Caption, -1, R::AsItStands},
        {W::Main, "OPTIONS", "btnBrowseLameExe", "Browse...", "btnBrowseLameExe", T::Caption, -1, R::AsItStands},
        {W::Main, "OPTIONS", "lblSimultaneousEncodings", "Simultaneous encodings :", "lblSimultaneousEncodings", T::Caption, -1, R::AsItStands},
        // The list's other items are the numbers 1 to 16.
        {W::Main, "OPTIONS", "cbSimultaneousEncodings0", "Automatic (one per processor core)", "cbSimultaneousEncodings", T::Item, 0, R::LookedUp},
        {W::Main, "OPTIONS", "gbDefaultSettings", "Default settings", "gbDefaultSettings", T::Caption, -1, R::AsItStands},
        {W::Main, "OPTIONS", "actDefaultLAMESettings", "Default LAME Settings", "actDefaultLAMESettings", T::Action, -1, R::AsItStands},
        {W::Main, "OPTIONS", "actDefaultAppSettings", "Default settings...", "actDefaultSettings", T::Action, -1, R::AsItStands},
        {W::Main, "ABOUT", "Caption", "About", "tsAbout", T::PageCaption, -1, R::LookedUp},
        {W::Main, "ABOUT", "lblReleaseDate", "December 2026", "lblReleaseDate", T::Caption, -1, R::AsItStands},
        {W::Main, "ABOUT", "lblVersion", "Version 1.0", "lblVersion", T::Caption, -1, R::AsItStands},
        {W::Main, "ABOUT", "lblUses", "This program uses :", "lblUses", T::Caption, -1, R::AsItStands},
        {W::Main, "ABOUT", "lblUsesLame", "lame - MPEG layer III encoder", "lblUsesLame", T::Caption, -1, R::AsItStands},
        {W::Main, "ABOUT", "lblUsesID3", "id3lib library - ID3v1/ID3v2 tagging library", "lblUsesId3", T::Caption, -1, R::AsItStands},
        // File dialogs of the main window, applied last and only while a language file is open.
        {W::Main, "MAIN", "OpenDialogFilter0", "All audio files|*.wav;*.pcm;*.aif;*.aiff;*.raw;*.mp3;*.mp2;*.mp1;*.flac;*.ogg;*.oga;*.opus;*.m4a;*.m4b;*.wma;*.ape;*.wv;*.mpc;*.mp+;*.mpp;*.tta", "dlgOpen", T::OpenFilters, -1, R::LookedUp},
        {W::Main, "MAIN", "OpenDialogFilter1", "WAV, AIFF and raw PCM|*.wav;*.pcm;*.aif;*.aiff;*.raw", "dlgOpen", T::OpenFilters, -1, R::LookedUp},
        {W::Main, "MAIN", "OpenDialogFilter2", "MP3, MP2 and MP1 (decoded to WAV)|*.mp3;*.mp2;*.mp1", "dlgOpen", T::OpenFilters, -1, R::LookedUp},
        {W::Main, "MAIN", "OpenDialogFilter3", "FLAC, Ogg, Opus, M4A, WMA, APE, WavPack, Musepack, TTA|*.flac;*.ogg;*.oga;*.opus;*.m4a;*.m4b;*.wma;*.ape;*.wv;*.mpc;*.mp+;*.mpp;*.tta", "dlgOpen", T::OpenFilters, -1, R::LookedUp},
        {W::Main, "MAIN", "OpenDialogFL", "File list (*.LST)|*.lst", "dlgOpenFL", T::DialogFilter, -1, R::LookedUp},
        {W::Main, "MAIN", "SaveDialogFL", "File list (*.LST)|*.lst", "dlgSaveFL", T::DialogFilter, -1, R::LookedUp},
        {W::Main, "MAIN", "FLExt", "lst", "dlgSaveFL", T::DialogSuffix, -1, R::LookedUp},
        // The other file dialogs: LAME settings files (open and save share it) and the shell script.
        {W::Main, "MAIN", "PresetDialogFilter", "INI Files|*.ini", "dlgOpenPreset", T::DialogFilter, -1, R::LookedUp},
        {W::Main, "MAIN", "ScriptDialogFilter", "Shell scripts|*.sh", "dlgSaveBat", T::DialogFilter, -1, R::LookedUp},

        {W::Progress, "MAIN", "Abort", "Abort", "actAbort", T::Action, -1, R::LookedUp},
        {W::Progress, "MAIN", "AbortAfterCurrent", "Abort after current file", "actAbortA", T::Action, -1, R::LookedUp},
        {W::Progress, "MAIN", "lblFile", "File :", "lblFile", T::Caption, -1, R::LookedUp},
        {W::Progress, "MAIN", "lblTotal", "Total :", "lblTotal", T::Caption, -1, R::LookedUp},

        {W::Errors, "MAIN", "Errors", "Errors", "", T::WindowTitle, -1, R::LookedUp},
        {W::Errors, "MAIN", "ErrLine", "/////////////////////////////////////////////////", "", T::StoredText, -1, R::LookedUp},
        {W::Errors, "MAIN", "Module", "Module", "", T::StoredText, -1, R::LookedUp},
        {W::Errors, "MAIN", "Function", "Functions", "", T::StoredText, -1, R::LookedUp},
        {W::Errors, "MAIN", "Close", "Close", "actEsc", T::Action, -1, R::LookedUp},
        {W::Errors, "MAIN", "Clear", "Clear", "actClearErrors", T::Action, -1, R::LookedUp},
        {W::Errors, "MAIN", "Terminate", "Terminate application", "btnTerminate", T::Caption, -1, R::LookedUp},
        {W::Errors, "MAIN", "SaveErrorLog", "Save...", "btnSave", T::Caption, -1, R::LookedUp},
        {W::Errors, "MAIN", "ErrorLogDialogFilter", "LOG|*.log", "dlgSave", T::DialogFilter, -1, R::LookedUp},

        {W::Query, "MAIN", "btnYes", "&Yes", "btnYes", T::Caption, -1, R::LookedUp},
        {W::Query, "MAIN", "btnNo", "&No", "btnNo", T::Caption, -1, R::LookedUp},
        {W::Query, "MAIN", "btnYesToAll", "Yes to &All", "btnYesToAll", T::Caption, -1, R::LookedUp},
        {W::Query, "MAIN", "btnNoToAll", "N&o to All", "btnNoToAll", T::Caption, -1, R::LookedUp},

        {W::Messages, "MAIN", "Encoding", "Encoding...", "", T::Message, -1, R::LookedUp},
        {W::Messages, "MAIN", "Decoding", "Decoding...", "", T::Message, -1, R::LookedUp},
        {W::Messages, "MAIN", "Done", "Done", "", T::Message, -1, R::LookedUp},
        {W::Messages, "MAIN", "OperationAborted", "Operation aborted by user!", "", T::Message, -1, R::LookedUp},
        // ... after a run that an error ended before its files were done.
        {W::Messages, "MAIN", "OperationStopped", "Operation stopped by an error!", "", T::Message, -1, R::LookedUp},
        // ... after a run in which no file could be made.
        {W::Messages, "MAIN", "OperationFailed", "No file could be processed!", "", T::Message, -1, R::LookedUp},
        {W::Messages, "MAIN", "ElapsedTime", "Elapsed time :", "", T::Message, -1, R::LookedUp},
        {W::Messages, "MAIN", "Error", "Error!", "", T::Message, -1, R::LookedUp},
        {W::Messages, "MAIN", "ReturnedValue", "Returned value :", "", T::Message, -1, R::LookedUp},
        {W::Messages, "MAIN", "AddingTag", "Adding ID3v2 Tag...", "", T::Message, -1, R::LookedUp},
        {W::Messages, "MAIN", "FileNotExists", "File \"%s\" does not exists!", "", T::Message, -1, R::PathFormat},
        {W::Messages, "MAIN", "FileNotRegular", "File \"%s\" is not a regular file!", "", T::Message, -1, R::PathFormat},
        // A file's output that could not be written or put in place; the system's reason follows.
        {W::Messages, "MAIN", "FileNotWritable", "Cannot write \"%s\":", "", T::Message, -1, R::PathFormat},
        {W::Messages, "MAIN", "TempFileNotCreated", "Cannot create a temporary file in \"%s\":", "", T::Message, -1, R::PathFormat},
        {W::Messages, "MAIN", "NothingWritten", "Nothing was written for \"%s\"", "", T::Message, -1, R::PathFormat},
        {W::Messages, "MAIN", "FileNotReplaced", "Cannot replace \"%s\":", "", T::Message, -1, R::PathFormat},
        // A file that would overwrite its own input: the output, then the input.
        {W::Messages, "MAIN", "SameFile", "Output file \"%1\" is the input file \"%2\"; it was left untouched.", "", T::Message, -1, R::NumberedFormat},
        // A second file of a run with the same output: the output, the input written to it, this input.
        {W::Messages, "MAIN", "OutputTwice", "Output file \"%1\" was already written in this run from \"%2\"; \"%3\" was not processed and is kept.", "", T::Message, -1, R::NumberedFormat},
        {W::Messages, "MAIN", "OutputIsLinkToNothing", "Output file \"%s\" is a link to a file that does not exist; it was left untouched.", "", T::Message, -1, R::PathFormat},
        // An input the encoder must not get: the input, then why (one of the Decode... reasons).
        {W::Messages, "MAIN", "InputRefused", "Input file \"%1\" was not processed: %2.", "", T::Message, -1, R::NumberedFormat},
        // An input whose decoding failed on the way: the input, then why.
        {W::Messages, "MAIN", "DecodeFailed", "Decoding \"%1\" failed: %2; its output was not kept.", "", T::Message, -1, R::NumberedFormat},
        // Why an input cannot be decoded or was not decoded to its end; FFmpeg's own words may follow.
        {W::Messages, "MAIN", "DecodeCannotOpen", "the file cannot be read", "", T::Message, -1, R::LookedUp},
        {W::Messages, "MAIN", "DecodeEmptyFile", "the file is empty", "", T::Message, -1, R::LookedUp},
        {W::Messages, "MAIN", "DecodeNotAudio", "it holds no audio that can be read", "", T::Message, -1, R::LookedUp},
        {W::Messages, "MAIN", "DecodeUnsupportedCodec", "its audio format cannot be decoded here", "", T::Message, -1, R::LookedUp},
        {W::Messages, "MAIN", "DecodeProtected", "its audio is copy-protected", "", T::Message, -1, R::LookedUp},
        {W::Messages, "MAIN", "DecodeCorrupt", "its audio data is damaged", "", T::Message, -1, R::LookedUp},
        {W::Messages, "MAIN", "DecodeTruncated", "it ends before its audio does", "", T::Message, -1, R::LookedUp},
        {W::Messages, "MAIN", "DecodeOutputFailed", "the encoder stopped reading the audio", "", T::Message, -1, R::LookedUp},
        {W::Messages, "MAIN", "DecodeNotMpeg", "it is not an MPEG audio file", "", T::Message, -1, R::LookedUp},
        {W::Messages, "MAIN", "InputChanged", "Input file \"%s\" changed while it was processed; its output was not kept.", "", T::Message, -1, R::PathFormat},
        // An input that "Delete input files" could not delete; the system's reason follows.
        {W::Messages, "MAIN", "InputNotDeleted", "Cannot delete input file \"%s\":", "", T::Message, -1, R::PathFormat},
        // Added to a failed encoder's entry when its output's disk ran full.
        {W::Messages, "MAIN", "DiskFull", "The disk that holds \"%s\" is full.", "", T::Message, -1, R::PathFormat},
        // The run's output folder: not named at all, or it cannot be made.
        {W::Messages, "MAIN", "NoOutputFolder", "Unable to create directory", "", T::Message, -1, R::LookedUp},
        {W::Messages, "MAIN", "FolderNotMade", "Unable to create directory \"%s\"", "", T::Message, -1, R::PathFormat},
        // An encoded file dropped because its tag could not be written.
        {W::Messages, "MAIN", "TagNotWritten", "The ID3v2 tag could not be written; \"%s\" was left untouched.", "", T::Message, -1, R::PathFormat},
        // The ReplayGain values of a new MP3, shown after it is done: its gain, then its peak.
        {W::Messages, "MAIN", "ReplayGainTrack", "Track ReplayGain: %1, peak %2", "", T::Message, -1, R::NumberedFormat},
        // An album's values, once its last file is done: gain, peak, and into how many files they went.
        {W::Messages, "MAIN", "ReplayGainAlbum", "Album ReplayGain: %1, peak %2 (%3 files)", "", T::Message, -1, R::NumberedFormat},
        // A new MP3 whose audio could not be decoded to measure it: the output, then why.
        {W::Messages, "MAIN", "ReplayGainNotMeasured", "The loudness of \"%1\" could not be measured: %2; it was not kept.", "", T::Message, -1, R::NumberedFormat},
        {W::Messages, "MAIN", "ReplayGainNotWritten", "The ReplayGain values could not be written; \"%s\" was left untouched.", "", T::Message, -1, R::PathFormat},
        // A copied MP3 whose ID3v2.4 tag the tag library cannot rewrite.
        {W::Messages, "MAIN", "ReplayGainTagKept", "\"%s\" keeps its ID3v2.4 tag as it is, without ReplayGain values.", "", T::Message, -1, R::PathFormat},
        // The album's values that could not go into one of its files; the reason follows.
        {W::Messages, "MAIN", "AlbumGainNotWritten", "The album's ReplayGain values could not be written into \"%s\", which keeps its track values:", "", T::Message, -1, R::PathFormat},
        {W::Messages, "MAIN", "ReplayGainTagFailed", "its tag could not be written", "", T::Message, -1, R::LookedUp},
        {W::Messages, "MAIN", "ChangedSinceWritten", "it was changed after this run wrote it", "", T::Message, -1, R::LookedUp},
        // Switches of the encoder settings that this encoder lacks: the switches, then its version.
        {W::Messages, "MAIN", "SwitchesLeftOut", "The encoder settings ask for %1, which LAME %2 does not support; it is left out of the command line.", "", T::Message, -1, R::NumberedFormat},
        {W::Messages, "MAIN", "OverwritePrompt", "File \"%s\" already exists!\\nDo you wish to overwrite it?", "", T::Message, -1, R::PathFormat},
        // A failed file's error entry: which input, and the encoder's last lines.
        {W::Messages, "MAIN", "InputFile", "Input file : %s", "", T::Message, -1, R::PathFormat},
        {W::Messages, "MAIN", "EncoderOutput", "Encoder output :", "", T::Message, -1, R::LookedUp},
        // The counts at the end of every run ("3 encoded, 1 failed, 1 skipped, 2 not run").
        {W::Messages, "MAIN", "CountEncoded", "%s encoded", "", T::Message, -1, R::CountFormat},
        {W::Messages, "MAIN", "CountDecoded", "%s decoded", "", T::Message, -1, R::CountFormat},
        {W::Messages, "MAIN", "CountFailed", "%s failed", "", T::Message, -1, R::CountFormat},
        {W::Messages, "MAIN", "CountSkipped", "%s skipped", "", T::Message, -1, R::CountFormat},
        {W::Messages, "MAIN", "CountAborted", "%s aborted", "", T::Message, -1, R::CountFormat},
        {W::Messages, "MAIN", "CountNotRun", "%s not run", "", T::Message, -1, R::CountFormat},
        // The progress window's estimate of the run's time left ("1:15", "1:02:05").
        {W::Messages, "MAIN", "TimeLeft", "Time left : %s", "", T::Message, -1, R::CountFormat},
        // Help (F1) that no browser could show, or whose page is missing.
        {W::Messages, "MAIN", "HelpNotOpened", "No web browser could open the help.\\nThe help page is %s", "", T::Message, -1, R::PathFormat},
        {W::Messages, "MAIN", "HelpMissing", "The help page %s is missing.", "", T::Message, -1, R::PathFormat},
        // Closing the program: the settings files could not be written (the reasons follow).
        {W::Messages, "MAIN", "SettingsNotSaved", "The settings could not be saved.", "", T::Message, -1, R::LookedUp},
        // A LAME settings file named on the command line that holds no LAME settings (random bytes, another file).
        {W::Messages, "MAIN", "NotLameSettings", "\"%s\" is not a LAME settings file.", "", T::Message, -1, R::PathFormat},
        // A second start whose files the running instance may or may not have taken.
        {W::Messages, "MAIN", "HandOverUnconfirmed", "The program already running did not confirm that it took the files; they are not opened here as well, so that nothing is done twice.", "", T::Message, -1, R::LookedUp},
        // The progress window's abort action after a run has ended.
        {W::Messages, "MAIN", "Close", "Close", "", T::Message, -1, R::LookedUp},
        // The hint of a number box whose text LAME would not take (the bounds follow where it has them).
        {W::Messages, "MAIN", "NumberUnused", "Not used: LAME takes a number here.", "", T::Message, -1, R::LookedUp},
        {W::Messages, "MAIN", "WholeNumberUnused", "Not used: LAME takes a whole number here.", "", T::Message, -1, R::LookedUp},
        {W::Messages, "MAIN", "NumberOutOfRange", "Not used: LAME takes a number from %1 to %2 here.", "", T::Message, -1, R::NumberedFormat},
        {W::Messages, "MAIN", "WholeNumberOutOfRange", "Not used: LAME takes a whole number from %1 to %2 here.", "", T::Message, -1, R::NumberedFormat},
        {W::Messages, "INPUT_OUTPUT", "SelectDirectory", "Select directory", "", T::Message, -1, R::LookedUp},
        // A row's state in the file list during and after a run.
        {W::Messages, "INPUT_OUTPUT", "StateWaiting", "Waiting", "", T::Message, -1, R::LookedUp},
        {W::Messages, "INPUT_OUTPUT", "StateEncoding", "Encoding", "", T::Message, -1, R::LookedUp},
        {W::Messages, "INPUT_OUTPUT", "StateDecoding", "Decoding", "", T::Message, -1, R::LookedUp},
        {W::Messages, "INPUT_OUTPUT", "StateDone", "Done", "", T::Message, -1, R::LookedUp},
        {W::Messages, "INPUT_OUTPUT", "StateFailed", "Failed", "", T::Message, -1, R::LookedUp},
        {W::Messages, "INPUT_OUTPUT", "StateSkipped", "Skipped", "", T::Message, -1, R::LookedUp},
        {W::Messages, "INPUT_OUTPUT", "StateAborted", "Aborted", "", T::Message, -1, R::LookedUp},
        // Output names from tags: what an empty folder is called, and patterns that cannot be used.
        {W::Messages, "INPUT_OUTPUT", "UnknownArtist", "Unknown Artist", "", T::Message, -1, R::LookedUp},
        {W::Messages, "INPUT_OUTPUT", "UnknownAlbum", "Unknown Album", "", T::Message, -1, R::LookedUp},
        {W::Messages, "INPUT_OUTPUT", "UnknownGenre", "Unknown Genre", "", T::Message, -1, R::LookedUp},
        {W::Messages, "INPUT_OUTPUT", "UnknownYear", "Unknown Year", "", T::Message, -1, R::LookedUp},
        {W::Messages, "INPUT_OUTPUT", "UnknownValue", "Unknown", "", T::Message, -1, R::LookedUp},
        // Adding a folder: what the scan has found so far (the folder, the number of files), and folders it could not read.
        {W::Messages, "INPUT_OUTPUT", "ReadingFolder", "Reading \"%1\" : %2 files found", "", T::Message, -1, R::NumberedFormat},
        {W::Messages, "INPUT_OUTPUT", "FoldersNotRead", "These folders could not be read:", "", T::Message, -1, R::LookedUp},
        {W::Messages, "INPUT_OUTPUT", "PatternLeavesFolder", "The name pattern \"%s\" would put files outside the output folder.", "", T::Message, -1, R::PathFormat},
        {W::Messages, "INPUT_OUTPUT", "PatternUnknownField", "The name pattern \"%1\" names an unknown field %2.", "", T::Message, -1, R::NumberedFormat},
        {W::Messages, "INPUT_OUTPUT", "PatternUnclosedField", "The name pattern \"%1\" has a \"%\" at position %2 that no second \"%\" closes.", "", T::Message, -1, R::NumberedFormat},
        {W::Messages, "INPUT_OUTPUT", "PatternUnpairedBracket", "The brackets of the name pattern \"%1\" do not pair up at position %2 (a part in [ ] cannot hold another one).", "", T::Message, -1, R::NumberedFormat},
        {W::Messages, "OPTIONS", "LameExeRefused", "\"%1\" is not a program that can be started, so it is not used; LAME stays \"%2\".", "", T::Message, -1, R::NumberedFormat},
        {W::Messages, "OPTIONS", "AssocAdded", "\"Open with ...\" was added to the context menu of the supported files.", "", T::Message, -1, R::LookedUp},
        {W::Messages, "OPTIONS", "AssocRemoved", "\"Open with ...\" was removed from the context menu.", "", T::Message, -1, R::LookedUp},
        {W::Messages, "OPTIONS", "AssocNotPresent", "\"Open with ...\" was not in the context menu.", "", T::Message, -1, R::LookedUp},
        {W::Messages, "OPTIONS", "actDefaultAppSettings_Query", "Restore default settings.\\nAre you sure?", "", T::Message, -1, R::LookedUp},
        {W::Messages, "OPTIONS", "actDefaultLAMESettings_Query", "Restore default LAME settings.\\nAre you sure?", "", T::Message, -1, R::LookedUp},
};
// clang-format on

QList<CatalogueEntry> buildCatalogue()
{
    QList<CatalogueEntry> entries;
    // One entry per row, so the list never has to grow while it is filled.
    entries.reserve(std::size(rows));
    for (const Row &row : rows) {
        // fromLatin1 reads each byte as one character; the texts in the table are plain ASCII,
        // which reads the same either way.
        entries.append({row.window, QString::fromLatin1(row.section), QString::fromLatin1(row.key),
                        QString::fromLatin1(row.builtIn), QString::fromLatin1(row.objectName), row.target,
                        row.index, row.reading});
    }
    // The entries keep the table's order, which CatalogueRows and the first-match lookups depend
    // on.
    return entries;
}

} // namespace

// The catalogue as a list, built on the first call and kept for the program's life. The references
// and pointers the other functions hand out point into it.
const QList<CatalogueEntry> &TextCatalogue()
{
    // A function-local static is initialised once, even when it is first reached from several
    // threads. Being const, it is never changed afterwards, so pointers into it stay valid.
    static const QList<CatalogueEntry> catalogue = buildCatalogue();
    return catalogue;
}

// Copies the entries rather than referring to them, so the caller may keep or change the result. A
// window with no rows gives an empty list.
QList<CatalogueEntry> CatalogueRows(CatalogueWindow window)
{
    QList<CatalogueEntry> result;
    for (const CatalogueEntry &entry : TextCatalogue()) {
        if (entry.window == window)
            result.append(entry);
    }
    return result;
}

// Returns the first entry whose section and key equal the given ones, letter case aside, or null
// when there is none. Where a pair repeats, as MAIN/Close or INPUT_OUTPUT/actAddFiles, those rows
// carry the same built-in text, so for BuiltInText the first match is as good as the later ones.
const CatalogueEntry *FindCatalogueEntry(const QString &section, const QString &key)
{
    // A linear scan in table order; nothing is indexed.
    for (const CatalogueEntry &entry : TextCatalogue()) {
        // Example: "main" and "close" find the errors window's MAIN/Close row, which comes before
        // the messages' row of the same key.
        if (entry.section.compare(section, Qt::CaseInsensitive) == 0 &&
            entry.key.compare(key, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

// Returns the built-in English text for section/key, or an empty string for a pair that is not in
// the catalogue. The Catalogue lookups below pass this as their fallback, so an unknown pair read
// without a language file gives empty text.
QString BuiltInText(const QString &section, const QString &key)
{
    const CatalogueEntry *entry = FindCatalogueEntry(section, key);
    return entry ? entry->builtIn : QString();
}

// Returns the built-in caption of a main-window object, taken from its first row whose target is a
// caption, page caption, action or action hint. Item, column, button-hint, dialog and message rows
// are passed over.
QString BuiltInCaption(const QString &objectName)
{
    for (const CatalogueEntry &entry : TextCatalogue()) {
        // Example: "btnAddFiles" has only a ButtonHint row and finds nothing, while "actAddFiles"
        // gets "Add files to list...".
        if (entry.window != CatalogueWindow::Main || entry.objectName != objectName ||
            (entry.target != TextTarget::Caption && entry.target != TextTarget::PageCaption &&
             entry.target != TextTarget::Action && entry.target != TextTarget::ActionHint))
            continue;
        // Mirrors the LookedUpLeadingBlank reading so the built-in caption matches what
        // CatalogueText shows: "Command line :" becomes " Command line :".
        if (entry.reading == TextReading::LookedUpLeadingBlank && !entry.builtIn.startsWith(QLatin1Char(' ')))
            return QLatin1Char(' ') + entry.builtIn;
        return entry.builtIn;
    }
    // Empty for an unknown name, or for a name with no row of these targets.
    return {};
}

// Returns the built-in items of a main-window list, each placed at its row's index, so the order
// of the rows in the table does not matter.
QStringList BuiltInItems(const QString &objectName)
{
    QStringList items;
    for (const CatalogueEntry &entry : TextCatalogue()) {
        if (entry.window == CatalogueWindow::Main && entry.target == TextTarget::Item &&
            entry.objectName == objectName) {
            // Grows the list to index + 1 and fills skipped positions with empty strings. Rows 0
            // to 3 of cbPresets give four items; cbSimultaneousEncodings, which has only row 0,
            // gives one.
            if (items.size() <= entry.index)
                items.resize(entry.index + 1);
            // A later row with the same index overwrites the earlier one.
            items[entry.index] = entry.builtIn;
        }
    }
    // Empty for a name with no Item rows.
    return items;
}

// Returns the text a row shows now: read from the open language file, with the row's built-in text
// as the fallback. The switch picks the lookup from the row's reading and has a case for each of
// the seven readings the table uses.
QString CatalogueText(const CatalogueEntry &entry)
{
    switch (entry.reading) {
    case TextReading::AsItStands:
        // No line-break conversion is done here, so a backslash-n in the value stays as two
        // characters.
        return GetLangValue(entry.section, entry.key, entry.builtIn);
    case TextReading::LookedUp:
    case TextReading::PathFormat:
    case TextReading::CountFormat:
    case TextReading::NumberedFormat:
        // The placeholders of the three format readings are left in the text.
        return GetLangString(entry.section, entry.key, entry.builtIn);
    case TextReading::LookedUpLeadingBlank: {
        const QString text = GetLangString(entry.section, entry.key, entry.builtIn);
        // Adds one blank only when the text lacks it, so a translation that already starts with a
        // blank is not indented twice.
        return text.startsWith(QLatin1Char(' ')) ? text : QLatin1Char(' ') + text;
    }
    case TextReading::ProductFormat:
        // Only the first "%s" is replaced by productTitle(). The built-in OpenWith text has no
        // "%s", so without a language file it is shown unchanged.
        return GetLangFormat(entry.section, entry.key, entry.builtIn, productTitle());
    }
    // Reached only for a reading value that no case names; the built-in text is returned instead.
    return entry.builtIn;
}

QString CatalogueString(const QString &section, const QString &key)
{
    // Works like CatalogueText's LookedUp reading for any section/key, whether or not it has a
    // table row.
    return GetLangString(section, key, BuiltInText(section, key));
}

QString CatalogueFormat(const QString &section, const QString &key, const QString &value)
{
    // Example: ("INPUT_OUTPUT", "PatternLeavesFolder", "../x") gives the built-in sentence with
    // "../x" in place of its "%s". A "%" inside the value is not read again.
    return GetLangFormat(section, key, BuiltInText(section, key), value);
}

QString CatalogueFormatArgs(const QString &section, const QString &key, const QStringList &values)
{
    // Example: ("INPUT_OUTPUT", "ReadingFolder", {"/music", "12"}) gives "Reading "/music" : 12
    // files found" when no language file holds the key.
    return GetLangFormatArgs(section, key, BuiltInText(section, key), values);
}

namespace {

// How a RunMessage is looked up: the three RunMessage functions always read section MAIN under
// this key.
struct RunMessageRow
{
    // Points at a string literal inside runMessageRow, so no ownership is involved.
    const char *key; // in section MAIN
    // Only where a message shares its key with another but not its text
    // when the language file lacks the key; else the row's built-in text.
    const char *ownBuiltIn = nullptr;
};

// Maps each message to its key in section MAIN. Most keys equal the enumerator's name.
// EncoderFailed and TagFailed both use "Error", and DanglingLink uses "OutputIsLinkToNothing".
RunMessageRow runMessageRow(RunMessage message)
{
    switch (message) {
    case RunMessage::Encoding:
        return {"Encoding"};
    case RunMessage::Decoding:
        return {"Decoding"};
    case RunMessage::Done:
        return {"Done"};
    case RunMessage::OperationAborted:
        return {"OperationAborted"};
    case RunMessage::OperationStopped:
        return {"OperationStopped"};
    case RunMessage::OperationFailed:
        return {"OperationFailed"};
    case RunMessage::ElapsedTime:
        return {"ElapsedTime"};
    // Shares the key "Error" with TagFailed but takes the catalogue's "Error!" as its built-in
    // text.
    case RunMessage::EncoderFailed:
        return {"Error"};
    case RunMessage::ReturnedValue:
        return {"ReturnedValue"};
    case RunMessage::AddingTag:
        return {"AddingTag"};
    case RunMessage::TagFailed:
        // The tag line's failure reads without the exclamation mark.
        return {"Error", "Error"};
    // This and the other path messages hold one "%s", so RunMessageFormat fills it; RunMessageText
    // would leave the "%s" visible.
    case RunMessage::FileNotExists:
        return {"FileNotExists"};
    case RunMessage::FileNotRegular:
        return {"FileNotRegular"};
    // The built-in text ends with ":", so it reads as the start of a longer line.
    case RunMessage::FileNotWritable:
        return {"FileNotWritable"};
    case RunMessage::TempFileNotCreated:
        return {"TempFileNotCreated"};
    case RunMessage::NothingWritten:
        return {"NothingWritten"};
    case RunMessage::FileNotReplaced:
        return {"FileNotReplaced"};
    // Takes two numbered values. RunMessageFormatArgs(SameFile, {"out.mp3", "in.mp3"}) gives
    // "Output file "out.mp3" is the input file "in.mp3"; it was left untouched."
    case RunMessage::SameFile:
        return {"SameFile"};
    // Takes three values; given only two, "%3" stays in the text as it stands.
    case RunMessage::OutputTwice:
        return {"OutputTwice"};
    // The enumerator's name differs from its key, so a language file must use
    // OutputIsLinkToNothing.
    case RunMessage::DanglingLink:
        return {"OutputIsLinkToNothing"};
    case RunMessage::InputChanged:
        return {"InputChanged"};
    // The second value is one of the Decode reason texts. Those are read under their own keys,
    // which no case of this switch returns.
    case RunMessage::InputRefused:
        return {"InputRefused"};
    case RunMessage::DecodeFailed:
        return {"DecodeFailed"};
    case RunMessage::InputNotDeleted:
        return {"InputNotDeleted"};
    case RunMessage::DiskFull:
        return {"DiskFull"};
    case RunMessage::NoOutputFolder:
        return {"NoOutputFolder"};
    case RunMessage::FolderNotMade:
        return {"FolderNotMade"};
    case RunMessage::TagNotWritten:
        return {"TagNotWritten"};
    // Takes two values, gain then peak; ReplayGainAlbum below takes a third, the file count.
    case RunMessage::ReplayGainTrack:
        return {"ReplayGainTrack"};
    case RunMessage::ReplayGainAlbum:
        return {"ReplayGainAlbum"};
    case RunMessage::ReplayGainNotMeasured:
        return {"ReplayGainNotMeasured"};
    case RunMessage::ReplayGainNotWritten:
        return {"ReplayGainNotWritten"};
    case RunMessage::ReplayGainTagKept:
        return {"ReplayGainTagKept"};
    case RunMessage::AlbumGainNotWritten:
        return {"AlbumGainNotWritten"};
    case RunMessage::ReplayGainTagFailed:
        return {"ReplayGainTagFailed"};
    case RunMessage::ChangedSinceWritten:
        return {"ChangedSinceWritten"};
    case RunMessage::SwitchesLeftOut:
        return {"SwitchesLeftOut"};
    // The built-in text holds a backslash-n, which GetLangFormat turns into a line break before it
    // fills "%s". The path is then on the first line and the question on the second.
    case RunMessage::OverwritePrompt:
        return {"OverwritePrompt"};
    case RunMessage::InputFile:
        return {"InputFile"};
    case RunMessage::EncoderOutput:
        return {"EncoderOutput"};
    // The Count texts and TimeLeft hold one "%s" for the number or the time:
    // RunMessageFormat(CountEncoded, "3") gives "3 encoded".
    case RunMessage::CountEncoded:
        return {"CountEncoded"};
    case RunMessage::CountDecoded:
        return {"CountDecoded"};
    case RunMessage::CountFailed:
        return {"CountFailed"};
    case RunMessage::CountSkipped:
        return {"CountSkipped"};
    case RunMessage::CountAborted:
        return {"CountAborted"};
    case RunMessage::CountNotRun:
        return {"CountNotRun"};
    case RunMessage::TimeLeft:
        return {"TimeLeft"};
    }
    // A value that no case names falls back to the generic error key.
    return {"Error"};
}

// Uses the row's own built-in text when it has one, else the catalogue's text for MAIN/key. A key
// missing from the catalogue gives an empty fallback.
QString runMessageBuiltIn(const RunMessageRow &row)
{
    return row.ownBuiltIn ? QString::fromLatin1(row.ownBuiltIn)
                          : BuiltInText(QStringLiteral("MAIN"), QString::fromLatin1(row.key));
}

} // namespace

// Text only; any placeholder stays as it is written.
QString RunMessageText(RunMessage message)
{
    // The lookup is repeated on each call, so a language switched since the last call takes effect
    // at once.
    const RunMessageRow row = runMessageRow(message);
    return GetLangString(QStringLiteral("MAIN"), QString::fromLatin1(row.key), runMessageBuiltIn(row));
}

// Fills the first "%s" with one value: RunMessageFormat(FileNotExists, "/in/a.wav") gives "File
// "/in/a.wav" does not exists!" when no language file holds the key.
QString RunMessageFormat(RunMessage message, const QString &value)
{
    const RunMessageRow row = runMessageRow(message);
    return GetLangFormat(QStringLiteral("MAIN"), QString::fromLatin1(row.key), runMessageBuiltIn(row), value);
}

// The values fill "%1" to "%9" in one pass. Values the text does not name are ignored, and a
// missing value leaves its placeholder in place.
QString RunMessageFormatArgs(RunMessage message, const QStringList &values)
{
    const RunMessageRow row = runMessageRow(message);
    return GetLangFormatArgs(QStringLiteral("MAIN"), QString::fromLatin1(row.key), runMessageBuiltIn(row),
                             values);
}

// Pairs of object names, built on the first call. None of the first names has a row of its own.
// Each second name either has a table row or is the first name of an earlier pair: the pair of
// mnuLoadFileList with actLoadFileList comes before the pair of popLoadFileList with
// mnuLoadFileList, and the same holds for the save entries.
const QList<CaptionCopy> &CatalogueCaptionCopies()
{
    static const QList<CaptionCopy> copies = {
        {QStringLiteral("mnuLoadLameSettings"), QStringLiteral("actLoadPreset")},
        {QStringLiteral("mnuSaveLameSettings"), QStringLiteral("actSavePreset")},
        {QStringLiteral("mnuLoadFileList"), QStringLiteral("actLoadFileList")},
        {QStringLiteral("mnuSaveFileList"), QStringLiteral("actSaveFileList")},
        {QStringLiteral("popLoadFileList"), QStringLiteral("mnuLoadFileList")},
        {QStringLiteral("popSaveFileList"), QStringLiteral("mnuSaveFileList")},
    };
    return copies;
}

// Seven object names, built on the first call and shared by every later one. Of these, only
// btnAddFiles and btnRemoveSelected have table rows, both as button hints.
const QList<QString> &CatalogueIconButtons()
{
    static const QList<QString> buttons = {
        QStringLiteral("btnMinimizeToTray"), QStringLiteral("btnLoadPreset"),
        QStringLiteral("btnSavePreset"),     QStringLiteral("btnLoadFileList"),
        QStringLiteral("btnSaveFileList"),   QStringLiteral("btnAddFiles"),
        QStringLiteral("btnRemoveSelected"),
    };
    return buttons;
}

} // namespace sonwick
