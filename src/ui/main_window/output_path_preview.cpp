/*
 * Keeps the Input / Output page's preview box showing the output path of one list row. The
 * constructor connects update to option changes, to the view's current-row changes, and to rows
 * inserted or removed, a model reset and a selection change in the file list. update picks the
 * row, builds a copy of the output options with the pattern box's live text and writes the text
 * PreviewOutputPath returns. A refused pattern's message replaces the preview until the next
 * update call.
 */
#include "ui/main_window/output_path_preview.h"

#include "app/output_preview.h"
#include "filelist/file_list_model.h"
#include "ui/main_window/program_options_view.h"
#include "ui/pages/file_list_view.h"
#include "ui/pages/in_out_page.h"

#include <QItemSelectionModel>
#include <QLineEdit>

namespace sonwick {

OutputPathPreview::OutputPathPreview(FileListModel &files, const InOutPage &page, ProgramOptionsView &options,
                                     QObject *parent)
    : QObject(parent), m_files(files), m_page(page), m_options(options)
{
    connect(&options, &ProgramOptionsView::outputChanged, this, &OutputPathPreview::update);
    connect(&options, &ProgramOptionsView::patternRefused, this, [this](const QString &message) {
        m_page.edOutputPreview->setText(message);
        m_page.edOutputPreview->setCursorPosition(0);
    });
    connect(page.lvFiles->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &OutputPathPreview::update);
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&files, signal, this, &OutputPathPreview::update);
    connect(&files, &QAbstractItemModel::modelReset, this, &OutputPathPreview::update);
    connect(&files, &FileListModel::selectionStateChanged, this, &OutputPathPreview::update);
    update();
}

void OutputPathPreview::update()
{
    // A current index past the end of the model, as after rows are removed, is treated like no
    // current row.
    int row = m_page.lvFiles->currentIndex().isValid() ? m_page.lvFiles->currentIndex().row() : -1;
    if (row < 0 || row >= m_files.count()) {
        const QList<int> selected = m_files.selectedRows();
        // With no usable current row and nothing selected, row stays -1 and the preview is
        // emptied.
        row = selected.isEmpty() ? -1 : selected.first();
    }
    QString text;
    if (row >= 0) {
        const FileListRow &listRow = m_files.row(row);
        OutputOptions options = m_options.output();
        // The record holds only a committed pattern, so the box's text is used to preview the
        // pattern while it is being typed.
        options.OutNamePattern = m_page.edOutNamePattern->text();
        text = PreviewOutputPath({listRow.id, listRow.fullPath(), listRow.root}, options).text;
    }
    // Setting the same text again would move the cursor; position 0 shows the start of a long
    // path.
    if (m_page.edOutputPreview->text() != text) {
        m_page.edOutputPreview->setText(text);
        m_page.edOutputPreview->setCursorPosition(0);
    }
}

} // namespace sonwick
