/*
 * Unit tests, run with GoogleTest, for the file-list model and the file-type and dialog-filter
 * helpers it uses. The free tests check how extensions are parsed and classified, how extensions
 * are replaced, and how open-dialog filters are built with and without a language file. The
 * fixture tests create real files in a temporary directory and drive FileListModel through adding,
 * dropping, loading, saving, selecting, swapping, removing and run-state tracking. Results are
 * read back through rows(), data() with column and role, headerData() and the model's signals.
 * Tests whose texts depend on the language file close or open it first, because those texts follow
 * whichever file is open.
 */
#include "filelist/file_list_model.h"
#include "filelist/file_types.h"
#include "localization/lang.h"
#include "support/temp_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace sonwick;
using namespace sonwick::test;
using namespace Qt::StringLiterals;

namespace {

// Fixture that pairs a temporary directory with an empty model; GoogleTest builds a fresh instance
// for each TEST_F, so no file or row carries over from one test to the next.
class FileListTest : public ::testing::Test
{
protected:
    // Writes a few bytes at a path relative to the temporary directory and returns the absolute
    // path, so the name exists as a regular file when the model checks it.
    QString make(const QString &relative)
    {
        const QString path = m_dir.filePath(relative);
        writeFile(path, "RIFF");
        return path;
    }

    // Gathers each row's full path in model order, so whole lists can be compared at once.
    QStringList fullPaths() const
    {
        QStringList paths;
        for (const FileListRow &row : m_list.rows())
            paths << row.fullPath();
        return paths;
    }

    // Reads one column's display text for every row through data(), the same path a view takes,
    // instead of reading the row structs directly.
    QStringList column(int column) const
    {
        QStringList values;
        for (int row = 0; row < m_list.rowCount(); ++row)
            values << m_list.data(m_list.index(row, column)).toString();
        return values;
    }

    // Members are destroyed in reverse order, so the model goes first and this directory, with all
    // its files, is removed after it.
    QTemporaryDir m_dir;
    FileListModel m_list;
};

} // namespace

// Table test: the type is the part of the file name after its last dot, lower-cased, and it drives
// all three flags. For example, "/m.wav/noext" has an empty type because its only dot is in the
// folder name, and "/m/a.tar.mp2" gives "mp2". The MP3 family is decodable but not encodable,
// WAV-like and self-decoded formats are encodable, and txt, lst and mp4 are unsupported.
TEST(FileTypes, TypeIsTheLowerCaseExtensionOfTheNamePart)
{
    struct Case
    {
        const char *name;
        const char *type;
        bool supported, encodable, decodable;
    };
    const Case cases[] = {
        {"/m/song.wav", "wav", true, true, false},
        {"/m/SONG.MP3", "mp3", true, false, true},
        {"/m/a.AiFf", "aiff", true, true, false},
        {"/m/a.mpg", "mpg", true, false, true},
        {"/m/a.raw", "raw", true, true, false},
        {"/m/a.pcm", "pcm", true, true, false},
        {"/m/notes.txt", "txt", false, false, false},
        {"/m.wav/noext", "", false, false, false},
        {"/m/list.LST", "lst", false, false, false},
        {"/m/a.tar.mp2", "mp2", true, false, true},
        // Formats the program decodes itself are encoded to MP3.
        {"/m/a.flac", "flac", true, true, false},
        {"/m/a.Ogg", "ogg", true, true, false},
        {"/m/a.oga", "oga", true, true, false},
        {"/m/a.opus", "opus", true, true, false},
        {"/m/a.m4a", "m4a", true, true, false},
        {"/m/a.M4B", "m4b", true, true, false},
        {"/m/a.wma", "wma", true, true, false},
        {"/m/a.ape", "ape", true, true, false},
        {"/m/a.wv", "wv", true, true, false},
        {"/m/a.mpc", "mpc", true, true, false},
        {"/m/a.tta", "tta", true, true, false},
        {"/m/a.mp4", "mp4", false, false, false},
    };
    // Each expectation streams the case name, so a failure points at its row of the table.
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(FileTypeOf(name), QString::fromUtf8(c.type)) << c.name;
        EXPECT_EQ(IsSupportedType(FileTypeOf(name)), c.supported) << c.name;
        EXPECT_EQ(IsEncodableType(FileTypeOf(name)), c.encodable) << c.name;
        EXPECT_EQ(IsDecodableType(FileTypeOf(name)), c.decodable) << c.name;
    }
    // The table test ignores case and one leading dot.
    EXPECT_TRUE(IsDecodableType(u".MP3"_s));
    // Only one leading dot is dropped, so "..mp3" leaves ".mp3", which is not a decodable type.
    EXPECT_FALSE(IsDecodableType(u"..mp3"_s));
}

