/*
 * Builds the Input / Output page: a caption, and below it a vertical splitter with the file list
 * above the output panel. The output panel holds the output-folder group, the name pattern with
 * its read-only preview, and five run-option check boxes. Each control the window works with is
 * stored into the InOutPage passed by reference, and that same struct is returned. Captions are
 * tied to their edits and list through NameByCaption.
 */
#include "ui/pages/in_out_page.h"

#include "ui/controls/accessible_controls.h"
#include "ui/pages/file_list_view.h"
#include "ui/support/button_seam.h"
#include "ui/support/widget_factory.h"

#include <QGridLayout>
#include <QSplitter>
#include <QVBoxLayout>

namespace sonwick {

namespace {

QWidget *createOutputPanel(InOutPage &controls)
{
    auto *panel = named(new QWidget, QStringLiteral("pnOutput"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(2);

    QGroupBox *folder = makeGroup(panel, QStringLiteral("gbOutDir"));
    auto *grid = new QGridLayout(folder);
    grid->setVerticalSpacing(3);
    // Stored settings may clear both, so the toolkit must not keep one checked;
    // checking one still clears the other.
    QRadioButton *outIn = makeRadioOption(folder, QStringLiteral("rbOutIn"));
    QRadioButton *useBelow = makeRadioOption(folder, QStringLiteral("rbUseBelow"));
    QObject::connect(outIn, &QRadioButton::toggled, useBelow, [useBelow](bool on) {
        if (on)
            useBelow->setChecked(false);
    });
    QObject::connect(useBelow, &QRadioButton::toggled, outIn, [outIn](bool on) {
        if (on)
            outIn->setChecked(false);
    });
    // This is checked after the handlers are connected, so useBelow is already unchecked through
    // them as well.
    outIn->setChecked(true);
    // The grid has three rows: rbOutIn across all three columns; then the second radio, the folder
    // edit and the browse button; then the keep-structure check under the edit.
    grid->addWidget(outIn, 0, 0, 1, 3);
    grid->addWidget(useBelow, 1, 0);
    controls.rbOutIn = outIn;
    controls.rbUseBelow = useBelow;
    controls.edOutDir = makeEdit(folder, QStringLiteral("edOutDir"));
    NameByCaption(*controls.edOutDir, *useBelow);
    controls.btnBrowseOutDir = createCaptionButton(folder, QStringLiteral("btnBrowseOutDir"));
    grid->addWidget(controls.edOutDir, 1, 1);
    grid->addWidget(controls.btnBrowseOutDir, 1, 2);
    // Only an output folder of its own can take the tree.
    controls.chKeepFolderStructure = makeCheck(folder, QStringLiteral("chKeepFolderStructure"));
    // Starts disabled to match useBelow, which starts unchecked. From the next connection on, it
    // follows useBelow's checked state, including when stored settings set that button.
    controls.chKeepFolderStructure->setEnabled(false);
    QObject::connect(useBelow, &QRadioButton::toggled, controls.chKeepFolderStructure, &QWidget::setEnabled);
    grid->addWidget(controls.chKeepFolderStructure, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    column->addWidget(folder);

    auto *names = new QGridLayout;
    names->setContentsMargins(0, 2, 0, 2);
    names->setVerticalSpacing(3);
    QLabel *patternCaption = makeLabel(panel, QStringLiteral("lblOutNamePattern"));
    controls.edOutNamePattern = makeEdit(panel, QStringLiteral("edOutNamePattern"));
    controls.edOutNamePattern->setPlaceholderText(
        QStringLiteral("%albumartist%/%album%/[%disc%-]%track% %title%"));
    NameByCaption(*controls.edOutNamePattern, *patternCaption);
    QLabel *previewCaption = makeLabel(panel, QStringLiteral("lblOutputPreview"));
    controls.edOutputPreview = makeEdit(panel, QStringLiteral("edOutputPreview"));
    controls.edOutputPreview->setReadOnly(true);
    NameByCaption(*controls.edOutputPreview, *previewCaption);
    names->addWidget(patternCaption, 0, 0);
    names->addWidget(controls.edOutNamePattern, 0, 1);
    names->addWidget(previewCaption, 1, 0);
    names->addWidget(controls.edOutputPreview, 1, 1);
    names->setColumnStretch(1, 1);
    column->addLayout(names);

    controls.chSkipConverted = makeCheck(panel, QStringLiteral("chSkipConverted"));
    controls.chCopyPictures = makeCheck(panel, QStringLiteral("chCopyPictures"));
    controls.chDeleteInput = makeCheck(panel, QStringLiteral("chDeleteInput"));
    controls.chRemoveFromList = makeCheck(panel, QStringLiteral("chRemoveFromList"));
    // Remove-from-list starts checked; the other four run options start unchecked.
    controls.chRemoveFromList->setChecked(true);
    controls.chOverwrite = makeCheck(panel, QStringLiteral("chOverwrite"));
    for (QCheckBox *option : {controls.chSkipConverted, controls.chCopyPictures, controls.chDeleteInput,
                              controls.chRemoveFromList, controls.chOverwrite})
        column->addWidget(option);
    return panel;
}

} // namespace

InOutPage createInOutPage(FileListModel *files)
{
    InOutPage controls;
    auto *page = named(new QWidget, QStringLiteral("tsInOut"));
    controls.page = page;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    QLabel *caption = makeLabel(page, QStringLiteral("lblInputFiles"));
    column->addWidget(caption);

    auto *splitter = named(new QSplitter(Qt::Vertical, page), QStringLiteral("splitInOut"));
    // Neither pane can be dragged down to nothing; the list also keeps at least 60 pixels.
    splitter->setChildrenCollapsible(false);
    auto *list = new TFileListView(files, splitter);
    list->setMinimumHeight(60);
    controls.lvFiles = list;
    NameByCaption(*list, *caption);
    splitter->addWidget(list);
    QWidget *output = createOutputPanel(controls);
    splitter->addWidget(output);
    // Extra height goes to the list, while the output panel keeps its own height when the page
    // grows.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    column->addWidget(splitter, 1);
    return controls;
}

} // namespace sonwick
