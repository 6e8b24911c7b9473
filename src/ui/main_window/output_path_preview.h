#pragma once

#include <QObject>

namespace sonwick {

class FileListModel;
class ProgramOptionsView;
class TFileListView;
struct InOutPage;

// Shows in the Input / Output page where the list's current row (else its
// first selected row) would be written with the output options as they
// stand, the name pattern as it is being typed included, as the Expert page
// shows the command line; a refused pattern's message until the next change.
class OutputPathPreview : public QObject
{
    Q_OBJECT

public:
    OutputPathPreview(FileListModel &files, const InOutPage &page, ProgramOptionsView &options,
                      QObject *parent);

    void update();

private:
    FileListModel &m_files;
    const InOutPage &m_page;
    ProgramOptionsView &m_options;
};

} // namespace sonwick