// Only the extension of the last name part changes: the dot in "/a.d" belongs to a folder, so
// ".mp3" is appended, and in "b.c.aiff" only ".aiff" is replaced. The new extension is passed with
// its dot.
TEST(FileTypes, ChangeFileExtReplacesOnlyTheNamesExtension)
{
    EXPECT_EQ(ChangeFileExt(u"/a/b.wav"_s, u".mp3"_s), u"/a/b.mp3"_s);
    EXPECT_EQ(ChangeFileExt(u"/a.d/b"_s, u".mp3"_s), u"/a.d/b.mp3"_s);
    EXPECT_EQ(ChangeFileExt(u"/a/b.c.aiff"_s, u".mp3"_s), u"/a/b.c.mp3"_s);
}

// AddToList returns true only when it adds a row. It trims the name and refuses empty, already
// listed, unsupported, folder and missing names. The same name in another folder, or a name that
// differs only in case, counts as a new file.
TEST_F(FileListTest, AddToListKeepsOnlyExistingSupportedNewFiles)
{
    const QString wav = make(u"music/song.wav"_s);
    const QString upper = make(u"music/LOUD.MP3"_s);
    const QString sameNameElsewhere = make(u"other/song.wav"_s);
    const QString caseTwin = make(u"music/Song.wav"_s);
    make(u"music/notes.txt"_s);
    // A folder whose name has a supported extension shows that the extension test alone does not
    // admit an entry.
    QDir().mkpath(m_dir.filePath(u"music/folder.wav"_s));

    EXPECT_TRUE(m_list.AddToList(u"  "_s + wav + u" \t"_s)); // surrounding blanks ignored
    EXPECT_FALSE(m_list.AddToList(wav));                     // already listed
    EXPECT_FALSE(m_list.AddToList(m_dir.filePath(u"music/notes.txt"_s)));
    EXPECT_FALSE(m_list.AddToList(m_dir.filePath(u"music/folder.wav"_s)));
    EXPECT_FALSE(m_list.AddToList(m_dir.filePath(u"music/missing.wav"_s)));
    EXPECT_FALSE(m_list.AddToList(QString()));
    EXPECT_TRUE(m_list.AddToList(upper));
    EXPECT_TRUE(m_list.AddToList(sameNameElsewhere));
    EXPECT_TRUE(m_list.AddToList(caseTwin)); // Linux names differ by case

    EXPECT_EQ(fullPaths(), (QStringList{wav, upper, sameNameElsewhere, caseTwin}));
    // The number column holds the one-based position of each row.
    EXPECT_EQ(column(FileListModel::NoColumn), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    EXPECT_EQ(column(FileListModel::TypeColumn), (QStringList{u"wav"_s, u"mp3"_s, u"wav"_s, u"wav"_s}));
    EXPECT_EQ(column(FileListModel::FileColumn),
              (QStringList{u"song.wav"_s, u"LOUD.MP3"_s, u"song.wav"_s, u"Song.wav"_s}));
    // directory holds the parent folder without a trailing separator.
    EXPECT_EQ(m_list.row(0).directory, m_dir.filePath(u"music"_s));
    EXPECT_EQ(column(FileListModel::ResultColumn), (QStringList{QString(), QString(), QString(), QString()}));
    // DecodableRole on column 0 follows the row's type: LOUD.MP3 is decoded, song.wav is not.
    EXPECT_TRUE(m_list.data(m_list.index(1, 0), FileListModel::DecodableRole).toBool());
    EXPECT_FALSE(m_list.data(m_list.index(0, 0), FileListModel::DecodableRole).toBool());
    EXPECT_EQ(m_list.selectedCount(), 4); // every added row is selected, earlier ones stay
}

// The 300 names are made in descending order, i=0 giving "299.mp3" because of the three-digit zero
// padding, so the test proves that AddFiles keeps the order of the call and does not sort.
TEST_F(FileListTest, ManyNamesAreAddedInOneInsertionInTheirOrder)
{
    const QString listed = make(u"listed.wav"_s);
    m_list.AddToList(listed);
    QStringList names;
    QStringList expected{listed};
    for (int i = 0; i < 300; ++i) {
        const QString path = make(u"many/%1.mp3"_s.arg(299 - i, 3, 10, QLatin1Char('0')));
        names << path;
        expected << path;
    }
    // After the three inserts, names holds 303 entries. The listed file, the repeat of names[5]
    // and the missing file are all skipped, which leaves 300 added.
    names.insert(10, listed);                           // already a row
    names.insert(20, names.at(5));                      // twice in the same call
    names.insert(30, m_dir.filePath(u"missing.wav"_s)); // skipped as one by one
    int inserted = 0;
    int selection = 0;
    // Counting signals shows that the whole batch produces one rowsInserted and one
    // selectionStateChanged, not one of each per file.
    QObject::connect(&m_list, &QAbstractItemModel::rowsInserted, [&inserted] { ++inserted; });
    QObject::connect(&m_list, &FileListModel::selectionStateChanged, [&selection] { ++selection; });

    EXPECT_EQ(m_list.AddFiles(names), 300);
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(selection, 1);
    EXPECT_EQ(fullPaths(), expected);
    EXPECT_EQ(m_list.selectedCount(), 301);
    // Every name is now either a row or unusable, so the second call adds nothing.
    EXPECT_EQ(m_list.AddFiles(names), 0);
    EXPECT_EQ(inserted, 1); // nothing new, no signal

    // Removing runs of rows keeps the duplicate test right: removed files can come back.
    m_list.setSelectedRows({0, 1, 2, 150, 151, 300}, false);
    // 301 rows minus the 6 deselected gives 295 selected. Inverting then selects only those 6, and
    // removing them leaves 295 rows, starting with expected[3].
    EXPECT_EQ(m_list.selectedCount(), 295);
    m_list.InvertSelection();
    m_list.RemoveSelected();
    EXPECT_EQ(m_list.count(), 295);
    EXPECT_EQ(m_list.fullPath(0), expected.at(3));
    // expected[0] and expected[150] were removed, so they are accepted again, while expected[3] is
    // still a row; the call returns 2.
    EXPECT_EQ(m_list.AddFiles({expected.at(0), expected.at(150), expected.at(3)}), 2);
    // The re-added files are appended, expected[0] at row 295 and expected[150] at row 296.
    EXPECT_EQ(m_list.fullPath(296), expected.at(150));
}

// Only regular files may become rows or be read as lists. Every refusal must also return quickly
// rather than block on a pipe or read a device for ever.
TEST_F(FileListTest, OnlyRegularFilesBecomeRowsOrAreReadAsLists)
{
    const QString fifo = m_dir.filePath(u"pipe.wav"_s);
    const QString fifoList = m_dir.filePath(u"pipe.lst"_s);
    // mkfifo creates a named pipe, which would block a reader until some writer opens it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifoList).constData(), 0600), 0);
    const QString folderList = m_dir.filePath(u"folder.lst"_s);
    QDir().mkpath(folderList);
    const QString hugeList = m_dir.filePath(u"huge.lst"_s);
    {
        QFile huge(hugeList);
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(FileListModel::MaxFileListBytes + 1)); // sparse, costs nothing
    }

    EXPECT_FALSE(m_list.AddToList(fifo)); // the encoder would wait on it for ever
    // Named pipe, folder, a list one byte over MaxFileListBytes, and two character devices;
    // ReadFileList must refuse each with FileListRefusedError, and the message starts with the
    // path.
    const QStringList refused{fifoList, folderList, hugeList, u"/dev/zero"_s, u"/dev/null"_s};
    for (const QString &path : refused) {
        QElapsedTimer clock;
        clock.start();
        try {
            FileListModel::ReadFileList(path);
            ADD_FAILURE() << "read " << path.toStdString();
        } catch (const FileListRefusedError &error) {
            EXPECT_TRUE(error.message().startsWith(u"Cannot open file \""_s + path + u"\". "_s))
                << error.what();
        }
        EXPECT_LT(clock.elapsed(), 5000) << path.toStdString(); // never waits for a writer
    }
    // A second read of the pipe list checks the exact reason text given for a non-regular file.
    try {
        FileListModel::ReadFileList(fifoList);
    } catch (const FileListRefusedError &error) {
        EXPECT_EQ(error.message(), u"Cannot open file \""_s + fifoList + u"\". Not a regular file"_s);
    }

    // Dropped lists: the good names are added, then the refusal is reported.
    const QString wav = make(u"ok.wav"_s);
    // AddDroppedFiles adds the usable names and only then throws for the refused list, so wav ends
    // up listed despite the exception.
    try {
        m_list.AddDroppedFiles({fifoList, wav});
        ADD_FAILURE() << "no refusal";
    } catch (const FileListRefusedError &error) {
        EXPECT_TRUE(error.message().contains(fifoList));
    }
    EXPECT_EQ(fullPaths(), QStringList{wav});
}

