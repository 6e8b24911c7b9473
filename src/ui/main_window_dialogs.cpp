/*
 * Runs the main window's commands that need a path first. Each method opens a file or folder
 * dialog and returns quietly when the dialog gives back an empty path. Otherwise it hands the
 * chosen path to the window's file list, folder adding, settings files or option views. The
 * constructor starts every command through the CommandGuard, either with onTriggered for actions
 * or with run for the two browse buttons, never straight from the signal. The only state kept here
 * is the add-files start folder; the other dialogs start in the program, presets or current
 * folders the window reports.
 */
#include "ui/main_window_dialogs.h"

#include "filelist/file_list_model.h"
#include "localization/string_catalogue.h"
#include "ui/command_guard.h"
#include "ui/folder_adding.h"
#include "ui/form_main.h"
#include "ui/pages/in_out_page.h"
#include "ui/pages/options_page.h"
#include "ui/program_options_view.h"
#include "ui/settings_files.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace sonwick {

namespace {

// A save dialog that adds `suffix` to a name typed without one.
QString askSaveFile(QWidget *parent, const QString &folder, const QString &filter, const QString &suffix)
{
    // A QFileDialog object is used instead of the static save call so that a default suffix can be
    // set. With suffix "ini", a typed name "mine" comes back as "mine.ini".
    QFileDialog dialog(parent, QString(), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(ToQtNameFilters(filter));
    dialog.setDefaultSuffix(suffix);
    // Cancelling, or accepting with nothing selected, gives an empty string, and each caller here
    // treats an empty string as "do nothing".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// The filter text is converted by ToQtNameFilters and joined with ";;", the separator
// getOpenFileName expects between filters.
QString askOpenFile(QWidget *parent, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, QString(), folder,
                                        ToQtNameFilters(filter).join(QStringLiteral(";;")));
}

// Shared by loadPreset and savePreset, so both dialogs offer the same .ini filter.
const QString kSettingsFilter = QStringLiteral("INI Files|*.ini");

} // namespace

// Parented to the window, so this object lives as long as the window. Browse buttons are not
// actions, so their clicked signals are connected directly and the call is wrapped in guard.run.
// Those lambdas capture the guard by reference, so the guard must outlive this object.
MainWindowDialogs::MainWindowDialogs(TFormMain &window, const CommandGuard &guard)
    : QObject(&window), m_window(window)
{
    const MainActions &a = window.commands();
    guard.onTriggered(a.actAddFiles, this, [this] { addFiles(); });
    guard.onTriggered(a.actAddFolder, this, [this] { addFolder(); });
    guard.onTriggered(a.actLoadFileList, this, [this] { loadFileList(); });
    guard.onTriggered(a.actSaveFileList, this, [this] { saveFileList(); });
    guard.onTriggered(a.actLoadPreset, this, [this] { loadPreset(); });
    guard.onTriggered(a.actSavePreset, this, [this] { savePreset(); });
    guard.onTriggered(a.actSaveBat, this, [this] { saveScript(); });
    connect(window.inOutPage().btnBrowseOutDir, &QAbstractButton::clicked, this,
            [this, &guard] { guard.run([this] { browseOutputFolder(); }); });
    connect(window.optionsPage().btnBrowseLameExe, &QAbstractButton::clicked, this,
            [this, &guard] { guard.run([this] { browseLameExe(); }); });
}

// A cancelled dialog gives an empty list, which is passed to AddFiles as it is. This method never
// changes m_addFilesFolder, so the dialog opens in the same folder each time until
// setAddFilesFolder is called.
void MainWindowDialogs::addFiles()
{
    const QStringList paths = QFileDialog::getOpenFileNames(
        &m_window, QString(), m_addFilesFolder,
        ToQtNameFilters(m_window.dialogFilters().addFiles).join(QStringLiteral(";;")));
    m_window.fileList()->AddFiles(paths);
}

// Starts in the same folder as addFiles and passes the one chosen folder as a one-item list; a
// cancelled dialog adds nothing.
void MainWindowDialogs::addFolder()
{
    const QString title = CatalogueString(QStringLiteral("INPUT_OUTPUT"), QStringLiteral("SelectDirectory"));
    const QString folder =
        QFileDialog::getExistingDirectory(&m_window, title, m_addFilesFolder, QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        m_window.folderAdding().addFolders({folder});
}

void MainWindowDialogs::loadFileList()
{
    const QString path =
        askOpenFile(&m_window, m_window.programFolder(), m_window.dialogFilters().openFileList);
    if (!path.isEmpty())
        m_window.fileList()->LoadFileList(path);
}

// The file-list extension from the window's dialog filters becomes the default suffix, so a bare
// name gets it appended.
void MainWindowDialogs::saveFileList()
{
    const DialogFilters &filters = m_window.dialogFilters();
    const QString path =
        askSaveFile(&m_window, m_window.programFolder(), filters.saveFileList, filters.fileListExtension);
    if (!path.isEmpty())
        m_window.fileList()->SaveFileList(path);
}

void MainWindowDialogs::loadPreset()
{
    const QString path = askOpenFile(&m_window, m_window.presetsFolder(), kSettingsFilter);
    if (!path.isEmpty())
        m_window.settingsFiles().loadLameSettings(path);
}

void MainWindowDialogs::savePreset()
{
    const QString path =
        askSaveFile(&m_window, m_window.presetsFolder(), kSettingsFilter, QStringLiteral("ini"));
    if (!path.isEmpty())
        m_window.settingsFiles().saveLameSettings(path);
}

// Returns before any dialog opens when no file in the list is selected. Otherwise a bare name such
// as "convert" is saved as "convert.sh".
void MainWindowDialogs::saveScript()
{
    if (m_window.fileList()->selectedCount() == 0)
        return;
    const QString path = askSaveFile(&m_window, m_window.programFolder(),
                                     QStringLiteral("Shell scripts|*.sh"), QStringLiteral("sh"));
    if (!path.isEmpty())
        m_window.settingsFiles().saveBatchScript(path);
}

// The dialog starts in the folder typed in the output box, but only if that text names an existing
// folder. A blank box, or a path that is not a folder, falls back to the program folder. The
// chosen folder replaces the box text, and a cancelled dialog leaves the box as it was.
void MainWindowDialogs::browseOutputFolder()
{
    QLineEdit *edit = m_window.inOutPage().edOutDir;
    QString start = edit->text().trimmed();
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = m_window.programFolder();
    const QString title = CatalogueString(QStringLiteral("INPUT_OUTPUT"), QStringLiteral("SelectDirectory"));
    const QString folder =
        QFileDialog::getExistingDirectory(&m_window, title, start, QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        edit->setText(folder);
}

// Starts in the folder of the current lame executable when that path names an existing file, and
// otherwise in the program folder. The filter lists only names beginning with "lame". The chosen
// path goes first to the program options view, then to the window.
void MainWindowDialogs::browseLameExe()
{
    QString start = m_window.programFolder();
    if (QFileInfo(m_window.lameExe()).isFile())
        start = QFileInfo(m_window.lameExe()).absolutePath();
    const QString path = askOpenFile(&m_window, start, QStringLiteral("lame|lame*"));
    if (path.isEmpty())
        return;
    m_window.programOptions().showLameExe(path);
    m_window.setLameExe(path);
}

} // namespace sonwick
