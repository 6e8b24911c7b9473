#pragma once

#include <QObject>
#include <QString>

namespace sonwick {

class CommandGuard;
class TFormMain;

// The main window's commands that ask for a file or a folder first; the
// window then does the work with the path chosen. Connects itself to the
// window's actions and browse buttons.
class MainWindowDialogs : public QObject
{
    Q_OBJECT

public:
    MainWindowDialogs(TFormMain &window, const CommandGuard &guard);

    void addFiles();
    void addFolder();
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