// The file holds an overlong line of 'a', the wav path, then exactly MaxFileListLineLength 'b'
// characters with no line end. "\r\n" and a lone "\r" both end lines, so the first line is dropped
// and the two others come back.
TEST_F(FileListTest, OverlongListLinesAreLeftOut)
{
    const QString wav = make(u"kept.wav"_s);
    const QString lst = m_dir.filePath(u"long.lst"_s);
    writeFile(lst, QByteArray(FileListModel::MaxFileListLineLength + 1, 'a') + "\r\n" + wav.toUtf8() + "\r" +
                       QByteArray(FileListModel::MaxFileListLineLength, 'b'));
    const QStringList lines = FileListModel::ReadFileList(lst);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0), wav);
    EXPECT_EQ(lines.at(1).size(), FileListModel::MaxFileListLineLength);
}

// The current directory is changed only around the call and restored before any assertion, so a
// failed check cannot leave it changed. "sub/../sub/rel.wav" is resolved to the clean absolute
// path, and the absolute spelling is then a duplicate.
TEST_F(FileListTest, RelativeNamesAreStoredAsAbsolutePaths)
{
    const QString wav = make(u"sub/rel.wav"_s);
    const QString saved = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    const bool added = m_list.AddToList(u"sub/../sub/rel.wav"_s);
    QDir::setCurrent(saved);
    ASSERT_TRUE(added);
    EXPECT_EQ(m_list.fullPath(0), wav);
    EXPECT_FALSE(m_list.AddToList(wav)); // the same file by another spelling
}

