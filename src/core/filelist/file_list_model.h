#pragma once

#include "platform/message_error.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace sonwick {

// A ".lst" file that is not a regular file (a folder, FIFO or device) or is
// too large to be a file list. Unlike a list that merely cannot be read, it
// is reported wherever it was given.
class FileListRefusedError : public FileOpenError
{
public:
    using FileOpenError::FileOpenError;
};

// What became of a row in the current or last run, shown in the file list's
// state column.
enum class RowRunState {
    None,     // not part of a run since the rows were loaded or the last run started
    Waiting,  // selected for the running run, not started yet
    Encoding, // its encoder runs (shown as decoding for a file to decode)
    Done,
    Failed,
    Skipped, // its output existed and was not to be overwritten
    Aborted, // Abort ended its encoder; its output is gone
};

// One input file of the list.
struct FileListRow
{
    // Names the row's file for as long as it is listed, wherever it moves;
    // never given to another row of the same list.
    quint64 id = 0;
    QString type;      // lower-case extension without the dot
    QString file;      // name with extension, no folder, in the case it was given
    QString directory; // absolute folder without trailing "/"; "" for the root folder
    // The folder the file was found in when a folder was added, as named
    // (absolute, clean); its tree below it can be rebuilt. "" for a file
    // added by itself.
    QString root;
    QString result; // encoder exit code of the row's last run; "" until it ran
    bool selected = false;
    RowRunState runState = RowRunState::None;
    QString runDetail; // why it failed (the error entry); the state cell's tool tip

    QString fullPath() const { return directory + QLatin1Char('/') + file; }
};

// A file to add with the folder it was found in ("" when none).
struct FileListEntry
{
    QString path;
    QString root;

    bool operator==(const FileListEntry &) const = default;
};

