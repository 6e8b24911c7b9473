#pragma once

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace sonwick {

class FileListModel;
class TFileListView;

// The controls of the Input / Output page that the window works with.
struct InOutPage
{
    QWidget *page = nullptr; // tsInOut
    TFileListView *lvFiles = nullptr;
    QRadioButton *rbOutIn = nullptr;
    QRadioButton *rbUseBelow = nullptr;
    QLineEdit *edOutDir = nullptr;
    QAbstractButton *btnBrowseOutDir = nullptr;
    QCheckBox *chKeepFolderStructure = nullptr;
    QLineEdit *edOutNamePattern = nullptr;
    // The output path of the list's current row, or why there is none.
    QLineEdit *edOutputPreview = nullptr;
    QCheckBox *chSkipConverted = nullptr;
    QCheckBox *chCopyPictures = nullptr;
    QCheckBox *chDeleteInput = nullptr;
    QCheckBox *chRemoveFromList = nullptr;
    QCheckBox *chOverwrite = nullptr;
};

// The Input / Output page tsInOut: the input file list above a splitter, the
// output folder choice (with keeping the folder structure), the name pattern
// and the output path it gives, and the run options below it.
InOutPage createInOutPage(FileListModel *files);

} // namespace sonwick