// In batch mode both single adds and drops leave the list empty.
TEST_F(FileListTest, BatchModeAddsNothing)
{
    m_list.setBatchMode(true);
    EXPECT_FALSE(m_list.AddToList(make(u"a.wav"_s)));
    m_list.AddDroppedFiles({make(u"b.wav"_s)});
    EXPECT_EQ(m_list.count(), 0);
}

// Rows 0 and 2 are deselected, so RemoveSelected drops 2.wav. Numbers are recomputed from
// position, so the next file gets 3, not 4.
TEST_F(FileListTest, RemovingRenumbersAndTheNextFileTakesTheNextNumber)
{
    for (const char *name : {"1.wav", "2.wav", "3.wav"})
        m_list.AddToList(make(QString::fromUtf8(name)));
    m_list.setSelected(0, false);
    m_list.setSelected(2, false);
    m_list.RemoveSelected();
    EXPECT_EQ(column(FileListModel::FileColumn), (QStringList{u"1.wav"_s, u"3.wav"_s}));
    EXPECT_EQ(column(FileListModel::NoColumn), (QStringList{u"1"_s, u"2"_s}));
    m_list.AddToList(make(u"4.wav"_s));
    EXPECT_EQ(column(FileListModel::NoColumn), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
}

// Seven calls below may each signal; the test requires at least six signals without fixing the
// exact count per call.
TEST_F(FileListTest, SelectAllAndInvertSelection)
{
    for (const char *name : {"1.wav", "2.wav", "3.wav"})
        m_list.AddToList(make(QString::fromUtf8(name)));
    int changed = 0;
    QObject::connect(&m_list, &FileListModel::selectionStateChanged, [&changed] { ++changed; });
    for (int i = 0; i < 3; ++i)
        m_list.setSelected(i, false);
    m_list.InvertSelection(); // nothing selected: everything becomes selected
    EXPECT_EQ(m_list.selectedRows(), (QList<int>{0, 1, 2}));
    // Rows 0 and 2 stay selected, so inverting leaves only row 1.
    m_list.setSelected(1, false);
    m_list.InvertSelection();
    EXPECT_EQ(m_list.selectedRows(), (QList<int>{1}));
    m_list.SelectAll();
    EXPECT_EQ(m_list.selectedCount(), 3);
    EXPECT_GE(changed, 6);
}

// A dragged file takes its result along (so removing the succeeded rows
// removes the right file); the selection stays where it was.
TEST_F(FileListTest, ReplaceLvItemsMovesTheFilesWithTheirResults)
{
    // c.aif is kept as it stands, and the type column shows "aif" for it.
    m_list.AddToList(make(u"a.wav"_s));
    m_list.AddToList(make(u"b.mp3"_s));
    m_list.AddToList(make(u"c.aif"_s));
    m_list.setSelected(1, false);
    m_list.setResult(0, u"0"_s);
    // Rows 0 and 2 swap, giving c, b, a. The result "0" travels with a.wav to row 2, while the
    // selection stays on positions 0 and 2.
    m_list.ReplaceLvItems(0, 2);
    EXPECT_EQ(column(FileListModel::FileColumn), (QStringList{u"c.aif"_s, u"b.mp3"_s, u"a.wav"_s}));
    EXPECT_EQ(column(FileListModel::TypeColumn), (QStringList{u"aif"_s, u"mp3"_s, u"wav"_s}));
    EXPECT_EQ(m_list.selectedRows(), (QList<int>{0, 2}));
    EXPECT_EQ(column(FileListModel::ResultColumn), (QStringList{QString(), QString(), u"0"_s}));
    // An index below zero or at the row count is ignored, and the order stays the same.
    for (const auto &[a, b] : {std::pair{-1, 0}, std::pair{0, 3}, std::pair{3, 3}}) {
        m_list.ReplaceLvItems(a, b);
        EXPECT_EQ(column(FileListModel::FileColumn), (QStringList{u"c.aif"_s, u"b.mp3"_s, u"a.wav"_s}));
    }
    // Only a.wav carries the result "0", so it alone is removed.
    m_list.RemoveSucceededRows();
    EXPECT_EQ(column(FileListModel::FileColumn), (QStringList{u"c.aif"_s, u"b.mp3"_s}));
}

// With no language file the built-in texts appear. An Encoding row whose type is decoded shows
// "Decoding", which is why b.mp3 reads differently from a.wav.
TEST_F(FileListTest, RunStatesShowInTheirColumnWithTheErrorAsToolTip)
{
    CloseLangFile();
    for (const char *name : {"a.wav", "b.mp3", "c.wav", "d.wav", "e.wav", "f.wav"})
        m_list.AddToList(make(QString::fromUtf8(name)));
    struct Case
    {
        RowRunState state;
        const char *detail;
        const char *text;
    };
    const Case cases[] = {
        {RowRunState::Encoding, "", "Encoding"},
        {RowRunState::Encoding, "", "Decoding"}, // b.mp3 is decoded
        {RowRunState::Waiting, "", "Waiting"},
        {RowRunState::Done, "", "Done"},
        {RowRunState::Failed, "Error!\nInput file : /x/e.wav", "Failed"},
        {RowRunState::Skipped, "", "Skipped"},
    };
    // No row shows a state before any run state is set.
    EXPECT_EQ(column(FileListModel::StateColumn), QStringList(6, QString())); // nothing before a run
    QList<int> changedColumns;
    // Records both end columns of every dataChanged range, to show which cells each state change
    // refreshes.
    QObject::connect(&m_list, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &from, const QModelIndex &to) {
                         changedColumns << from.column() << to.column();
                     });
    for (int row = 0; row < 6; ++row)
        m_list.setRunState(row, cases[row].state, QString::fromUtf8(cases[row].detail));
    // Rows 6 and -1 are outside the list; they must change nothing and emit nothing.
    m_list.setRunState(6, RowRunState::Failed, u"out of range"_s);
    m_list.setRunState(-1, RowRunState::Failed);
    // Six valid calls times two ends gives 12 entries, all StateColumn, so each call refreshes
    // only the state cell.
    EXPECT_EQ(changedColumns, QList<int>(12, FileListModel::StateColumn));

    for (int row = 0; row < 6; ++row) {
        const Case &c = cases[row];
        EXPECT_EQ(m_list.data(m_list.index(row, FileListModel::StateColumn)).toString(),
                  QString::fromUtf8(c.text));
        EXPECT_EQ(m_list.data(m_list.index(row, FileListModel::StateColumn), Qt::ToolTipRole).toString(),
                  QString::fromUtf8(c.detail));
        // RunStateRole on column 0 gives the state as its integer value.
        EXPECT_EQ(m_list.data(m_list.index(row, 0), FileListModel::RunStateRole).toInt(), int(c.state));
        EXPECT_EQ(m_list.runState(row), c.state);
    }
    // The tool tip belongs to the state cell alone.
    EXPECT_FALSE(m_list.data(m_list.index(4, FileListModel::FileColumn), Qt::ToolTipRole).isValid());
    EXPECT_EQ(m_list.headerData(FileListModel::StateColumn, Qt::Horizontal).toString(), u"State"_s);
    EXPECT_EQ(m_list.headerData(FileListModel::DirectoryColumn, Qt::Horizontal).toString(), u"Directory"_s);
}

