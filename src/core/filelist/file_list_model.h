#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace sonwick {

// A file could not be read or written; what() is the UTF-8 message shown to
// the user ("Cannot open file "x". No such file or directory").
class FileOpenError : public std::runtime_error
{
public:
    explicit FileOpenError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

class FileCreateError : public std::runtime_error
{
public:
    explicit FileCreateError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// One input file of the list.
struct FileListRow
{
    QString type;      // lower-case extension without the dot
    QString file;      // name with extension, no folder, in the case it was given
    QString directory; // absolute folder without trailing "/"; "" for the root folder
    QString result;    // encoder exit code of the row's last run; "" until it ran
    bool selected = false;

    QString fullPath() const { return directory + QLatin1Char('/') + file; }
};

// The input file list: rows, selection, the ".lst" format and reordering.
// The view shows columns No, Type, File, Directory and a hidden result
// column; selection lives in the model (SelectedRole) so that the job engine
// and the tests need no view.
class FileListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { NoColumn, TypeColumn, FileColumn, DirectoryColumn, ResultColumn, ColumnCount };
    enum Role {
        SelectedRole = Qt::UserRole + 1, // bool, also settable through setData
        FullPathRole,                    // QString
        DecodableRole,                   // bool: the row is decoded (drawn in bold)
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

    // Adds the file as a new, selected row when it qualifies: it exists as a
    // file, its type is supported and it is not listed yet. Blanks around the
    // name are ignored; a relative name is taken against the current folder.
    // Returns whether a row was added (callers may ignore it).
    bool AddToList(const QString &name);

    // Files dropped from the desktop: sorted without regard to case, ".lst"
    // files read as lists (unreadable ones skipped), everything else added.
    void AddDroppedFiles(const QStringList &names);

    // Passes every line of a ".lst" file to AddToList; throws FileOpenError
    // when the file cannot be read (no row is added then).
    void LoadFileList(const QString &path);
    // As LoadFileList, but an unreadable file is skipped silently.
    void LoadFileListQuietly(const QString &path);
    // Writes every row's full path, one per line; throws FileCreateError.
    void SaveFileList(const QString &path) const;
    // The lines of a ".lst" file (CR, LF or CR LF); throws FileOpenError.
    static QStringList ReadFileList(const QString &path);

    void RemoveSelected();
    void SelectAll();
    void InvertSelection();
    // Exchanges Type, File and Directory of two rows; selection and result
    // stay where they are. Does nothing when an index is out of range.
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
    bool isSelected(int index) const { return m_rows.at(index).selected; }
    void setSelected(int index, bool selected);
    int selectedCount() const;
    QList<int> selectedRows() const;
    void setResult(int index, const QString &result);
    void clear();

signals:
    // Emitted after every change of the selection made through this model.
    void selectionStateChanged();

private:
    void emitRowChanged(int index);

    QList<FileListRow> m_rows;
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
