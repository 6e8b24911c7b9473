#pragma once

class QAbstractButton;
class QCheckBox;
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
    QCheckBox *chDeleteInput = nullptr;
    QCheckBox *chRemoveFromList = nullptr;
    QCheckBox *chOverwrite = nullptr;
};

// The Input / Output page tsInOut: the input file list above a splitter, the
// output folder choice and the three run options below it.
InOutPage createInOutPage(FileListModel *files);

} // namespace sonwick
