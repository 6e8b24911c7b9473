/*
 * Implements the input file list view and the delegate that chooses its cell fonts. The selection
 * lives in FileListModel. copySelectionToModel pushes the view's selection changes into the model,
 * and copySelectionFromModel rebuilds the view's selection from the model after inserts, removals,
 * resets and selection-role changes. The shared m_syncing flag stops either one from re-entering
 * the other. A drop from the view itself reorders rows through lvFilesDragDrop, and a drop of
 * local file URLs emits filesDropped. Column widths are fitted to the state texts and the viewport
 * width until the user resizes a column; m_fittingColumns tells the view's own resizing apart from
 * the user's.
 */
#include "ui/pages/file_list_view.h"

#include "filelist/file_list_model.h"

#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QUrl>

#include <algorithm>

namespace sonwick {

namespace {
// The file column's designed width, and the least it gives up to the others.
constexpr int kFileColumnWidth = 280;
constexpr int kFileColumnFloor = 120;
} // namespace

// A missing or non-boolean DecodableRole value converts to false, which gives normal weight.
QFont TFileListDelegate::cellFont(const QModelIndex &index, QFont base)
{
    base.setBold(index.data(FileListModel::DecodableRole).toBool());
    return base;
}

void TFileListDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The base call fills in text, colours and alignment first; only the font is replaced
    // afterwards.
    option->font = cellFont(index, option->font);
}

// Keeps only URLs that name a local file with a non-empty path, in the drop's order. A null mime
// or a drop without URLs gives an empty list.
QStringList droppedLocalFiles(const QMimeData *mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl &url : mime->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths << url.toLocalFile();
    }
    return paths;
}

TFileListView::TFileListView(FileListModel *model, QWidget *parent) : QTableView(parent), m_fileList(model)
{
    setObjectName(QStringLiteral("lvFiles"));
    setModel(model);
    setItemDelegate(new TFileListDelegate(this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are chosen with the arrow keys; Tab moves on to the next control.
    setTabKeyNavigation(false);
    setShowGrid(true);
    setSortingEnabled(false);
    setWordWrap(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setDropIndicatorShown(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    verticalHeader()->hide();
    // Row height is the font height plus 6 pixels, so 14 gives 20.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setStretchLastSection(true);
    setColumnWidth(FileListModel::NoColumn, 40);
    setColumnWidth(FileListModel::TypeColumn, 40);
    setColumnWidth(FileListModel::FileColumn, kFileColumnWidth);
    // fitStateColumn finishes by calling fitFileColumn, so both widths are fitted before the first
    // show.
    fitStateColumn();
    // The connection is made after the initial widths are set, so those widths do not count. After
    // it, any resize not made by the fit methods marks the columns as sized by the user, and
    // fitFileColumn then leaves the file column alone.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!m_fittingColumns)
            m_columnsSizedByUser = true;
    });
    // The result column holds the encoder's exit code for the run; never shown.
    setColumnHidden(FileListModel::ResultColumn, true);

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFileListView::copySelectionToModel);
    connect(model, &FileListModel::selectionStateChanged, this, &TFileListView::copySelectionFromModel);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TFileListView::copySelectionFromModel);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TFileListView::copySelectionFromModel);
    connect(model, &QAbstractItemModel::modelReset, this, &TFileListView::copySelectionFromModel);
    // The titles change with the language, and the state texts with them.
    connect(model, &QAbstractItemModel::headerDataChanged, this, &TFileListView::fitStateColumn);
    // Results and numbers change often during a run; only a change that may
    // touch the selection is copied.
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                // An empty roles list means any role may have changed, so the selection is copied
                // in that case too.
                if (roles.isEmpty() || roles.contains(FileListModel::SelectedRole))
                    copySelectionFromModel();
            });
}

namespace {

// Expands each range into its rows: ranges over rows 2–4 and 7 give 2, 3, 4, 7.
QList<int> rowsOf(const QItemSelection &selection)
{
    QList<int> rows;
    for (const QItemSelectionRange &range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows << row;
    }
    return rows;
}

} // namespace

void TFileListView::copySelectionToModel(const QItemSelection &selected, const QItemSelection &deselected)
{
    // Skips selection changes made by copySelectionFromModel, and while the model is being updated
    // any model signal that reaches copySelectionFromModel is ignored.
    if (m_syncing)
        return;
    m_syncing = true;
    // The model is told about rows that left the selection before rows that joined it.
    m_fileList->setSelectedRows(rowsOf(deselected), false);
    m_fileList->setSelectedRows(rowsOf(selected), true);
    m_syncing = false;
}

