/*
 * A table model of the files queued for encoding. rowFor trims and validates each name, and
 * AddEntries drops paths already in m_paths and gives each new row the next id. removeRowsWhere
 * deletes rows and keeps m_paths in step. m_indexOfId caches id-to-row lookups and is marked stale
 * by every insertion, removal, swap or reset. File lists are text files whose root lines apply to
 * the entries after them. While m_batchMode is set, nothing is added.
 */
#include "filelist/file_list_model.h"

#include "filelist/file_types.h"
#include "localization/lang.h"
#include "localization/string_catalogue.h"
#include "platform/checked_save.h"
#include "platform/profile_file.h"
#include "platform/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace sonwick {

using namespace Qt::StringLiterals;

namespace {

// Blanks and control characters at both ends, as a user typing or pasting a
// name would not mean them.
QString trimBlanks(const QString &text)
{
    // Every code unit up to the space (U+0000 to U+0020) counts as blank, so tabs, CR and LF at
    // either end go too.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= u' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString withoutTrailingSlash(QString folder)
{
    // Every trailing slash goes: for "/song.mp3" the folder part "" stays "", and "/a//" becomes
    // "/a".
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace

FileListModel::FileListModel(QObject *parent) : QAbstractTableModel(parent) {}

int FileListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

int FileListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FileListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const FileListRow &r = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NoColumn:
            // The number is the 1-based position and is not stored, which is why RenumLvFiles only
            // re-announces this column.
            return QString::number(index.row() + 1);
        case TypeColumn:
            return r.type;
        case FileColumn:
            return r.file;
        case StateColumn:
            return RunStateText(r.runState, IsDecodableType(r.type));
        case DirectoryColumn:
            return r.directory;
        case ResultColumn:
            return r.result;
        default:
            return {};
        }
    case Qt::ToolTipRole:
        if (index.column() == StateColumn && !r.runDetail.isEmpty())
            return r.runDetail;
        return {};
    case SelectedRole:
        return r.selected;
    case FullPathRole:
        return r.fullPath();
    case DecodableRole:
        return IsDecodableType(r.type);
    case RunStateRole:
        return int(r.runState);
    default:
        return {};
    }
}

bool FileListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only SelectedRole is writable, and it returns true even when the value was already set;
    // setSelected emits nothing in that case.
    if (role != SelectedRole || !index.isValid() || index.row() >= count())
        return false;
    setSelected(index.row(), value.toBool());
    return true;
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    const QString group = u"INPUT_OUTPUT"_s;
    switch (section) {
    case NoColumn:
        return CatalogueString(group, u"lvNo"_s);
    case TypeColumn:
        return CatalogueString(group, u"lvType"_s);
    case FileColumn:
        return CatalogueString(group, u"lvFile"_s);
    case StateColumn:
        return CatalogueString(group, u"lvState"_s);
    case DirectoryColumn:
        return CatalogueString(group, u"lvDir"_s);
    default:
        return QString();
    }
}