TEST_F(FileListTest, RunStatesClearForANewRunOrALoadedListAndMoveWithTheirFile)
{
    for (const char *name : {"a.wav", "b.wav", "c.wav"})
        m_list.AddToList(make(QString::fromUtf8(name)));
    // Collects every row's run state in order, for comparing the whole list at once.
    const auto states = [this] {
        QList<RowRunState> all;
        for (int row = 0; row < m_list.count(); ++row)
            all << m_list.runState(row);
        return all;
    };
    m_list.setRunState(0, RowRunState::Failed, u"why"_s);
    m_list.setRunState(2, RowRunState::Done);

    // Dragging a row onto another moves its state (and its reason) with the file.
    m_list.ReplaceLvItems(0, 1);
    EXPECT_EQ(states(), (QList<RowRunState>{RowRunState::None, RowRunState::Failed, RowRunState::Done}));
    EXPECT_EQ(m_list.data(m_list.index(1, FileListModel::StateColumn), Qt::ToolTipRole).toString(), u"why"_s);

    // Adding files keeps the states of the rows already there.
    m_list.AddToList(make(u"d.wav"_s));
    EXPECT_EQ(states(), (QList<RowRunState>{RowRunState::None, RowRunState::Failed, RowRunState::Done,
                                            RowRunState::None}));

    // clearRunStates resets every row to None and drops the failure reason shown as the tool tip.
    m_list.clearRunStates();
    EXPECT_EQ(states(), QList<RowRunState>(4, RowRunState::None));
    EXPECT_FALSE(m_list.data(m_list.index(1, FileListModel::StateColumn), Qt::ToolTipRole).isValid());

    m_list.setRunState(3, RowRunState::Skipped);
    const QString listPath = m_dir.filePath(u"more.lst"_s);
    writeFile(listPath, make(u"e.wav"_s).toUtf8() + "\n");
    // Loading a list clears the states of the rows already present too, not only of the new rows.
    m_list.LoadFileList(listPath);
    EXPECT_EQ(states(), QList<RowRunState>(5, RowRunState::None));

    // A list that cannot be read changes nothing.
    m_list.setRunState(0, RowRunState::Done);
    // The missing list throws FileOpenError before anything is cleared, so row 0 keeps Done.
    EXPECT_THROW(m_list.LoadFileList(m_dir.filePath(u"missing.lst"_s)), FileOpenError);
    EXPECT_EQ(m_list.runState(0), RowRunState::Done);
}

