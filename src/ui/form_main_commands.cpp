// The main window's commands: what its actions, buttons and rules do.
#include "ui/form_main.h"

#include "filelist/file_list_model.h"
#include "jobs/script_export.h"
#include "shell/help_lookup.h"
#include "localization/lang.h"
#include "localization/string_catalogue.h"
#include "platform/product.h"
#include "ui/controls/tick_slider.h"
#include "ui/controls/tray_icon.h"
#include "ui/error_type_name.h"
#include "ui/pages/about_page.h"
#include "ui/pages/file_list_view.h"
#include "ui/pages/scale_seam.h"
#include "ui/settings_binder.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QUrl>

namespace sonwick {

namespace {

template <typename W>
W *child(const QObject *root, const char *name)
{
    return root->findChild<W *>(QString::fromLatin1(name));
}

// A save dialog that adds `suffix` to a name typed without one.
QString askSaveFile(QWidget *parent, const QString &folder, const QString &filter, const QString &suffix)
{
    QFileDialog dialog(parent, QString(), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(ToQtNameFilters(filter));
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString askOpenFile(QWidget *parent, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, QString(), folder, ToQtNameFilters(filter).join(QStringLiteral(";;")));
}

} // namespace

void TFormMain::connectActions()
{
    m_hooks.addError = [](const QString &message, const QString &module, const QString &function) {
        qWarning().noquote() << module << function << message;
    };
    m_hooks.openAddress = [](const QString &address) { QDesktopServices::openUrl(QUrl(address)); };
    m_hooks.showHelp = [this](int context) { QDesktopServices::openUrl(resolveHelpUrl(m_helpFile, context)); };
    m_hooks.saveBatchScript = [this](const QString &path) {
        ScriptOptions options;
        options.encoderPath = m_lameExe;
        options.encodingParams = GetEncodingParams(m_settings, false);
        options.decodingParams = GetDecodingParams(m_settings);
        options.outputFolderChoice = child<QRadioButton>(this, "rbUseBelow")->isChecked()
                                         ? OutputFolderChoice::UseBelow
                                         : OutputFolderChoice::SameAsInput;
        options.outputFolderText = child<QLineEdit>(this, "edOutDir")->text();
        SaveShellScript(path, *m_files, options);
    };
    m_hooks.askYesNo = [this](const QString &text) {
        return QMessageBox::question(this, productTitle(), text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No)
               == QMessageBox::Yes;
    };

    const auto on = [this](const char *name, std::function<void()> handler) {
        connect(action(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, handler = std::move(handler)] { runGuarded(handler); });
    };
    const auto hook = [this](std::function<void()> MainWindowHooks::*member) {
        return [this, member] {
            if (m_hooks.*member)
                (m_hooks.*member)();
        };
    };
    on("actEncode", hook(&MainWindowHooks::encode));
    on("actExit", [this] { close(); });
    on("actInvertSelection", [this] {
        m_files->InvertSelection();
        InitActions();
    });
    on("actSelectAll", [this] {
        m_files->SelectAll();
        InitActions();
    });
    on("actInitControls", [this] { InitControls(); });
    on("actMinimizeToTray", [this] { actMinimizeToTrayExecute(); });
    on("actEnterFileName", [this] { actEnterFileNameExecute(); });
    on("actSetExpertMode", [this] { actSetExpertModeExecute(); });
    on("actSetSimpleMode", [this] { actSetSimpleModeExecute(); });
    on("actSwitchMode", [this] { actSwitchModeExecute(); });
    on("actSavePreset", [this] { actSavePresetExecute(); });
    on("actLoadPreset", [this] { actLoadPresetExecute(); });
    on("actLoadFileList", [this] { actLoadFileListExecute(); });
    on("actSaveFileList", [this] { actSaveFileListExecute(); });
    on("actVisitLameHP", [this] { actVisitLameHPExecute(); });
    on("actShowHideToolBar", [this] { actShowHideToolBarExecute(); });
    on("actSaveBat", [this] { actSaveBatExecute(); });
    on("actAddFiles", [this] { actAddFilesExecute(); });
    on("actRemoveSelected", [this] {
        m_files->RemoveSelected();
        m_files->RenumLvFiles();
        InitActions();
    });
    on("actShowHideErrors", hook(&MainWindowHooks::showHideErrors));
    on("actSetAssoc", hook(&MainWindowHooks::setAssoc));
    on("actUnAssoc", hook(&MainWindowHooks::unAssoc));
    on("actDeleteRegKeys", hook(&MainWindowHooks::deleteRegKeys));
    on("actDefaultSettings", [this] { actDefaultSettingsExecute(); });
    on("actDefaultLAMESettings", [this] { actDefaultLAMESettingsExecute(); });
    on("actHelp", [this] {
        if (m_hooks.showHelp)
            m_hooks.showHelp(helpContext());
    });
}

void TFormMain::connectWindowControls()
{
    // Window controls outside the encoder settings that the rules read.
    for (const char *name : {"rbUseBelow", "rbOutIn", "chAddId3Tag", "chAutoNumbering"}) {
        connect(child<QAbstractButton>(this, name), &QAbstractButton::toggled, this,
                [this] { runGuarded([this] { InitControls(); }); });
    }
    connect(m_pc, &QTabWidget::currentChanged, this, [this] {
        if (!m_switchingPages)
            runGuarded([this] { InitControls(); });
    });
    connect(m_files, &FileListModel::selectionStateChanged, this, &TFormMain::InitActions);
    connect(m_files, &QAbstractItemModel::rowsInserted, this, &TFormMain::InitActions);
    connect(m_files, &QAbstractItemModel::rowsRemoved, this, &TFormMain::InitActions);
    connect(m_files, &QAbstractItemModel::modelReset, this, &TFormMain::InitActions);
    connect(m_lvFiles, &TFileListView::filesDropped, this,
            [this](const QStringList &paths) { runGuarded([this, paths] { m_files->AddDroppedFiles(paths); }); });
    connect(m_lvFiles, &QWidget::customContextMenuRequested, this, &TFormMain::popLvFilesPopup);
    connect(child<QAbstractButton>(this, "btnBrowseOutDir"), &QAbstractButton::clicked, this,
            [this] { runGuarded([this] { btnBrowseOutDirClick(); }); });
    connect(child<QAbstractButton>(this, "btnBrowseLameExe"), &QAbstractButton::clicked, this,
            [this] { runGuarded([this] { btnBrowseLameExeClick(); }); });
    connect(child<QLineEdit>(this, "edLameExe"), &QLineEdit::textChanged, this, &TFormMain::edLameExeChange);
    for (const bool desktop : {true, false}) {
        QCheckBox *box = child<QCheckBox>(this, desktop ? "chShortcut_Desktop" : "chShortcut_StartMenu");
        connect(box, &QCheckBox::clicked, this, [this, desktop](bool checked) {
            runGuarded([this, desktop, checked] {
                if (m_hooks.shortcutChecked)
                    m_hooks.shortcutChecked(desktop, checked);
            });
        });
    }
}

void TFormMain::runGuarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &error) {
        ApplicationEvents1Exception(error);
    }
}