// The input file list: rows, selection, the ".lst" format and reordering.
// The view shows columns No, Type, File, State, Directory and a hidden result
// column; selection lives in the model (SelectedRole) so that the job engine
// and the tests need no view.
class FileListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { NoColumn, TypeColumn, FileColumn, StateColumn, DirectoryColumn, ResultColumn, ColumnCount };
    enum Role {
        SelectedRole = Qt::UserRole + 1, // bool, also settable through setData
        FullPathRole,                    // QString
        DecodableRole,                   // bool: the row is decoded (drawn in bold)
        RunStateRole,                    // int: the row's RowRunState
    };

    explicit FileListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // In batch mode no file enters the list.
    void setBatchMode(bool batch) { m_batchMode = batch; }
    bool batchMode() const { return m_batchMode; }

    // A ".lst" file larger than this is refused; a longer line cannot name a
    // file (the system's own limit for a path) and is skipped.
    static constexpr qint64 MaxFileListBytes = 64 * 1024 * 1024;
    static constexpr qsizetype MaxFileListLineLength = 4096;

    // Adds the file as a new, selected row when it qualifies: it exists as a
    // regular file, its type is supported and it is not listed yet. Blanks
    // around the name are ignored; a relative name is taken against the
    // current folder. Returns whether a row was added (callers may ignore it).
    bool AddToList(const QString &name);
    // AddToList for many names at once, in order: one insertion and one
    // selection change for all of them. Returns the number of rows added.
    int AddFiles(const QStringList &names);
    // AddFiles for files found below added folders: each row keeps its root.
    int AddEntries(const QList<FileListEntry> &entries);

    // Files dropped from the desktop: sorted without regard to case, ".lst"
    // files read as lists (unreadable ones skipped), everything else added.
    // Throws FileListRefusedError after adding the rest when a list was refused.
    void AddDroppedFiles(const QStringList &names);

    // Passes every line of a ".lst" file to AddToList; throws FileOpenError
    // when the file cannot be read (no row is added then).
    void LoadFileList(const QString &path);
    // As LoadFileList, but an unreadable file is skipped silently.
    void LoadFileListQuietly(const QString &path);
    // Writes every row's full path, one per line; throws FileCreateError.
    // Rows added with a folder have a line RootLinePrefix + root before the
    // first of them ("#root=" alone ends it), which other readers skip as a
    // name that is no file.
    void SaveFileList(const QString &path) const;
    // The names of a ".lst" file (CR, LF or CR LF), its root lines left out;
    // throws FileOpenError, and FileListRefusedError for a folder, FIFO or
    // device and for a file larger than MaxFileListBytes. Lines longer than
    // MaxFileListLineLength are left out.
    static QStringList ReadFileList(const QString &path);
    // The same with the root each name was saved with.
    static QList<FileListEntry> ReadFileListEntries(const QString &path);
    static constexpr QLatin1StringView RootLinePrefix{"#root="};

    void RemoveSelected();
    void SelectAll();
    void InvertSelection();
    // Exchanges the files of two rows: each file takes its id, result and
    // run state along; the selection stays where it is. Does nothing when an
    // index is out of range.
    void ReplaceLvItems(int first, int second);
    // Row numbers always follow row order; this only tells the views so.
    void RenumLvFiles();
    // Deletes every row whose result reads exactly "0" (from any run).
    void RemoveSucceededRows();
    // Re-reads the column titles from the current language file.
    void LoadStrings();

    const QList<FileListRow> &rows() const { return m_rows; }
    const FileListRow &row(int index) const { return m_rows.at(index); }
    int count() const { return int(m_rows.size()); }
    QString fullPath(int index) const { return m_rows.at(index).fullPath(); }
    // The row that now holds the file of this id; -1 when it left the list.
    int indexOfId(quint64 id) const;
    bool isSelected(int index) const { return m_rows.at(index).selected; }
    void setSelected(int index, bool selected);
    // setSelected for many rows, with one change signal.
    void setSelectedRows(const QList<int> &indexes, bool selected);
    int selectedCount() const;
    QList<int> selectedRows() const;
    // The full paths of the selected rows, in list order.
    QStringList selectedPaths() const;
    void setResult(int index, const QString &result);
    void clear();

    // The row's state in the run (its text in the state column) and, for a
    // failed row, the error entry, shown as that cell's tool tip. Out-of-range
    // rows are ignored. States stay after the run until the next run starts
    // (the Encode command calls clearRunStates) or a file list is loaded; a
    // row keeps its state when it is moved by dragging.
    void setRunState(int index, RowRunState state, const QString &detail = QString());
    RowRunState runState(int index) const { return m_rows.at(index).runState; }
    void clearRunStates();
    // The state column's text for a state ("" for None); a row to decode
    // shows "Decoding" while its encoder runs.
    static QString RunStateText(RowRunState state, bool decoding);

signals:
    // Emitted after every change of the selection made through this model.
    void selectionStateChanged();

private:
    // The row a name would add, when it names a regular file of a supported type.
    static std::optional<FileListRow> rowFor(const QString &name);
    void emitRowChanged(int index);
    void emitStateChanged(int first, int last);
    struct Removal
    {
        bool any = false;
        bool selected = false; // a removed row was selected
    };
    // Removes every row for which remove(row) holds, a run of neighbours at a time.
    template <typename Predicate> Removal removeRowsWhere(Predicate remove);

    QList<FileListRow> m_rows;
    // The full path of every row, for the duplicate test.
    QSet<QString> m_paths;
    quint64 m_lastId = 0;
    // Where each id is, built when asked for after the rows changed.
    mutable QHash<quint64, int> m_indexOfId;
    mutable bool m_indexOfIdCurrent = false;
    bool m_batchMode = false;
};

// The filters of the file dialogs, in the "description|patterns|..." form.
struct DialogFilters
{
    QString addFiles;
    QString openFileList;
    QString saveFileList;
    QString fileListExtension;
};

// Builds the dialog filters from the current language file (the built-in
// ones when no language file is open).
DialogFilters InitFilters();

// "Desc|*.a;*.b|Other|*.c" as Qt file-dialog name filters: "Desc (*.a *.b)", "Other (*.c)".
QStringList ToQtNameFilters(const QString &filter);

} // namespace sonwick
