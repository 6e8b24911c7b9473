#pragma once

#include "filelist/file_list_model.h"

#include <QObject>
#include <QString>

#include <functional>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace sonwick {

class CommandGuard;
class FolderAdding;
class ProgramOptionsView;
class SettingsFiles;
struct MainActions;

// What the path dialogs open over, what starts them and where the chosen
// path goes. The folders, the encoder and the filters are read each time a
// dialog opens: they change while the program runs.
struct DialogTargets
{
    QWidget *window = nullptr; // the dialogs' parent
    const MainActions *actions = nullptr;
    QAbstractButton *btnBrowseOutDir = nullptr;
    QAbstractButton *btnBrowseLameExe = nullptr;
    QLineEdit *edOutDir = nullptr; // takes the chosen output folder
    FileListModel *files = nullptr;
    FolderAdding *folderAdding = nullptr; // takes the chosen folder
    SettingsFiles *settingsFiles = nullptr;
    ProgramOptionsView *programOptions = nullptr;
    std::function<QString()> programFolder;
    std::function<QString()> presetsFolder;
    std::function<QString()> lameExe;
    std::function<DialogFilters()> filters;
};

// The main window's commands that ask for a file or a folder first, then
// hand the path chosen to the part that does the work. Connects itself to
// the actions and browse buttons of `targets`.
class MainWindowDialogs : public QObject
{
    Q_OBJECT

public:
    MainWindowDialogs(DialogTargets targets, const CommandGuard &guard, QObject *parent = nullptr);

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

signals:
    // An encoder was picked in its dialog (and shown in its box).
    void lameExeChosen(const QString &path);

private:
    DialogTargets m_targets;
    QString m_addFilesFolder;
};

} // namespace sonwick
