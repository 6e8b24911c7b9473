/*
 * Makes the main window's commands that need a path first. Each action or browse button is
 * connected to a method that opens a file or folder dialog and passes a non-empty result on to the
 * file list, folder adding, the settings files or the program options. A cancelled dialog changes
 * nothing. Every handler runs under the CommandGuard, so an exception becomes a reported error.
 * The folders, the encoder path and the filters come from DialogTargets functions called each time
 * a dialog opens.
 */
#include "ui/main_window/dialogs.h"

#include "localization/string_catalogue.h"
#include "ui/main_window/command_guard.h"
#include "ui/main_window/folder_adding.h"
#include "ui/main_window/main_actions.h"
#include "ui/main_window/program_options_view.h"
#include "ui/main_window/settings_files.h"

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
    QFileDialog dialog(parent, QString(), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(ToQtNameFilters(filter));
    // A name typed without an extension gets the suffix, for example "mine" with "ini" becomes
    // "mine.ini".
    dialog.setDefaultSuffix(suffix);
    // Cancelling, or accepting with nothing selected, returns an empty string, which every caller
    // treats as no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString askOpenFile(QWidget *parent, const QString &folder, const QString &filter)
{
    // The converted filters are joined with ";;", the separator the static dialog expects between
    // filters.
    return QFileDialog::getOpenFileName(parent, QString(), folder,
                                        ToQtNameFilters(filter).join(QStringLiteral(";;")));
}

QString mainText(const char *key)
{
    return CatalogueString(QStringLiteral("MAIN"), QString::fromLatin1(key));
}

} // namespace

MainWindowDialogs::MainWindowDialogs(DialogTargets targets, const CommandGuard &guard, QObject *parent)
    : QObject(parent), m_targets(std::move(targets))
{
    const MainActions &a = *m_targets.actions;
    // The object itself is the context, so these connections end when it is destroyed.
    guard.onTriggered(a.actAddFiles, this, [this] { addFiles(); });
    guard.onTriggered(a.actAddFolder, this, [this] { addFolder(); });
    guard.onTriggered(a.actLoadFileList, this, [this] { loadFileList(); });
    guard.onTriggered(a.actSaveFileList, this, [this] { saveFileList(); });
    guard.onTriggered(a.actLoadPreset, this, [this] { loadPreset(); });
    guard.onTriggered(a.actSavePreset, this, [this] { savePreset(); });
    guard.onTriggered(a.actSaveBat, this, [this] { saveScript(); });
    // The buttons capture guard by reference, so the guard must outlive this object.
    connect(m_targets.btnBrowseOutDir, &QAbstractButton::clicked, this,
            [this, &guard] { guard.run([this] { browseOutputFolder(); }); });
    connect(m_targets.btnBrowseLameExe, &QAbstractButton::clicked, this,
            [this, &guard] { guard.run([this] { browseLameExe(); }); });
}

void MainWindowDialogs::addFiles()
{
    const QStringList paths = QFileDialog::getOpenFileNames(
        m_targets.window, QString(), m_addFilesFolder,
        ToQtNameFilters(m_targets.filters().addFiles).join(QStringLiteral(";;")));
    m_targets.files->AddFiles(paths);
}

void MainWindowDialogs::addFolder()
{
    const QString title = CatalogueString(QStringLiteral("INPUT_OUTPUT"), QStringLiteral("SelectDirectory"));
    const QString folder = QFileDialog::getExistingDirectory(m_targets.window, title, m_addFilesFolder,
                                                             QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        m_targets.folderAdding->addFolders({folder});
}

void MainWindowDialogs::loadFileList()
{
    const QString path =
        askOpenFile(m_targets.window, m_targets.programFolder(), m_targets.filters().openFileList);
    if (!path.isEmpty())
        m_targets.files->LoadFileList(path);
}

void MainWindowDialogs::saveFileList()
{
    // The filters are read once, so the filter and the default extension come from the same set.
    const DialogFilters filters = m_targets.filters();
    const QString path = askSaveFile(m_targets.window, m_targets.programFolder(), filters.saveFileList,
                                     filters.fileListExtension);
    if (!path.isEmpty())
        m_targets.files->SaveFileList(path);
}

void MainWindowDialogs::loadPreset()
{
    const QString path =
        askOpenFile(m_targets.window, m_targets.presetsFolder(), mainText("PresetDialogFilter"));
    if (!path.isEmpty())
        m_targets.settingsFiles->loadLameSettings(path);
}

void MainWindowDialogs::savePreset()
{
    const QString path = askSaveFile(m_targets.window, m_targets.presetsFolder(),
                                     mainText("PresetDialogFilter"), QStringLiteral("ini"));
    if (!path.isEmpty())
        m_targets.settingsFiles->saveLameSettings(path);
}

void MainWindowDialogs::saveScript()
{
    // With no selected files there is nothing to script, so no dialog opens.
    if (m_targets.files->selectedCount() == 0)
        return;
    const QString path = askSaveFile(m_targets.window, m_targets.programFolder(),
                                     mainText("ScriptDialogFilter"), QStringLiteral("sh"));
    if (!path.isEmpty())
        m_targets.settingsFiles->saveBatchScript(path);
}

void MainWindowDialogs::browseOutputFolder()
{
    QLineEdit *edit = m_targets.edOutDir;
    QString start = edit->text().trimmed();
    // The dialog starts at the typed folder when it exists; an empty box or a path that is not a
    // folder falls back to the program folder.
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = m_targets.programFolder();
    const QString title = CatalogueString(QStringLiteral("INPUT_OUTPUT"), QStringLiteral("SelectDirectory"));
    const QString folder =
        QFileDialog::getExistingDirectory(m_targets.window, title, start, QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        edit->setText(folder);
}

void MainWindowDialogs::browseLameExe()
{
    QString start = m_targets.programFolder();
    const QFileInfo current(m_targets.lameExe());
    // When the current encoder is an existing file, the dialog starts in its folder.
    if (current.isFile())
        start = current.absolutePath();
    // The program's own name is the filter: nothing in it to translate.
    const QString path = askOpenFile(m_targets.window, start, QStringLiteral("lame|lame*"));
    if (path.isEmpty())
        return;
    // The box is updated before the signal, so receivers already see the new path shown.
    m_targets.programOptions->showLameExe(path);
    emit lameExeChosen(path);
}

} // namespace sonwick