void TFormMain::ApplicationEvents1Exception(const std::exception &error)
{
    if (m_hooks.addError)
        m_hooks.addError(QString::fromUtf8(error.what()), QStringLiteral("Application"), errorTypeName(error));
    if (m_hooks.showErrors)
        m_hooks.showErrors();
}

void TFormMain::InitActions()
{
    const int rows = m_files->count();
    const int selected = m_files->selectedCount();
    for (const char *name : {"actSelectAll", "actInvertSelection", "actSaveFileList"})
        action(QString::fromLatin1(name))->setEnabled(rows > 0);
    for (const char *name : {"actRemoveSelected", "actSaveBat", "actEncode"})
        action(QString::fromLatin1(name))->setEnabled(selected > 0);
}

void TFormMain::InitControls()
{
    // The run's result column stays out of sight, rules suspended or not.
    m_lvFiles->setColumnHidden(FileListModel::ResultColumn, true);
    if (RulesSuspended())
        return;
    ControlRuleInputs inputs;
    inputs.rbUseBelow = child<QRadioButton>(this, "rbUseBelow")->isChecked();
    inputs.chAddId3Tag = child<QCheckBox>(this, "chAddId3Tag")->isChecked();
    inputs.chAutoNumbering = child<QCheckBox>(this, "chAutoNumbering")->isChecked();
    inputs.previousEnabled.insert(QStringLiteral("chEnforceMinBitrate"),
                                  child<QWidget>(this, "chEnforceMinBitrate")->isEnabled());
    applyEnabledStates(sonwick::InitControls(m_settings, inputs));
    refreshSimpleValues();
    setMCLText();
    const bool bitrateTarget = m_settings.Target == TargetChoice::rbSimpleBitrate;
    refreshScaleBox(child<QWidget>(this, "pbox"), bitrateTarget);
    refreshScaleBox(child<QWidget>(this, "pboxq"), !bitrateTarget);
}

