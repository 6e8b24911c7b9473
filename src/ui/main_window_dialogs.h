#pragma once

#include <QString>

namespace sonwick {

class TFormMain;

// The main window's commands that ask for a file or a folder first; the
// window then does the work with the path chosen.
class MainWindowDialogs
{
public:
    explicit MainWindowDialogs(TFormMain &window) : m_window(window) {}

    void addFiles();
    void loadFileList();
    void saveFileList();
    void loadPreset();
    void savePreset();
    void saveScript();
    void browseOutputFolder();
    void browseLameExe();

    // Where the add-files dialog starts ("Default settings..." resets it).
    void setAddFilesFolder(const QString &folder) { m_addFilesFolder = folder; }

private:
    TFormMain &m_window;
    QString m_addFilesFolder;
};

} // namespace sonwick
