#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace sonwick {

// Every translatable text of the program, one row per (section, key): its
// built-in English text and the control it is put on. The windows walk the
// rows of their window in order (LoadStrings), find each control by its
// objectName and set the property named by `target`; messages are fetched
// with CatalogueString / CatalogueFormat at the moment they are shown.

enum class CatalogueWindow {
    Main,     // TFormMain
    Progress, // TFormProgress
    Errors,   // TFormErrors
    Query,    // TFormQuery (the overwrite question)
    Messages, // texts fetched when needed; no control
};

// What a row's text is put on.
enum class TextTarget {
    Caption,      // label, check box, radio button, push button: text; group box: title; menu: title
    Action,       // QAction: text and tool tip (the hint), both the same text
    ActionHint,   // QAction: tool tip only
    ButtonHint,   // push button: tool tip only
    PageCaption,  // the tab text of the page `objectName` in its tab widget
    ColumnTitle,  // header text of column `index` of the list `objectName`
    Item,         // text of item `index` of the drop-down list `objectName`
    WindowTitle,  // the window's own caption (objectName is empty)
    DialogFilter, // name filter of the file dialog `objectName` ("description|patterns|...")
    DialogSuffix, // default suffix of the file dialog `objectName`
    OpenFilters,  // the add-files dialog's filter list, joined from OpenDialogFilter0..20 by the file list
    StoredText,   // kept by the window and used later (error-log labels, Open-with caption)
    Message,      // no control: fetched when it is shown
};

// How a row's text is read from the language file.
enum class TextReading {
    AsItStands,           // value as it stands: "\n" stays two characters
    LookedUp,             // GetLangString: "\n" becomes a line break
    LookedUpLeadingBlank, // as LookedUp, with one blank put in front unless the text begins with one
    ProductFormat,        // GetLangFormat with the product title as the value
    PathFormat,           // GetLangFormat with a file path as the value (messages)
    CountFormat,          // GetLangFormat with a number as the value (messages)
    NumberedFormat,       // GetLangFormatArgs: "%1", "%2"... take the values of those numbers (messages)
};

struct CatalogueEntry
{
    CatalogueWindow window;
    QString section;
    QString key;
    QString builtIn;    // the English text used when the key is missing or empty
    QString objectName; // the control; empty for window titles, stored texts and messages
    TextTarget target;
    int index; // item or column position for Item / ColumnTitle, else -1
    TextReading reading;
};

// All rows: the main window's in the order LoadStrings applies them, then the
// progress, error-log and question windows, then the messages.
const QList<CatalogueEntry> &TextCatalogue();

// The rows of one window, in order.
QList<CatalogueEntry> CatalogueRows(CatalogueWindow window);

// The first row of section/key (names without regard to case), or null.
const CatalogueEntry *FindCatalogueEntry(const QString &section, const QString &key);

// Built-in English text of section/key; empty when the catalogue has no such key.
QString BuiltInText(const QString &section, const QString &key);

// The built-in caption of a main-window control, page, menu or action, as
// it is created with it: the text of its Caption, PageCaption, Action or
// ActionHint row, with the leading blank its reading adds. Empty when no row
// names the control.
QString BuiltInCaption(const QString &objectName);

// The built-in texts of the items of the main window's drop-down list
// `objectName`, in their order; empty when no row names the list.
QStringList BuiltInItems(const QString &objectName);

// The text of a row from the current language file, read as its `reading`
// says. For PathFormat rows use CatalogueFormat instead.
QString CatalogueText(const CatalogueEntry &entry);

// Message texts: GetLangString / GetLangFormat with the catalogue's built-in text.
QString CatalogueString(const QString &section, const QString &key);
QString CatalogueFormat(const QString &section, const QString &key, const QString &value);
// A numbered message with its "%1", "%2"... replaced by `values` in order.
QString CatalogueFormatArgs(const QString &section, const QString &key, const QStringList &values);

// The messages of a run, each a named row of the catalogue.
enum class RunMessage {
    Encoding,         // the caption while a file is encoded
    Decoding,         // ... decoded
    Done,             // the last line and caption after a run
    OperationAborted, // ... after an abort
    OperationStopped, // ... after a run that an error ended early
    OperationFailed,  // ... after a run in which every file that had its turn failed
    ElapsedTime,      // before the run's duration
    EncoderFailed,    // the line after a non-zero exit code ("Error!")
    ReturnedValue,    // before the exit code in the error entry
    AddingTag,        // the line before the tag is written
    TagFailed,        // after "Adding ID3v2 Tag..." when the tag could not be written
    FileNotExists,    // an input that is gone (a path format)
    FileNotRegular,   // an input that is a folder, a pipe, a device (a path format)
    // A file's output that could not be written or put in place (path formats;
    // the system's reason follows).
    FileNotWritable,
    TempFileNotCreated,
    NothingWritten,
    FileNotReplaced,
    SameFile,        // an output that is its own input (numbered: the output, the input)
    OutputTwice,     // an output already written in the run (numbered: it, the earlier input, this input)
    DanglingLink,    // an output that is a link to nothing (a path format)
    InputChanged,    // an input that changed while it was encoded (a path format)
    InputRefused,    // an input that was not given to the encoder (numbered: the input, the reason)
    DecodeFailed,    // an input whose decoding failed (numbered: the input, the reason)
    InputNotDeleted, // an input "Delete input files" could not delete (a path format; the reason follows)
    DiskFull,        // after a failed encoder's entry: the output's disk is full (a path format)
    NoOutputFolder,  // the run's output folder is not named
    FolderNotMade,   // an output folder that cannot be made (a path format)
    TagNotWritten,   // an output dropped because its tag failed (a path format)
    // ReplayGain (numbered: gain and peak; the album's with its file count).
    ReplayGainTrack,
    ReplayGainAlbum,
    ReplayGainNotMeasured, // an output whose loudness could not be measured (numbered: it, why)
    ReplayGainNotWritten,  // an output dropped because its ReplayGain values failed (a path format)
    ReplayGainTagKept,     // a copied MP3 whose ID3v2.4 tag stays without them (a path format)
    AlbumGainNotWritten,   // an output in place that did not get the album's values (a path format)
    ReplayGainTagFailed,   // ... because its tag could not be written
    ChangedSinceWritten,   // ... because it changed after the run wrote it
    SwitchesLeftOut,       // switches the encoder lacks (numbered: the switches, its version)
    OverwritePrompt,       // the overwrite question (a path format)
    InputFile,             // a failed file's entry: which input (a path format)
    EncoderOutput,         // ... before the encoder's last lines
    // The counts at the end of a run, each a format for a number.
    CountEncoded,
    CountDecoded,
    CountFailed,
    CountSkipped,
    CountAborted,
    CountNotRun,
    TimeLeft, // the progress window's estimate (a format for "1:15")
};
// The message in the current language.
QString RunMessageText(RunMessage message);
// A path or count message with its "%s" replaced by `value`.
QString RunMessageFormat(RunMessage message, const QString &value);
// A numbered message with its "%1", "%2"... replaced by `values` in order.
QString RunMessageFormatArgs(RunMessage message, const QStringList &values);

// Main-window entries that repeat the caption of another control after
// LoadStrings has set it, applied in this order.
struct CaptionCopy
{
    QString target;
    QString source;
};
const QList<CaptionCopy> &CatalogueCaptionCopies();

// Buttons that show only an icon: after their action's text is set, their own
// caption is emptied and the text reaches the user as their tool tip.
const QList<QString> &CatalogueIconButtons();

} // namespace sonwick