void TFormMain::applyEnabledStates(const QHash<QString, bool> &states)
{
    for (auto it = states.cbegin(); it != states.cend(); ++it) {
        if (QAction *command = action(it.key()))
            command->setEnabled(it.value());
        else if (auto *widget = findChild<QWidget *>(it.key()))
            widget->setEnabled(it.value());
    }
}

// The value labels beside the Simple sliders, and the bitrate slider's marks.
void TFormMain::refreshSimpleValues()
{
    child<QLabel>(this, "lblSimpleBitrateValue")->setText(SimpleBitrateValueText(m_settings));
    child<QLabel>(this, "lblSimpleQualityValue")->setText(SimpleQualityValueText(m_settings));
    if (auto *slider = child<TTickSlider>(this, "tbSimpleBitrate"))
        slider->setTickValues(simpleBitrateTicks());
}

void TFormMain::setMCLText()
{
    child<QPlainTextEdit>(this, "meCommandLine")->setPlainText(CommandLinePreviewText(m_settings, m_lameExe));
}

void TFormMain::settingsChangedElsewhere()
{
    selectMode(m_settings.Mode == SettingsMode::Expert);
    m_binder->showSettings();
    InitControls();
    InitActions();
}

void TFormMain::LoadStrings()
{
    for (const CatalogueEntry &entry : CatalogueRows(CatalogueWindow::Main)) {
        switch (entry.target) {
        case TextTarget::Caption: {
            const QString text = CatalogueText(entry);
            QObject *target = findChild<QObject *>(entry.objectName);
            if (auto *button = qobject_cast<QAbstractButton *>(target))
                button->setText(text);
            else if (auto *group = qobject_cast<QGroupBox *>(target))
                group->setTitle(text);
            else if (auto *label = qobject_cast<QLabel *>(target))
                label->setText(text);
            else if (auto *menu = qobject_cast<QMenu *>(target))
                menu->setTitle(text);
            else if (auto *entryAction = qobject_cast<QAction *>(target))
                entryAction->setText(text);
            break;
        }
        case TextTarget::Action:
            if (QAction *command = findChild<QAction *>(entry.objectName)) {
                const QString text = CatalogueText(entry);
                command->setText(text);
                command->setToolTip(text);
            }
            break;
        case TextTarget::ActionHint:
            if (QAction *command = findChild<QAction *>(entry.objectName))
                command->setToolTip(CatalogueText(entry));
            break;
        case TextTarget::ButtonHint:
            if (auto *widget = findChild<QWidget *>(entry.objectName))
                widget->setToolTip(CatalogueText(entry));
            break;
        case TextTarget::PageCaption:
            if (auto *page = findChild<QWidget *>(entry.objectName)) {
                for (QTabWidget *tabs : {m_pc, m_pcLame}) {
                    const int index = tabs->indexOf(page);
                    if (index >= 0)
                        tabs->setTabText(index, CatalogueText(entry));
                }
            }
            break;
        case TextTarget::Item:
            // Only the text changes; the chosen item stays chosen.
            if (auto *list = findChild<QComboBox *>(entry.objectName)) {
                if (entry.index >= 0 && entry.index < list->count())
                    list->setItemText(entry.index, CatalogueText(entry));
            }
            break;
        case TextTarget::StoredText:
            if (entry.key == QLatin1String("OpenWith"))
                m_openWithCaption = CatalogueText(entry);
            break;
        case TextTarget::ColumnTitle:   // the file list reads its titles itself
        case TextTarget::WindowTitle:   // the title is the product's, untranslated
        case TextTarget::DialogFilter:  // the filters are built below, all at once
        case TextTarget::DialogSuffix:
        case TextTarget::OpenFilters:
        case TextTarget::Message:
            break;
        }
    }
    m_files->LoadStrings();
    // Entries that repeat another's caption; those following an action
    // already show its new text.
    for (const CaptionCopy &copy : CatalogueCaptionCopies()) {
        auto *target = findChild<QAction *>(copy.target);
        auto *source = findChild<QAction *>(copy.source);
        if (target && source && !target->property("followsAction").toBool())
            target->setText(source->text());
    }
    QAction *other = action(isExpertMode() ? QStringLiteral("actSetSimpleMode") : QStringLiteral("actSetExpertMode"));
    action(QStringLiteral("actSwitchMode"))->setText(other->text());
    action(QStringLiteral("actSwitchMode"))->setToolTip(other->text());
    const DialogFilters filters = InitFilters();
    m_addFilesFilter = filters.addFiles;
    m_fileListFilter = filters.openFileList;
    m_saveFileListFilter = filters.saveFileList;
    m_fileListExtension = filters.fileListExtension;
}

