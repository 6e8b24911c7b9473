#pragma once

class QWidget;

namespace sonwick {

class FileListModel;
class TFileListView;

// The Input / Output page tsInOut: the input file list above a splitter, the
// output folder choice and the three run options below it.
QWidget *createInOutPage(FileListModel *files);

} // namespace sonwick
