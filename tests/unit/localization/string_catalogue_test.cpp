/*
 * Checks the text catalogue and the shipped English and German language files against it. Each
 * catalogue row pairs a section and key with a built-in English text, and with the window,
 * control, target, index and reading it belongs to. The first tests check the rows for
 * consistency, and one scans the sources for copied English texts. The last test shows how
 * CatalogueText applies each reading to the built-in text or to a value from the open language
 * file. Several tests read files under SONWICK_SOURCE_DIR, so they need the source tree at run
 * time.
 */
#include "lang_fixture.h"

#include "localization/lang.h"
#include "localization/string_catalogue.h"
#include "platform/profile_file.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

using namespace sonwick;
using sonwick::test::s;

namespace {

QString shippedLangFile(const char *name)
{
    // Points into the source tree's data/lang folder, so the tests read the files that ship.
    return QStringLiteral(SONWICK_SOURCE_DIR "/data/lang/") + QString::fromUtf8(name);
}

// Every (section, key) of the catalogue once, upper-cased for comparison.
QSet<QString> catalogueKeys()
{
    QSet<QString> keys;
    // Rows sharing a key collapse into one entry, and upper-casing lets the comparison ignore
    // case, as lookups do.
    for (const CatalogueEntry &entry : TextCatalogue())
        keys.insert(entry.section.toUpper() + QLatin1Char('/') + entry.key.toUpper());
    return keys;
}

// Builds the same upper-cased form from a language file; INFO is skipped in any letter case
// because it holds the file's own name, not catalogued texts.
QSet<QString> fileKeys(const ProfileFile &file)
{
    QSet<QString> keys;
    for (const QString &section : file.sectionNames()) {
        if (section.compare(s("INFO"), Qt::CaseInsensitive) == 0)
            continue;
        for (const QString &key : file.keyNames(section))
            keys.insert(section.toUpper() + QLatin1Char('/') + key.toUpper());
    }
    return keys;
}

TEST(StringCatalogue, RowsAreConsistent)
{
    QSet<QString> controls;
    QHash<QString, QString> builtInByKey;
    for (const CatalogueEntry &entry : TextCatalogue()) {
        const std::string where = (entry.section + QLatin1Char('/') + entry.key).toStdString();
        EXPECT_FALSE(entry.builtIn.isEmpty()) << where;
        // A key used by several rows has one built-in text.
        const QString id = entry.section.toUpper() + QLatin1Char('/') + entry.key.toUpper();
        // value(id, entry.builtIn) returns the row's own text the first time a key is seen, so
        // only a later row with a different text fails.
        EXPECT_EQ(builtInByKey.value(id, entry.builtIn), entry.builtIn) << where;
        builtInByKey.insert(id, entry.builtIn);

        const bool indexed = entry.target == TextTarget::Item || entry.target == TextTarget::ColumnTitle;
        // Only Item and ColumnTitle rows carry an index; every other row must keep a negative one.
        EXPECT_EQ(indexed, entry.index >= 0) << where;
        // Window titles, stored texts and messages belong to no named control, so those rows need
        // an empty objectName and all others a non-empty one.
        const bool needsControl = entry.target != TextTarget::WindowTitle &&
                                  entry.target != TextTarget::StoredText &&
                                  entry.target != TextTarget::Message;
        EXPECT_EQ(needsControl, !entry.objectName.isEmpty()) << where;
        EXPECT_EQ(entry.target == TextTarget::Message, entry.window == CatalogueWindow::Messages) << where;
        // No two rows set the same property of the same control; the add-files
        // dialog's filters are one text made of several numbered rows.
        if (needsControl && entry.target != TextTarget::OpenFilters) {
            // The window number, object name, target number and index together name one property
            // of one control, so a second row with the same four values fails.
            const QString property = QString::number(int(entry.window)) + entry.objectName +
                                     QString::number(int(entry.target)) + QString::number(entry.index);
            EXPECT_FALSE(controls.contains(property)) << where;
            controls.insert(property);
        }
    }
}

TEST(StringCatalogue, KeysThatDifferFromTheirControl)
{
    struct Case
    {
        const char *section, *key, *objectName;
        TextTarget target;
        int index;
        TextReading reading;
    };
    using T = TextTarget;
    using R = TextReading;
    // Rows whose key differs from their control's name, even only in letter case as with
    // actSaveBAT, or whose target or reading is not the usual one.
    const Case cases[] = {
        {"MAIN", "CloseAfterEncoding", "chClose", T::Caption, -1, R::AsItStands},
        {"MAIN", "mnuShowHideErrors", "actShowHideErrors", T::Action, -1, R::AsItStands},
        {"MAIN", "actSaveBAT", "actSaveBat", T::Action, -1, R::AsItStands},
        {"MAIN", "actMinimizeToTray", "actMinimizeToTray", T::ActionHint, -1, R::LookedUp},
        {"MAIN", "OpenWith", "", T::StoredText, -1, R::ProductFormat},
        {"INPUT_OUTPUT", "actShowHideToolbar", "actShowHideToolBar", T::Action, -1, R::AsItStands},
        {"INPUT_OUTPUT", "actSwitchToExpert", "actSetExpertMode", T::Action, -1, R::AsItStands},
        {"INPUT_OUTPUT", "actSwitchToSimple", "actSetSimpleMode", T::Action, -1, R::AsItStands},
        {"INPUT_OUTPUT", "lvDir", "lvFiles", T::ColumnTitle, 4, R::LookedUp},
        {"INPUT_OUTPUT", "Caption", "tsInOut", T::PageCaption, -1, R::LookedUp},
        {"OPTIONS", "actDefaultAppSettings", "actDefaultSettings", T::Action, -1, R::AsItStands},
        {"LAME_EXPERT_ADVANCED", "chCRC", "chCrc", T::Caption, -1, R::AsItStands},
        {"LAME_EXPERT_BASIC", "rbVBR", "rbVbr", T::Caption, -1, R::AsItStands},
        {"LAME_EXPERT_BASIC", "cbVBRQuality9", "cbVbrQuality", T::Item, 9, R::LookedUp},
        {"LAME_EXPERT_BASIC", "cbAlgorithmQuality10", "cbAlgorithmQuality", T::Item, 10, R::LookedUp},
        {"LAME_EXPERT", "lblCommandLine", "lblCommandLine", T::Caption, -1, R::LookedUpLeadingBlank},
    };
    for (const Case &c : cases) {
        const CatalogueEntry *entry = FindCatalogueEntry(s(c.section), s(c.key));
        ASSERT_NE(entry, nullptr) << c.key;
        EXPECT_EQ(entry->window, CatalogueWindow::Main) << c.key;
        EXPECT_EQ(entry->objectName, s(c.objectName)) << c.key;
        EXPECT_EQ(entry->target, c.target) << c.key;
        EXPECT_EQ(entry->index, c.index) << c.key;
        EXPECT_EQ(entry->reading, c.reading) << c.key;
    }

    // The add and remove buttons show their action's text again as their hint.
    int buttonHints = 0;
    for (const CatalogueEntry &entry : CatalogueRows(CatalogueWindow::Main)) {
        if (entry.target == TextTarget::ButtonHint) {
            ++buttonHints;
            EXPECT_TRUE(entry.objectName == s("btnAddFiles") || entry.objectName == s("btnRemoveSelected"));
            EXPECT_TRUE(entry.key == s("actAddFiles") || entry.key == s("actRemoveSelected"));
        }
    }
    // Exactly two ButtonHint rows exist, one for each button.
    EXPECT_EQ(buttonHints, 2);
}

TEST(StringCatalogue, DropDownItemsAreNumberedFromZeroWithoutGaps)
{
    QHash<QString, QList<int>> items;
    for (const CatalogueEntry &entry : CatalogueRows(CatalogueWindow::Main)) {
        if (entry.target == TextTarget::Item)
            items[entry.objectName].append(entry.index);
    }
    const QHash<QString, int> expectedCounts = {
        {s("cbSimpleAlgorithm"), 3},
        {s("cbSimpleVbrAlgorithm"), 3},
        {s("cbPresets"), 4},
        {s("cbVbrQuality"), 10},
        {s("cbAlgorithmQuality"), 11},
        {s("cbVbrTag"), 3},
        {s("cbVbrAlgorithm"), 3},
        {s("cbDeEmphasis"), 3},
        {s("cbPriority"), 6},
        {s("cbAthAAType"), 4},
        {s("cbSimultaneousEncodings"), 1},
        {s("cbReplayGain"), 3},
    };
    // Comparing sizes catches a drop-down that is in the catalogue but not in this table.
    EXPECT_EQ(items.size(), expectedCounts.size());
    for (auto it = expectedCounts.cbegin(); it != expectedCounts.cend(); ++it) {
        QList<int> expected;
        for (int i = 0; i < it.value(); ++i)
            expected << i;
        // For cbPresets the expected list is 0, 1, 2, 3; a missing, repeated or out-of-order index
        // makes the lists differ.
        EXPECT_EQ(items.value(it.key()), expected) << it.key().toStdString();
    }
}

// The catalogue is the one place of every English text: no other source
// file keeps a copy of a catalogued text of more than one word as a string
// literal (single words such as "Auto" or "Copyright" are also settings-file
// values and keys).
TEST(StringCatalogue, NoOtherSourceFileKeepsAnEnglishCopy)
{
    QSet<QString> texts;
    for (const CatalogueEntry &entry : TextCatalogue()) {
        // Single-word texts are left out, as the comment above explains.
        if (entry.builtIn.contains(QLatin1Char(' ')))
            texts.insert(entry.builtIn);
    }
    // Captures the body of a double-quoted literal, taking each backslash pair as one unit so an
    // escaped quote does not end it.
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QStringList copies;
    for (QDirIterator files(QStringLiteral(SONWICK_SOURCE_DIR "/src"), {s("*.cpp"), s("*.h")}, QDir::Files,
                            QDirIterator::Subdirectories);
         files.hasNext();) {
        const QString path = files.next();
        // The catalogue's own source is where the texts belong, so it is not searched.
        if (path.endsWith(s("/string_catalogue.cpp")))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (qsizetype number = 0; number < lines.size(); ++number) {
            // Comments may quote the texts they speak of.
            QString code = lines.at(number).trimmed();
            if (code.startsWith(s("//")))
                continue;
            // Only a " // " with blanks on both sides ends the code part; a "//" without them is
            // still searched.
            if (const qsizetype comment = code.indexOf(s(" // ")); comment >= 0)
                code.truncate(comment);
            for (auto match = literal.globalMatch(code); match.hasNext();) {
                QString text = match.next().captured(1);
                // Undoes the escaped quote and backslash so the literal can equal the stored text;
                // other escapes stay as written.
                text.replace(s("\\\""), s("\"")).replace(s("\\\\"), s("\\"));
                if (texts.contains(text))
                    copies << path.mid(qsizetype(sizeof(SONWICK_SOURCE_DIR))) + QLatin1Char(':') +
                                  QString::number(number + 1) + s(": ") + text;
            }
        }
    }
    EXPECT_TRUE(copies.isEmpty()) << copies.join(QLatin1Char('\n')).toStdString();
}

TEST(ShippedLanguageFiles, EnglishHoldsExactlyTheBuiltInTexts)
{
    const ProfileFile english(shippedLangFile("English.ini"));
    ASSERT_TRUE(english.existed());
    EXPECT_EQ(english.readString(s("INFO"), s("LangName")), s("English"));
    // Equal sets mean the file has no missing and no extra keys.
    EXPECT_EQ(fileKeys(english), catalogueKeys());
    for (const CatalogueEntry &entry : TextCatalogue())
        EXPECT_EQ(english.readString(entry.section, entry.key), entry.builtIn) << entry.key.toStdString();
}

TEST(ShippedLanguageFiles, GermanTranslatesEveryKeyKeepingPlaceholders)
{
    const QString path = shippedLangFile("German.ini");
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(raw.readAll());
    // A strict UTF-8 decoder sets hasError on any invalid byte sequence; the decoded text itself
    // is not used further.
    EXPECT_FALSE(utf8.hasError()) << "German.ini must be UTF-8";

    const ProfileFile german(path);
    EXPECT_EQ(german.readString(s("INFO"), s("LangName")), s("Deutsch"));
    EXPECT_EQ(fileKeys(german), catalogueKeys());
    for (const CatalogueEntry &entry : TextCatalogue()) {
        const std::string where = entry.key.toStdString();
        const QString value = german.readString(entry.section, entry.key);
        EXPECT_FALSE(value.isEmpty()) << where;
        const auto count = [](const QString &in, const char *what) {
            return in.count(QString::fromUtf8(what));
        };
        // The file name, program name or number must still have its place, once.
        if (entry.reading == TextReading::PathFormat || entry.reading == TextReading::ProductFormat ||
            entry.reading == TextReading::CountFormat)
            EXPECT_EQ(count(value, "%s"), 1) << where;
        else
            EXPECT_EQ(count(value, "%s"), 0) << where;
        // Numbered values may change their order, not their number.
        for (const char *number : {"%1", "%2", "%3"})
            EXPECT_EQ(count(value, number), count(entry.builtIn, number)) << where << ' ' << number;
        EXPECT_EQ(count(value, "\\n"), count(entry.builtIn, "\\n")) << where;
        // Equal counts keep line breaks and accelerator markers; "&&" counts as two.
        EXPECT_EQ(count(value, "&"), count(entry.builtIn, "&")) << where;
    }
    // The question's buttons need four different accelerator letters.
    QSet<QChar> accelerators;
    for (const CatalogueEntry &entry : CatalogueRows(CatalogueWindow::Query)) {
        const QString value = german.readString(entry.section, entry.key);
        // Takes the letter after the first "&"; a value with no "&" gives index 0, its first
        // character.
        accelerators.insert(value.at(value.indexOf(QLatin1Char('&')) + 1).toLower());
    }
    // Four rows with four distinct letters leave no two buttons sharing one.
    EXPECT_EQ(accelerators.size(), 4);
}

// The texts name what the user finds on this system: the LAME program, the
// applications menu, stored entries, a shell script, the id3lib library.
TEST(ShippedLanguageFiles, TextsNameNoWindowsThings)
{
    const char *const windowsWords[] = {
        "lame.exe",  ".exe",       "start menu", "registry", "bat file",    ".dll",          "appriopriate",
        "startmenü", "registrier", "bat-datei",  "windows",  "stapeldatei", "Programmgruppe"};
    const ProfileFile english(shippedLangFile("English.ini"));
    const ProfileFile german(shippedLangFile("German.ini"));
    for (const CatalogueEntry &entry : TextCatalogue()) {
        const std::string where = (entry.section + QLatin1Char('/') + entry.key).toStdString();
        const QString texts[] = {entry.builtIn, english.readString(entry.section, entry.key),
                                 german.readString(entry.section, entry.key)};
        for (const QString &text : texts) {
            for (const char *word : windowsWords)
                EXPECT_FALSE(text.contains(QString::fromUtf8(word), Qt::CaseInsensitive))
                    << where << ": " << text.toStdString();
        }
    }
    // The About page names the encoder and the tag library by their Linux names, in German too.
    EXPECT_EQ(german.readString(s("ABOUT"), s("lblUsesLame")), s("lame - MPEG-Layer-III-Encoder"));
    // Unequal to the built-in text means the German file translates it rather than copying the
    // English.
    EXPECT_NE(german.readString(s("ABOUT"), s("lblUses")), BuiltInText(s("ABOUT"), s("lblUses")));
}

class CatalogueLookup : public sonwick::test::LangFolderTest
{
};

TEST_F(CatalogueLookup, EachReadingPutsTheTextAsItsControlNeeds)
{
    const auto textOf = [](const char *section, const char *key) {
        const CatalogueEntry *entry = FindCatalogueEntry(s(section), s(key));
        EXPECT_NE(entry, nullptr) << key;
        // A missing row is reported and gives an empty string, so the comparison fails instead of
        // dereferencing null.
        return entry ? CatalogueText(*entry) : QString();
    };

    // No language file: the built-in texts, with the rules applied.
    EXPECT_EQ(textOf("MAIN", "OpenWith"), s("Open with Sonwick 1.0"));
    EXPECT_EQ(textOf("LAME_EXPERT", "lblCommandLine"), s(" Command line :"));
    // No blank is added here; the built-in text starts with one of its own.
    EXPECT_EQ(textOf("LAME_EXPERT_ADVANCED", "lblUserParams"), s(" Additional LAME parameters :"));
    EXPECT_EQ(CatalogueString(s("OPTIONS"), s("actDefaultLAMESettings_Query")),
              s("Restore default LAME settings.\nAre you sure?"));
    EXPECT_EQ(CatalogueFormat(s("MAIN"), s("FileNotExists"), s("/music/n/a.wav")),
              s("File \"/music/n/a.wav\" does not exists!"));
    // An unknown key gives an empty string, not a fall-back text.
    EXPECT_TRUE(CatalogueString(s("MAIN"), s("NoSuchKey")).isEmpty());

    // One file covers each reading, and OverwritePrompt is left empty to test the fall-back.
    OpenLangFile(writeLang("T.ini",
                           "[INFO]\nLangName=T\n"
                           "[MAIN]\nOpenWith=Mit %s öffnen\nactExit=Ende\\nJetzt\nOverwritePrompt=\n"
                           "[LAME_EXPERT]\nlblCommandLine=Befehlszeile:\n"
                           "[LAME_EXPERT_ADVANCED]\nlblUserParams=Eigene:\nlblScaling1=Zeile\\nZwei\n"
                           "[INPUT_OUTPUT]\nlvNo=Nr.\\nx\n"));
    struct Case
    {
        const char *section, *key, *expected;
    };
    const Case cases[] = {
        {"MAIN", "OpenWith", "Mit Sonwick 1.0 öffnen"},
        {"MAIN", "actExit", "Ende\\nJetzt"},                     // action caption: as it stands
        {"LAME_EXPERT_ADVANCED", "lblScaling1", "Zeile\\nZwei"}, // label: as it stands
        {"INPUT_OUTPUT", "lvNo", "Nr.\nx"},                      // looked up: line break
        {"LAME_EXPERT", "lblCommandLine", " Befehlszeile:"},     // one blank in front
        {"LAME_EXPERT_ADVANCED", "lblUserParams", "Eigene:"},    // a label: no blank added
        {"ID3TAG", "Caption", "ID3v2 Tag"},                      // missing: built-in
    };
    for (const Case &c : cases)
        EXPECT_EQ(textOf(c.section, c.key), s(c.expected)) << c.key;
    // An empty value falls back to the built-in text, line break included.
    EXPECT_EQ(CatalogueFormat(s("MAIN"), s("OverwritePrompt"), s("/a.mp3")),
              s("File \"/a.mp3\" already exists!\nDo you wish to overwrite it?"));

    // A translation that already begins with a blank keeps it as it is.
    OpenLangFile(writeLang("U.ini", "[LAME_EXPERT]\nlblCommandLine=\"  Zwei Blanks:\"\n"));
    // The quotes keep both leading blanks, which the file reader would otherwise trim; as the
    // value already begins with a blank, none is added.
    EXPECT_EQ(textOf("LAME_EXPERT", "lblCommandLine"), s("  Zwei Blanks:"));
}

} // namespace