bool TFormMain::askYesNo(const QString &text)
{
    return m_hooks.askYesNo && m_hooks.askYesNo(text);
}

void TFormMain::addFiles(const QStringList &paths)
{
    m_files->AddFiles(paths);
    InitActions();
}

void TFormMain::loadFileList(const QString &path)
{
    m_files->LoadFileList(path);
    InitActions();
}

void TFormMain::saveFileList(const QString &path)
{
    m_files->SaveFileList(path);
}

void TFormMain::loadLameSettings(const QString &path)
{
    QString error;
    const bool loaded = LoadLameSettings(m_settings, path, &error);
    SetRulesSuspended(false);
    settingsChangedElsewhere();
    if (!loaded)
        throw std::runtime_error(error.toStdString());
}

void TFormMain::saveLameSettings(const QString &path)
{
    QString error;
    // The user asked for this file; a failure must not pass for success.
    if (!SaveLameSettings(m_settings, path, &error))
        throw std::runtime_error(error.toStdString());
}

void TFormMain::saveBatchScript(const QString &path)
{
    if (m_hooks.saveBatchScript)
        m_hooks.saveBatchScript(path);
}

void TFormMain::actAddFilesExecute()
{
    const QStringList paths = QFileDialog::getOpenFileNames(this, QString(), m_addFilesFolder,
                                                            ToQtNameFilters(m_addFilesFilter).join(QStringLiteral(";;")));
    addFiles(paths);
}

void TFormMain::actLoadFileListExecute()
{
    const QString path = askOpenFile(this, m_programFolder, m_fileListFilter);
    if (!path.isEmpty())
        loadFileList(path);
}

void TFormMain::actSaveFileListExecute()
{
    const QString path = askSaveFile(this, m_programFolder, m_saveFileListFilter, m_fileListExtension);
    if (!path.isEmpty())
        saveFileList(path);
}

void TFormMain::actLoadPresetExecute()
{
    const QString path = askOpenFile(this, m_presetsFolder, QStringLiteral("INI Files|*.ini"));
    if (!path.isEmpty())
        loadLameSettings(path);
}

void TFormMain::actSavePresetExecute()
{
    const QString path = askSaveFile(this, m_presetsFolder, QStringLiteral("INI Files|*.ini"), QStringLiteral("ini"));
    if (!path.isEmpty())
        saveLameSettings(path);
}

void TFormMain::actSaveBatExecute()
{
    if (m_files->selectedCount() == 0)
        return;
    const QString path = askSaveFile(this, m_programFolder, QStringLiteral("Shell scripts|*.sh"), QStringLiteral("sh"));
    if (!path.isEmpty())
        saveBatchScript(path);
}

void TFormMain::ClearTagControls()
{
    for (const char *name : {"edArtist", "edAlbum", "edTitle", "edSubtitle", "edBand", "edComposer", "edConductor"})
        child<QLineEdit>(this, name)->clear();
    child<QLineEdit>(this, "edTitle")->setText(QStringLiteral("<FILENAME>"));
    for (const char *name : {"cbGenres", "cbLCat", "cbTrackNo", "cbTrackNo2", "cbPartOfSet", "cbPartOfSet2", "cbYear"}) {
        auto *list = child<QComboBox>(this, name);
        list->setCurrentIndex(-1);
        list->setEditText(QString());
    }
    child<QPlainTextEdit>(this, "meComment")->clear();
}