Qt::ItemFlags FileListModel::flags(const QModelIndex &index) const
{
    // The area below the rows accepts drops, so files can be dropped onto an empty list.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

bool FileListModel::AddToList(const QString &name)
{
    // True only when exactly this name was added. A duplicate, an unsupported type, a non-regular
    // file or batch mode all give false.
    return AddFiles({name}) == 1;
}

std::optional<FileListRow> FileListModel::rowFor(const QString &name)
{
    // Names over MaxFileListLineLength after trimming are refused, the same bound the list reader
    // applies to its lines.
    const QString trimmed = trimBlanks(name);
    if (trimmed.isEmpty() || trimmed.size() > MaxFileListLineLength)
        return std::nullopt;
    const QString type = FileTypeOf(trimmed);
    // A FIFO or a device would hang the encoder; a folder is no file.
    if (!IsSupportedType(type) || !IsRegularFile(trimmed))
        return std::nullopt;

    // Linux names are case-sensitive: two rows may differ in case only.
    const QString absolute = QDir::cleanPath(QFileInfo(trimmed).absoluteFilePath());
    // "/music/a/b.flac" splits into file "b.flac" and directory "/music/a".
    const qsizetype slash = absolute.lastIndexOf(QLatin1Char('/'));
    FileListRow row;
    row.type = type;
    row.file = absolute.mid(slash + 1);
    row.directory = withoutTrailingSlash(absolute.left(slash));
    row.selected = true;
    return row;
}

int FileListModel::AddFiles(const QStringList &names)
{
    QList<FileListEntry> entries;
    entries.reserve(names.size());
    for (const QString &name : names)
        entries.append({name, QString()});
    return AddEntries(entries);
}

int FileListModel::AddEntries(const QList<FileListEntry> &entries)
{
    if (m_batchMode)
        return 0;
    QList<FileListRow> added;
    for (const FileListEntry &entry : entries) {
        std::optional<FileListRow> row = rowFor(entry.path);
        if (!row)
            continue;
        if (!entry.root.isEmpty())
            row->root = QDir::cleanPath(QFileInfo(entry.root).absoluteFilePath());
        const QString path = row->fullPath();
        // Duplicates are judged on fullPath. Each accepted path goes into m_paths at once, so a
        // repeat within the same call is dropped too.
        if (m_paths.contains(path))
            continue;
        m_paths.insert(path);
        // Ids only grow, so no two rows of this model ever share one; indexOfId relies on this.
        row->id = ++m_lastId;
        added.append(std::move(*row));
    }
    const int addedCount = int(added.size());
    if (addedCount == 0)
        return 0;
    // All accepted rows are appended in one insertion, after every name has been checked.
    beginInsertRows({}, count(), count() + addedCount - 1);
    m_rows.append(std::move(added));
    m_indexOfIdCurrent = false;
    endInsertRows();
    emit selectionStateChanged();
    return addedCount;
}

void FileListModel::AddDroppedFiles(const QStringList &names)
{
    if (m_batchMode)
        return;
    // Empty names are dropped, and the rest are sorted case-insensitively (stable among equals) so
    // the order does not depend on the drop order.
    QStringList sorted;
    for (const QString &name : names) {
        if (!name.isEmpty())
            sorted << name;
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QStringList expanded;
    QStringList refusals;
    for (const QString &name : std::as_const(sorted)) {
        if (FileTypeOf(name) != u"lst"_s) {
            expanded << name;
            continue;
        }
        // Each .lst is replaced by the names it lists. A refused list is noted, and an unreadable
        // one is ignored.
        try {
            expanded += ReadFileList(name);
        } catch (const FileListRefusedError &error) {
            refusals << error.message();
        } catch (const FileOpenError &) {
            // A list that cannot be read adds nothing; nobody is asked.
        }
    }
    AddFiles(expanded);
    // The refusal is thrown only after the other names were added, one message per line, so a
    // caller catching it finds the rest already in the list.
    if (!refusals.isEmpty())
        throw FileListRefusedError(refusals.join(u'\n'));
}

QStringList FileListModel::ReadFileList(const QString &path)
{
    QStringList names;
    for (const FileListEntry &entry : ReadFileListEntries(path))
        names << entry.path;
    return names;
}

QList<FileListEntry> FileListModel::ReadFileListEntries(const QString &path)
{
    QString reason;
    bool refused = false;
    // refused separates a file that was refused (FileListRefusedError) from one that could not be
    // opened (FileOpenError).
    const std::optional<QByteArray> bytes = ReadRegularFile(path, MaxFileListBytes, &reason, &refused);
    if (!bytes) {
        const QString message = u"Cannot open file \"%1\". %2"_s.arg(QDir::toNativeSeparators(path), reason);
        if (refused)
            throw FileListRefusedError(message);
        throw FileOpenError(message);
    }
    const QString text = decodeTextFile(*bytes);
    QList<FileListEntry> lines;
    QString root;
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        // Overlong lines are skipped whole, not truncated. Empty lines become entries that rowFor
        // rejects later.
        if (end - start <= MaxFileListLineLength) {
            const QString line = text.mid(start, end - start);
            // A root line sets the root for every following entry until the next one; a prefix
            // with nothing after it resets the root to none.
            if (line.startsWith(RootLinePrefix))
                root = line.mid(RootLinePrefix.size());
            else
                lines.append({line, root});
        }
        // CR LF ends one line; a CR or an LF alone ends one too.
        if (end < size && text.at(end) == u'\r' && end + 1 < size && text.at(end + 1) == u'\n')
            ++end;
        // A last line without a terminator is still read, and a final terminator adds no empty
        // line because start then reaches size.
        start = end + 1;
    }
    return lines;
}

void FileListModel::LoadFileList(const QString &path)
{
    // Reading comes first, so a list that throws leaves the rows and run states as they were. On
    // success the new entries are appended to the rows already there.
    const QList<FileListEntry> entries = ReadFileListEntries(path);
    clearRunStates();
    AddEntries(entries);
}

void FileListModel::LoadFileListQuietly(const QString &path)
{
    // Only FileOpenError is swallowed; FileListRefusedError still reaches the caller.
    try {
        LoadFileList(path);
    } catch (const FileOpenError &) {
        // A list that cannot be read adds nothing; nobody is asked.
    }
}

void FileListModel::SaveFileList(const QString &path) const
{
    QByteArray bytes;
    QString root;
    for (const FileListRow &r : m_rows) {
        // A root line is written whenever a row's root differs from the one before it, starting
        // from none. A rootless row after a rooted one gets a bare prefix line, which
        // ReadFileListEntries reads as a reset. Lines are UTF-8 ending in LF.
        if (r.root != root) {
            root = r.root;
            bytes += QString(RootLinePrefix + root).toUtf8() + '\n';
        }
        bytes += r.fullPath().toUtf8() + '\n';
    }
    if (const SaveResult saved = saveFileChecked(path, bytes); !saved) {
        throw FileCreateError(
            u"Cannot create file \"%1\". %2"_s.arg(QDir::toNativeSeparators(path), saved.reason));
    }
}

template <typename Predicate> FileListModel::Removal FileListModel::removeRowsWhere(Predicate remove)
{
    Removal removal;
    // From the last row to the first, each run of neighbours in one step.
    for (int last = count() - 1; last >= 0; --last) {
        if (!remove(m_rows.at(last)))
            continue;
        int first = last;
        while (first > 0 && remove(m_rows.at(first - 1)))
            --first;
        beginRemoveRows({}, first, last);
        for (int i = first; i <= last; ++i) {
            removal.selected = removal.selected || m_rows.at(i).selected;
            m_paths.remove(m_rows.at(i).fullPath());
        }
        m_rows.remove(first, last - first + 1);
        m_indexOfIdCurrent = false;
        endRemoveRows();
        removal.any = true;
        // The loop's --last then moves to the row just before the removed run.
        last = first;
    }
    return removal;
}

void FileListModel::RemoveSelected()
{
    // Renumbering and the signal happen only when some row was removed.
    if (removeRowsWhere([](const FileListRow &r) { return r.selected; }).any) {
        RenumLvFiles();
        emit selectionStateChanged();
    }
}

void FileListModel::SelectAll()
{
    for (FileListRow &r : m_rows)
        r.selected = true;
    if (count() > 0)
        emit dataChanged(index(0, 0), index(count() - 1, ColumnCount - 1), {SelectedRole});
    emit selectionStateChanged();
}

void FileListModel::InvertSelection()
{
    for (FileListRow &r : m_rows)
        r.selected = !r.selected;
    if (count() > 0)
        emit dataChanged(index(0, 0), index(count() - 1, ColumnCount - 1), {SelectedRole});
    emit selectionStateChanged();
}

// Every field but selected is swapped, so the selection stays at the position while the file
// moves. m_paths holds paths, not positions, and needs no change.
void FileListModel::ReplaceLvItems(int first, int second)
{
    if (first < 0 || second < 0 || first >= count() || second >= count())
        return;
    FileListRow &a = m_rows[first];
    FileListRow &b = m_rows[second];
    std::swap(a.id, b.id);
    std::swap(a.type, b.type);
    std::swap(a.file, b.file);
    std::swap(a.directory, b.directory);
    std::swap(a.root, b.root);
    std::swap(a.result, b.result);
    std::swap(a.runState, b.runState);
    std::swap(a.runDetail, b.runDetail);
    m_indexOfIdCurrent = false;
    emitRowChanged(first);
    emitRowChanged(second);
    RenumLvFiles();
}

void FileListModel::RenumLvFiles()
{
    if (count() > 0)
        emit dataChanged(index(0, NoColumn), index(count() - 1, NoColumn), {Qt::DisplayRole});
}

void FileListModel::RemoveSucceededRows()
{
    // Rows whose result is "0" go; the selection signal is sent only when a selected row was among
    // them.
    if (removeRowsWhere([](const FileListRow &r) { return r.result == u"0"_s; }).selected)
        emit selectionStateChanged();
}

void FileListModel::LoadStrings()
{
    // Views fetch the headers again through headerData, picking up the strings of the current
    // language.
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void FileListModel::setSelected(int index, bool selected)
{
    if (index < 0 || index >= count() || m_rows.at(index).selected == selected)
        return;
    m_rows[index].selected = selected;
    emitRowChanged(index);
    emit selectionStateChanged();
}

void FileListModel::setSelectedRows(const QList<int> &indexes, bool selected)
{
    // Only rows whose value really changes are counted. One dataChanged spans the first to the
    // last of them, unchanged rows in between included, and nothing is emitted when none changed.
    int first = count();
    int last = -1;
    for (const int i : indexes) {
        if (i < 0 || i >= count() || m_rows.at(i).selected == selected)
            continue;
        m_rows[i].selected = selected;
        first = std::min(first, i);
        last = std::max(last, i);
    }
    if (last < 0)
        return;
    emit dataChanged(index(first, 0), index(last, ColumnCount - 1), {SelectedRole});
    emit selectionStateChanged();
}

int FileListModel::selectedCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const FileListRow &r) { return r.selected; }));
}