// Texts come from the [INPUT_OUTPUT] section: lvState for the header and State* keys for states.
// RunStateText's flag picks the decoding wording for Encoding; None has no text.
TEST_F(FileListTest, RunStateTextsComeFromTheLanguageFile)
{
    const QString lang = m_dir.filePath(u"lang.ini"_s);
    writeFile(lang,
              "[INPUT_OUTPUT]\nlvState=Status\nStateFailed=Fehlgeschlagen\nStateDecoding=Wird dekodiert\n");
    OpenLangFile(lang);
    EXPECT_EQ(m_list.headerData(FileListModel::StateColumn, Qt::Horizontal).toString(), u"Status"_s);
    EXPECT_EQ(FileListModel::RunStateText(RowRunState::Failed, false), u"Fehlgeschlagen"_s);
    EXPECT_EQ(FileListModel::RunStateText(RowRunState::Encoding, true), u"Wird dekodiert"_s);
    EXPECT_EQ(FileListModel::RunStateText(RowRunState::Done, false), u"Done"_s); // missing key: built-in
    EXPECT_EQ(FileListModel::RunStateText(RowRunState::None, false), QString());
    CloseLangFile();
}

// Results "0", "1", "", "0", "00", "0" remove rows 0, 3 and 5 only, since "00" and the empty
// result do not count; the three rows left are renumbered 1 to 3.
TEST_F(FileListTest, RemoveSucceededRowsTakesOnlyExactZero)
{
    const char *const results[] = {"0", "1", "", "0", "00", "0"};
    for (int i = 0; i < 6; ++i) {
        m_list.AddToList(make(QString::number(i) + u".wav"_s));
        m_list.setResult(i, QString::fromUtf8(results[i]));
    }
    m_list.RemoveSucceededRows();
    EXPECT_EQ(column(FileListModel::FileColumn), (QStringList{u"1.wav"_s, u"2.wav"_s, u"4.wav"_s}));
    EXPECT_EQ(column(FileListModel::NoColumn), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
}

TEST_F(FileListTest, FileListSavesFullPathsAndLoadsAnyLineEnd)
{
    const QString a = make(u"a b/first.wav"_s);
    const QString b = make(u"a b/second.mp3"_s);
    m_list.AddToList(a);
    m_list.AddToList(b);
    m_list.setSelected(1, false); // saving takes every row
    const QString lst = m_dir.filePath(u"saved.lst"_s);
    m_list.SaveFileList(lst);
    // Each full path is written in UTF-8 on its own line, ended by "\n", including the last, and a
    // space in the folder name is kept as it is.
    EXPECT_EQ(readFile(lst), (a + u"\n"_s + b + u"\n"_s).toUtf8());

    const QString c = make(u"third.aiff"_s);
    const QString d = make(u"fourth.raw"_s);
    // The list mixes leading blanks, an empty line, a missing file, CRLF, CR and LF endings, an
    // unsupported name and a last line with no end.
    writeFile(m_dir.filePath(u"mixed.lst"_s),
              (u"  "_s + c + u"\r\n\r\n"_s + m_dir.filePath(u"gone.wav"_s) + u"\r"_s + a + u"\n"_s +
               m_dir.filePath(u"x.txt"_s) + u"\n"_s + d)
                  .toUtf8());
    // The new model already lists b, so the loaded names are appended after it: b, c, a, d. The
    // empty, missing and unsupported lines are dropped, and blanks are trimmed.
    FileListModel loaded;
    loaded.AddToList(b);
    loaded.LoadFileList(m_dir.filePath(u"mixed.lst"_s));
    EXPECT_EQ(loaded.count(), 4);
    QStringList paths;
    for (const FileListRow &row : loaded.rows())
        paths << row.fullPath();
    EXPECT_EQ(paths, (QStringList{b, c, a, d}));
}

// A list saved by an editor as UTF-16, or with a UTF-8 mark, names its files.
TEST_F(FileListTest, ListsWithAByteOrderMarkAreReadInTheirEncoding)
{
    // Non-ASCII folder and file names would be garbled if the list were read in the wrong
    // encoding.
    const QString first = make(u"Grüße/♫ one.wav"_s);
    const QString second = make(u"Дм.mp3"_s);
    for (const QStringConverter::Encoding encoding :
         {QStringConverter::Utf8, QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        SCOPED_TRACE(int(encoding));
        // WriteBom puts a byte order mark in front, and ReadFileList must pick the encoding from
        // it.
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        const QString list = m_dir.filePath(u"marked.lst"_s);
        writeFile(list, encoder(first + u"\r\n"_s + second + u"\r\n"_s));
        EXPECT_EQ(FileListModel::ReadFileList(list), (QStringList{first, second}));
    }
}

TEST_F(FileListTest, UnreadableOrUnwritableFileListsRaiseTheirMessages)
{
    const QString missing = m_dir.filePath(u"none.lst"_s);
    try {
        m_list.LoadFileList(missing);
        FAIL() << "no error raised";
    } catch (const FileOpenError &error) {
        EXPECT_TRUE(error.message().startsWith(u"Cannot open file \""_s + missing + u"\". "_s))
            << error.what();
    }
    // The quiet variant swallows the open error and adds nothing.
    m_list.LoadFileListQuietly(missing);
    EXPECT_EQ(m_list.count(), 0);

    m_list.AddToList(make(u"a.wav"_s));
    // The folders do not exist, so the file cannot be created and SaveFileList throws
    // FileCreateError.
    const QString unwritable = m_dir.filePath(u"no/such/folder/list.lst"_s);
    try {
        m_list.SaveFileList(unwritable);
        FAIL() << "no error raised";
    } catch (const FileCreateError &error) {
        EXPECT_TRUE(error.message().startsWith(u"Cannot create file \""_s + unwritable + u"\". "_s))
            << error.what();
    }
}

// Dropped names are sorted without case, so A.wav, b.wav and C.LST come in that order. The list
// expands in place to its names, and upper, which appears twice, is added once. The empty name,
// the folder and the missing list are passed over without an exception.
TEST_F(FileListTest, DroppedNamesAreSortedWithoutCaseAndListsExpanded)
{
    const QString lower = make(u"drop/b.wav"_s);
    const QString upper = make(u"drop/A.wav"_s);
    const QString fromList = make(u"drop/listed.mp3"_s);
    QDir().mkpath(m_dir.filePath(u"drop/Folder"_s));
    const QString lst = m_dir.filePath(u"drop/C.LST"_s);
    writeFile(lst, (fromList + u"\n"_s + upper + u"\n"_s).toUtf8());
    m_list.AddDroppedFiles({lower, QString(), m_dir.filePath(u"drop/Folder"_s), lst, upper,
                            m_dir.filePath(u"drop/missing.lst"_s)});
    EXPECT_EQ(fullPaths(), (QStringList{upper, lower, fromList}));
}

// Filter strings hold "description|patterns" pairs joined by '|', with the patterns of one filter
// split by ';'. ToQtNameFilters turns each pair into "description (p1 p2)".
TEST(DialogFilters, BuiltInWithoutLanguageFile)
{
    CloseLangFile();
    const DialogFilters filters = InitFilters();
    EXPECT_EQ(filters.openFileList, u"File list (*.LST)|*.lst"_s);
    EXPECT_EQ(filters.saveFileList, u"File list (*.LST)|*.lst"_s);
    EXPECT_EQ(filters.fileListExtension, u"lst"_s);
    const QStringList qtFilters = ToQtNameFilters(filters.addFiles);
    ASSERT_EQ(qtFilters.size(), 4);
    EXPECT_EQ(qtFilters.at(1), u"WAV, AIFF and raw PCM (*.wav *.pcm *.aif *.aiff *.raw)"_s);
    EXPECT_EQ(qtFilters.at(2), u"MP3, MP2 and MP1 (decoded to WAV) (*.mp3 *.mp2 *.mp1)"_s);
    // "All audio files" comes first and offers every type the list takes but
    // MPEG video; the other filters together offer the same.
    ASSERT_TRUE(qtFilters.first().startsWith(u"All audio files ("_s));
    // The pattern fields sit at odd indices; starting at 3 skips the "All audio files" patterns at
    // index 1 and gathers those of the other filters.
    QStringList offered;
    const QStringList parts = filters.addFiles.split(u'|');
    for (qsizetype i = 3; i < parts.size(); i += 2)
        offered += parts.at(i).split(u';');
    // The first filter must list every supported type except mpg, in SupportedTypes order, and the
    // other filters together must offer the same set once both are sorted.
    QStringList supported = SupportedTypes();
    supported.removeOne(u"mpg"_s);
    QStringList expected;
    for (const QString &type : supported)
        expected << u"*."_s + type;
    EXPECT_EQ(parts.at(1).split(u';'), expected);
    offered.sort();
    expected.sort();
    EXPECT_EQ(offered, expected);
}

// Numbered OpenDialogFilterN entries are joined in order, each followed by '|'. Missing numbers
// such as 1 and 2 in the first case do not stop the join. In the second case neither the empty
// entry 1 nor entry 21 adds anything. A [MAIN] section with no such entries gives the built-in
// filters.
TEST(DialogFilters, LanguageFileEntriesJoinWithoutGaps)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *ini;
        const char *expected;
    };
    const Case cases[] = {
        {"[MAIN]\nOpenDialogFilter0=Wave|*.wav\nOpenDialogFilter3=Mpeg|*.mp3\n", "Wave|*.wav|Mpeg|*.mp3|"},
        {"[MAIN]\nOpenDialogFilter0=Wave|*.wav\nOpenDialogFilter1=\nOpenDialogFilter21=x|*.x\n",
         "Wave|*.wav|"},
        {"[MAIN]\nOther=1\n", nullptr}, // the built-in filters
    };
    CloseLangFile();
    const QString builtIn = InitFilters().addFiles;
    for (const Case &c : cases) {
        const QString path = dir.filePath(u"lang.ini"_s);
        writeFile(path, c.ini);
        OpenLangFile(path);
        EXPECT_EQ(InitFilters().addFiles, c.expected ? QString::fromUtf8(c.expected) : builtIn) << c.ini;
        CloseLangFile();
    }
    // OpenDialogFL replaces only the open filter, the save filter stays built-in, and FLExt sets
    // the list extension.
    writeFile(dir.filePath(u"fl.ini"_s), "[MAIN]\nOpenDialogFL=Liste|*.lst\nFLExt=txt\n");
    OpenLangFile(dir.filePath(u"fl.ini"_s));
    const DialogFilters filters = InitFilters();
    CloseLangFile();
    EXPECT_EQ(filters.openFileList, u"Liste|*.lst"_s);
    EXPECT_EQ(filters.saveFileList, u"File list (*.LST)|*.lst"_s);
    EXPECT_EQ(filters.fileListExtension, u"txt"_s);
    // The trailing '|' yields no empty filter, and ';' between patterns becomes a space.
    EXPECT_EQ(ToQtNameFilters(u"Wave|*.wav|Mpeg|*.mp3;*.mp2|"_s),
              (QStringList{u"Wave (*.wav)"_s, u"Mpeg (*.mp3 *.mp2)"_s}));
}