void TFormMain::actDefaultSettingsExecute()
{
    if (!askYesNo(GetLangString(QStringLiteral("OPTIONS"), QStringLiteral("actDefaultAppSettings_Query"),
                                QStringLiteral("Restore default settings.\\nAre you sure?"))))
        return;
    SetRulesSuspended(true);
    try {
        child<QRadioButton>(this, "rbOutIn")->setChecked(true);
        child<QCheckBox>(this, "chDeleteInput")->setChecked(false);
        child<QCheckBox>(this, "chRemoveFromList")->setChecked(true);
        child<QCheckBox>(this, "chOverwrite")->setChecked(false);
        child<QCheckBox>(this, "chClose")->setChecked(false);
        ClearTagControls();
        child<QCheckBox>(this, "chAddEncoderInfo")->setChecked(true);
        child<QCheckBox>(this, "chAddId3Tag")->setChecked(true);
        // The bare name is looked up on the search path when the encoder runs.
        child<QLineEdit>(this, "edLameExe")->setText(QStringLiteral("lame"));
        m_lameExe = QStringLiteral("lame");
        child<QCheckBox>(this, "chShortcut_Desktop")->setChecked(false);
        child<QCheckBox>(this, "chShortcut_StartMenu")->setChecked(false);
        if (m_hooks.restoreDefaultShortcuts)
            m_hooks.restoreDefaultShortcuts();
        m_addFilesFolder = m_programFolder;
    } catch (...) {
        SetRulesSuspended(false);
        InitControls();
        throw;
    }
    SetRulesSuspended(false);
    InitControls();
}

void TFormMain::actDefaultLAMESettingsExecute()
{
    if (!askYesNo(GetLangString(QStringLiteral("OPTIONS"), QStringLiteral("actDefaultLAMESettings_Query"),
                                QStringLiteral("Restore default LAME settings.\\nAre you sure?"))))
        return;
    try {
        RestoreDefaultLameSettings(m_settings);
    } catch (...) {
        SetRulesSuspended(false);
        settingsChangedElsewhere();
        throw;
    }
    SetRulesSuspended(false);
    settingsChangedElsewhere();
}

void TFormMain::actEnterFileNameExecute()
{
    // Replaces the selection, if any, at the caret.
    child<QLineEdit>(this, "edTitle")->insert(QStringLiteral("<FILENAME>"));
}

void TFormMain::actMinimizeToTrayExecute()
{
    if (!TTrayIcon::isAvailable()) {
        // Without a tray the window could not be reached again.
        showMinimized();
        return;
    }
    hide();
    if (m_hooks.hideProgressWindow)
        m_hooks.hideProgressWindow();
}

void TFormMain::tiClick()
{
    show();
    raise();
    activateWindow();
    if (m_hooks.showProgressWindow)
        m_hooks.showProgressWindow();
}

void TFormMain::actShowHideToolBarExecute()
{
    m_pnMenu->setVisible(!m_pnMenu->isVisibleTo(this));
    action(QStringLiteral("actShowHideToolBar"))->setChecked(m_pnMenu->isVisibleTo(this));
    InitActions();
}

void TFormMain::actVisitLameHPExecute()
{
    if (m_hooks.openAddress)
        m_hooks.openAddress(lameHomePage());
}

void TFormMain::btnBrowseOutDirClick()
{
    auto *edit = child<QLineEdit>(this, "edOutDir");
    QString start = edit->text().trimmed();
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = m_programFolder;
    const QString title =
        GetLangString(QStringLiteral("INPUT_OUTPUT"), QStringLiteral("SelectDirectory"), QStringLiteral("Select directory"));
    const QString folder = QFileDialog::getExistingDirectory(this, title, start, QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        edit->setText(folder);
}

void TFormMain::btnBrowseLameExeClick()
{
    QString start = m_programFolder;
    if (QFileInfo(m_lameExe).isFile())
        start = QFileInfo(m_lameExe).absolutePath();
    const QString path = askOpenFile(this, start, QStringLiteral("lame|lame*"));
    if (path.isEmpty())
        return;
    child<QLineEdit>(this, "edLameExe")->setText(path);
    setLameExe(path);
}

void TFormMain::edLameExeChange(const QString &text)
{
    if (QFileInfo(text).isFile())
        setLameExe(text);
}

void TFormMain::popLvFilesPopup(const QPoint &position)
{
    InitActions();
    m_popLvFiles->popup(m_lvFiles->viewport()->mapToGlobal(position));
}

} // namespace sonwick