QList<int> FileListModel::selectedRows() const
{
    QList<int> result;
    for (int i = 0; i < count(); ++i) {
        if (m_rows.at(i).selected)
            result << i;
    }
    return result;
}

QStringList FileListModel::selectedPaths() const
{
    QStringList paths;
    for (const FileListRow &r : m_rows) {
        if (r.selected)
            paths << r.fullPath();
    }
    return paths;
}

int FileListModel::indexOfId(quint64 id) const
{
    // The map is rebuilt on the first lookup after the rows changed; an unknown id gives -1.
    if (!m_indexOfIdCurrent) {
        m_indexOfId.clear();
        m_indexOfId.reserve(count());
        for (int i = 0; i < count(); ++i)
            m_indexOfId.insert(m_rows.at(i).id, i);
        m_indexOfIdCurrent = true;
    }
    return m_indexOfId.value(id, -1);
}

void FileListModel::setResult(int index, const QString &result)
{
    if (index < 0 || index >= count())
        return;
    m_rows[index].result = result;
    emit dataChanged(this->index(index, ResultColumn), this->index(index, ResultColumn), {Qt::DisplayRole});
}

void FileListModel::setRunState(int index, RowRunState state, const QString &detail)
{
    if (index < 0 || index >= count())
        return;
    FileListRow &r = m_rows[index];
    // An identical state and detail emit nothing.
    if (r.runState == state && r.runDetail == detail)
        return;
    r.runState = state;
    r.runDetail = detail;
    emitStateChanged(index, index);
}