void TFileListView::copySelectionFromModel()
{
    if (m_syncing)
        return;
    m_syncing = true;
    // One range per run of selected rows: a list of thousands of selected
    // rows is then a single range.
    QItemSelection selection;
    // Each range runs from column 0 to the last column, so it covers whole rows. With rows 3, 4, 5
    // and 7 selected, the loop gives the ranges 3–5 and 7–7.
    const int last = m_fileList->columnCount() - 1;
    const int rows = m_fileList->count();
    for (int row = 0; row < rows; ++row) {
        if (!m_fileList->isSelected(row))
            continue;
        const int first = row;
        while (row + 1 < rows && m_fileList->isSelected(row + 1))
            ++row;
        selection.append(QItemSelectionRange(m_fileList->index(first, 0), m_fileList->index(row, last)));
    }
    // ClearAndSelect replaces the view's selection outright, so an empty model selection clears
    // it. The selectionChanged this emits returns early because m_syncing is set.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}

void TFileListView::lvFilesDragDrop(const QPoint &position)
{
    const QList<int> selected = m_fileList->selectedRows();
    const int target = rowAt(position.y());
    // Nothing happens when no row is selected, or when the point lies below the last row, because
    // rowAt then returns -1.
    if (selected.isEmpty() || target < 0)
        return;
    m_fileList->ReplaceLvItems(selected.first(), target);
    m_fileList->RenumLvFiles();
}

void TFileListView::dragEnterEvent(QDragEnterEvent *event)
{
    // Drags from this view are accepted for reordering, and any drag carrying URLs is accepted;
    // filtering to local files waits until the drop.
    if (event->source() == this || event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TFileListView::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() == this || event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TFileListView::dropEvent(QDropEvent *event)
{
    if (event->source() == this) {
        // Copy, not move: the base class must not delete the dragged rows.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        lvFilesDragDrop(event->position().toPoint());
        return;
    }
    const QStringList paths = droppedLocalFiles(event->mimeData());
    // A drop whose URLs include no local file is refused.
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit filesDropped(paths);
}

void TFileListView::fitStateColumn()
{
    // Rows to decode are drawn in bold.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // Measured in bold because rows to decode are drawn bold. The width is the largest of the
    // title and every state text, with and without decoding.
    int width = metrics.horizontalAdvance(
        m_fileList->headerData(FileListModel::StateColumn, Qt::Horizontal).toString());
    for (const RowRunState state : {RowRunState::Waiting, RowRunState::Encoding, RowRunState::Done,
                                    RowRunState::Failed, RowRunState::Skipped}) {
        for (const bool decoding : {false, true})
            width = std::max(width, metrics.horizontalAdvance(FileListModel::RunStateText(state, decoding)));
    }
    // Room for the cell margins and the header's own padding.
    m_fittingColumns = true;
    setColumnWidth(FileListModel::StateColumn,
                   width + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin) + 12);
    m_fittingColumns = false;
    // The new state width is one of the widths fitFileColumn subtracts, so the file column is
    // fitted again.
    fitFileColumn();
}

void TFileListView::fitFileColumn()
{
    if (m_columnsSizedByUser)
        return;
    QStyleOptionHeader option;
    option.initFrom(horizontalHeader());
    option.text = m_fileList->headerData(FileListModel::DirectoryColumn, Qt::Horizontal).toString();
    // The width the header section needs to show the directory title in the current style.
    const int directoryTitle =
        style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), horizontalHeader()).width();
    int others = 0;
    for (const int column : {FileListModel::NoColumn, FileListModel::TypeColumn, FileListModel::StateColumn})
        others += columnWidth(column);
    const int room = viewport()->width() - others - directoryTitle;
    m_fittingColumns = true;
    // The file column width is clamped between 120 and 280. With a viewport of 600, others of
    // 40+40+82 and a title of 70, room is 368, which gives 280. With a viewport of 300, room is
    // 68, which gives 120.
    setColumnWidth(FileListModel::FileColumn, std::clamp(room, kFileColumnFloor, kFileColumnWidth));
    m_fittingColumns = false;
}

void TFileListView::resizeEvent(QResizeEvent *event)
{
    // The base class runs first so that the viewport width read by fitFileColumn is already the
    // new one.
    QTableView::resizeEvent(event);
    layoutColumns();
}

void TFileListView::layoutColumns()
{
    setColumnHidden(FileListModel::ResultColumn, true);
    fitFileColumn();
}

} // namespace sonwick
