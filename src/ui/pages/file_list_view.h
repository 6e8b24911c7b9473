#pragma once

#include <QStyledItemDelegate>
#include <QTableView>

namespace sonwick {

class FileListModel;

// Draws the rows of files to be decoded in bold.
class TFileListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The font a cell of `index` is drawn with, starting from `base`.
    static QFont cellFont(const QModelIndex &index, QFont base);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// The input file list lvFiles: a report view over the file list model. The
// selection lives in the model; this view mirrors it both ways. Rows are
// reordered by dragging one onto another, and files dropped from the file
// manager are added.
class TFileListView : public QTableView
{
    Q_OBJECT

public:
    explicit TFileListView(FileListModel *model, QWidget *parent = nullptr);

    FileListModel *fileList() const { return m_fileList; }

    // A drag from this list dropped at `position` (viewport coordinates):
    // exchanges the first selected row with the row under that point.
    void lvFilesDragDrop(const QPoint &position);

signals:
    // Files dropped from outside (local paths, in the order dropped).
    void filesDropped(const QStringList &paths);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void copySelectionToModel(const QItemSelection &selected, const QItemSelection &deselected);
    void copySelectionFromModel();
    void layoutColumns();
    // Wide enough for the column title and every state text in the current language.
    void fitStateColumn();
    // The file column gives up width (down to a floor) until the last
    // column's title shows whole, unless the user sized the columns.
    void fitFileColumn();

    FileListModel *m_fileList;
    bool m_syncing = false;
    bool m_fittingColumns = false;
    bool m_columnsSizedByUser = false;
};

// Local file paths of a drop from the file manager (text/uri-list).
QStringList droppedLocalFiles(const QMimeData *mime);

} // namespace sonwick