namespace {

// Rows added from a folder keep it through a saved and loaded list; a list
// without roots is written exactly as before, and root lines name no file
// to a reader that does not know them.
TEST_F(FileListTest, RootsTravelThroughSavedListsAndMoveWithTheirFile)
{
    const QString root = m_dir.filePath(u"Music"_s);
    const QString a = make(u"Music/A/1.wav"_s);
    const QString b = make(u"Music/B/2.wav"_s);
    const QString loose = make(u"loose.wav"_s);
    // AddEntries takes (file, root) pairs. The root loses its trailing slash, so both spellings
    // store the same root, and an empty root means the row has none.
    EXPECT_EQ(m_list.AddEntries({{a, root + u"/"_s}, {loose, QString()}, {b, root}}), 3);
    EXPECT_EQ(m_list.row(0).root, root) << "made clean";
    EXPECT_TRUE(m_list.row(1).root.isEmpty());

    // Swapping rows moves each root with its file; the second swap restores the order before
    // saving.
    m_list.ReplaceLvItems(0, 1);
    EXPECT_EQ(m_list.row(0).root, QString());
    EXPECT_EQ(m_list.row(1).root, root);
    m_list.ReplaceLvItems(0, 1);

    const QString saved = m_dir.filePath(u"saved.lst"_s);
    m_list.SaveFileList(saved);
    // Before each file, saving writes a "#root=" line, left empty for a row without a root; for
    // root, none, root this gives three pairs.
    EXPECT_EQ(readFile(saved),
              (u"#root=%1\n%2\n#root=\n%3\n#root=%1\n%4\n"_s.arg(root, a, loose, b)).toUtf8());
    // ReadFileList skips the root lines and returns only the three file names.
    EXPECT_EQ(FileListModel::ReadFileList(saved), (QStringList{a, loose, b}));

    FileListModel loaded;
    loaded.LoadFileList(saved);
    ASSERT_EQ(loaded.count(), 3);
    EXPECT_EQ(loaded.row(0).root, root);
    EXPECT_EQ(loaded.row(1).root, QString());
    EXPECT_EQ(loaded.row(2).root, root);

    // An older list, and a reader that takes every line as a name.
    FileListModel plain;
    plain.AddFiles({a, b});
    plain.SaveFileList(saved);
    // When no row has a root, no "#root=" lines are written.
    EXPECT_EQ(readFile(saved), (a + u'\n' + b + u'\n').toUtf8());
    FileListModel naive;
    // A root line passed as a plain name is refused like any other name that is not a supported
    // file, so only a is added.
    EXPECT_EQ(naive.AddFiles({u"#root=%1"_s.arg(root), a}), 1);
}

} // namespace