void FileListModel::clearRunStates()
{
    int first = count();
    int last = -1;
    for (int i = 0; i < count(); ++i) {
        FileListRow &r = m_rows[i];
        // Rows already at None with no detail are skipped. One signal spans the first to the last
        // row that was reset.
        if (r.runState == RowRunState::None && r.runDetail.isEmpty())
            continue;
        r.runState = RowRunState::None;
        r.runDetail.clear();
        first = std::min(first, i);
        last = i;
    }
    if (last >= 0)
        emitStateChanged(first, last);
}

QString FileListModel::RunStateText(RowRunState state, bool decoding)
{
    const QString group = u"INPUT_OUTPUT"_s;
    switch (state) {
    // None gives empty text, leaving the state cell blank.
    case RowRunState::None:
        return QString();
    case RowRunState::Waiting:
        return CatalogueString(group, u"StateWaiting"_s);
    case RowRunState::Encoding:
        return CatalogueString(group, decoding ? u"StateDecoding"_s : u"StateEncoding"_s);
    case RowRunState::Done:
        return CatalogueString(group, u"StateDone"_s);
    case RowRunState::Failed:
        return CatalogueString(group, u"StateFailed"_s);
    case RowRunState::Skipped:
        return CatalogueString(group, u"StateSkipped"_s);
    case RowRunState::Aborted:
        return CatalogueString(group, u"StateAborted"_s);
    }
    return QString();
}

void FileListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_paths.clear();
    m_indexOfIdCurrent = false;
    endResetModel();
    emit selectionStateChanged();
}

void FileListModel::emitRowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void FileListModel::emitStateChanged(int first, int last)
{
    // The tooltip and RunStateRole are announced too, since both come from runState and runDetail.
    emit dataChanged(index(first, StateColumn), index(last, StateColumn),
                     {Qt::DisplayRole, Qt::ToolTipRole, RunStateRole});
}

namespace {

// The add-files dialog's filters as built in: "All audio files" first,
// then one filter per kind of input.
QString builtInOpenFilters()
{
    QStringList parts;
    // Keys OpenDialogFilter0, 1, and so on are read until the first empty text, then joined with
    // "|".
    for (int n = 0;; ++n) {
        const QString text = BuiltInText(u"MAIN"_s, u"OpenDialogFilter"_s + QString::number(n));
        if (text.isEmpty())
            break;
        parts << text;
    }
    return parts.join(u'|');
}

} // namespace

DialogFilters InitFilters()
{
    const QString main = u"MAIN"_s;
    DialogFilters filters{builtInOpenFilters(), BuiltInText(main, u"OpenDialogFL"_s),
                          BuiltInText(main, u"SaveDialogFL"_s), BuiltInText(main, u"FLExt"_s)};
    // The built-in texts stand when no language file is open.
    if (!IsLangFileOpen())
        return filters;

    // A key that exists with an empty value still adds its "|", so read the
    // file itself rather than through the lookups (which fall back on empty).
    const ProfileFile langFile(CurrentLangFileName());
    QString text;
    // Keys 0 to 20 are read from the file itself, and each present key adds its value and a "|".
    // Values "Audio", "" and "*.mp3" give "Audio||*.mp3|", which the replace turns into
    // "Audio|*.mp3|".
    for (int n = 0; n <= 20; ++n) {
        if (const auto value = langFile.value(u"MAIN"_s, u"OpenDialogFilter"_s + QString::number(n)))
            text += *value + u'|';
    }
    text.replace(u"||"_s, u"|"_s);
    // Without any such key in the file, the built-in filter stays.
    if (!text.isEmpty())
        filters.addFiles = text;
    filters.openFileList = CatalogueString(main, u"OpenDialogFL"_s);
    filters.saveFileList = CatalogueString(main, u"SaveDialogFL"_s);
    filters.fileListExtension = CatalogueString(main, u"FLExt"_s);
    return filters;
}

QStringList ToQtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // Parts are taken in description/patterns pairs, and an odd last part, such as the empty one
    // after a final "|", is ignored. "Audio|*.mp3;*.wav" gives "Audio (*.mp3 *.wav)", and a pair
    // whose halves are both blank is skipped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        if (description.isEmpty() && parts.at(i + 1).trimmed().isEmpty())
            continue;
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &pattern : patterns)
            pattern = pattern.trimmed();
        result << u"%1 (%2)"_s.arg(description, patterns.join(QLatin1Char(' ')));
    }
    return result;
}

} // namespace sonwick
