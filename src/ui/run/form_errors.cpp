/*
 * Shows the program's ErrorLog in a tool window and runs its commands. The text is rebuilt from
 * the log on each change the log signals, then scrolled to the end. Clearing and terminating first
 * append to Errors.log when the setting asks; saving elsewhere goes through a dialog or a
 * replaceable chooser, and a failed save becomes a log entry. The window centres over its owner
 * the first time the program shows it.
 */
#include "ui/run/form_errors.h"

#include "filelist/file_list_model.h"
#include "jobs/error_log.h"
#include "localization/string_catalogue.h"
#include "ui/controls/button_ex.h"
#include "ui/run/output_memo.h"
#include "ui/run/window_placement.h"
#include "ui/support/catalogue_texts.h"
#include "ui/support/error_type_name.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace sonwick {

namespace {

using namespace Qt::StringLiterals;

// The button bar below the log, as the progress window's.
constexpr int kButtonBarHeight = 33;
constexpr int kButtonHeight = 25;
// A button is its caption's width plus the padding, and never narrower
// than the usual width.
constexpr int kButtonWidth = 75;
constexpr int kCaptionPadding = 20;

// A bar button with the shared captioned look at the fixed button height; fitToCaption sets its
// width later.
TButtonEx *barButton(QWidget *parent, const QString &name)
{
    auto *button = new TButtonEx(parent);
    button->setObjectName(name);
    applySharedButtonLook(*button, SharedButtonKind::Captioned);
    button->setFixedHeight(kButtonHeight);
    return button;
}

// Buttons grow with a longer translation, never below the usual width.
void fitToCaption(QAbstractButton *button)
{
    // The & is an accelerator marker that takes no space, so it is dropped before measuring; a
    // 40-pixel caption gives 75, a 70-pixel one 90.
    QString caption = button->text();
    caption.remove(QLatin1Char('&'));
    button->setFixedWidth(
        std::max(kButtonWidth, button->fontMetrics().horizontalAdvance(caption) + kCaptionPadding));
}

} // namespace

TFormErrors::TFormErrors(ErrorLog &log, QWidget *owner)
    : QWidget(nullptr, Qt::Tool), m_log(log), m_owner(owner)
{
    setObjectName(u"FormErrors"_s);

    m_actClearErrors = new QAction(this);
    m_actClearErrors->setObjectName(u"actClearErrors"_s);
    m_actEsc = new QAction(this);
    m_actEsc->setObjectName(u"actEsc"_s);
    m_actEsc->setShortcut(QKeySequence(Qt::Key_Escape));
    // Escape works anywhere in this window and closes it, through the same action the Close button
    // shows.
    m_actEsc->setShortcutContext(Qt::WindowShortcut);
    addAction(m_actClearErrors);
    addAction(m_actEsc);
    connect(m_actClearErrors, &QAction::triggered, this, &TFormErrors::actClearErrorsExecute);
    connect(m_actEsc, &QAction::triggered, this, &QWidget::close);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_entries = makeOutputMemo(this);
    column->addWidget(m_entries, 1);

    auto *bar = new QWidget(this);
    bar->setObjectName(u"pnButtons"_s);
    bar->setFixedHeight(kButtonBarHeight);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 6, 4);
    row->setSpacing(6);
    auto *terminate = barButton(bar, u"btnTerminate"_s);
    auto *save = barButton(bar, u"btnSave"_s);
    auto *clear = barButton(bar, u"btnClear"_s);
    // Clear and Close show actions, so button and key share one path; Terminate and Save are plain
    // clicks.
    clear->setAction(m_actClearErrors);
    auto *closeButton = barButton(bar, u"btnClose"_s);
    closeButton->setAction(m_actEsc);
    m_buttonBar = bar;
    row->addWidget(terminate);
    row->addStretch(1);
    row->addWidget(save);
    row->addWidget(clear);
    row->addWidget(closeButton);
    column->addWidget(bar);
    connect(terminate, &QAbstractButton::clicked, this, &TFormErrors::btnTerminateClick);
    connect(save, &QAbstractButton::clicked, this, &TFormErrors::btnSaveClick);

    m_dlgSave = new QFileDialog(this);
    m_dlgSave->setObjectName(u"dlgSave"_s);
    m_dlgSave->setAcceptMode(QFileDialog::AcceptSave);
    m_dlgSave->setDefaultSuffix(u"log"_s);

    connect(&m_log, &ErrorLog::changed, this, &TFormErrors::refreshText);
    refreshText();
    resize(443, 247);
    setMinimumSize(440, 240);
    setProgramFolder(QString());
    // Comes last, since fitting the buttons needs the captions the window texts set.
    LoadStrings();
}

void TFormErrors::LoadStrings()
{
    applyWindowTexts(*this, CatalogueWindow::Errors);
    m_dlgSave->setNameFilters(ToQtNameFilters(CatalogueString(u"MAIN"_s, u"ErrorLogDialogFilter"_s)));
    // The log has no label; screen readers name it after the window.
    m_entries->setAccessibleName(windowTitle());
    m_log.LoadStrings();
    // The bar's own buttons; the save dialog's are Qt's.
    for (auto *button : m_buttonBar->findChildren<QAbstractButton *>())
        fitToCaption(button);
}

void TFormErrors::setProgramFolder(const QString &folder)
{
    // Only the first non-empty folder counts; a path set earlier, here or by setErrorLogFile, is
    // kept.
    if (m_errorLogFile.isEmpty() && !folder.isEmpty())
        m_errorLogFile = folder + u"/Errors.log"_s;
}

void TFormErrors::refreshText()
{
    m_entries->setPlainText(m_log.text());
    // Moves to the end so the newest entries are in view.
    m_entries->verticalScrollBar()->setValue(m_entries->verticalScrollBar()->maximum());
}

QString TFormErrors::text() const
{
    return m_entries->toPlainText();
}

void TFormErrors::SaveErrorLog()
{
    // Nothing is written until a log path is known.
    if (!m_errorLogFile.isEmpty())
        m_log.SaveErrorLog(m_errorLogFile);
}

void TFormErrors::actClearErrorsExecute()
{
    // Without a setting function, saving counts as on.
    if (saveErrorLogSetting())
        SaveErrorLog();
    m_log.ClearErrors();
}

void TFormErrors::btnTerminateClick()
{
    if (saveErrorLogSetting())
        SaveErrorLog();
    // At once: no close handling runs and nothing else is saved.
    if (m_terminate)
        m_terminate(1);
    else
        std::_Exit(1);
}

QString TFormErrors::askSavePath()
{
    // A chooser set by tests skips the dialog and its folder memory entirely.
    if (m_chooseSavePath)
        return m_chooseSavePath();
    m_dlgSave->setDirectory(m_lastSaveFolder.isEmpty() ? QDir::homePath() : m_lastSaveFolder);
    m_dlgSave->selectFile(u"SWK_Errors.log"_s);
    // Cancel, or an accept with no file, gives an empty path, which btnSaveClick treats as doing
    // nothing.
    if (m_dlgSave->exec() != QDialog::Accepted || m_dlgSave->selectedFiles().isEmpty())
        return {};
    return m_dlgSave->selectedFiles().constFirst();
}

void TFormErrors::btnSaveClick()
{
    const QString path = askSavePath();
    if (path.isEmpty())
        return;
    try {
        m_log.SaveErrorLogAs(path);
        // The folder is remembered only after a successful save, so a failed save does not move
        // the next dialog.
        m_lastSaveFolder = QFileInfo(path).absolutePath();
    } catch (const std::exception &error) {
        // The failure becomes a log entry of its own and brings the window to the front.
        reportApplicationError(error);
    }
}

void TFormErrors::reportApplicationError(const std::exception &error)
{
    m_log.AddError(QString::fromUtf8(error.what()), u"Application"_s, errorTypeName(error));
    showInFront();
}

void TFormErrors::showHide()
{
    if (isVisible())
        hide();
    else
        showInFront();
}

void TFormErrors::showInFront()
{
    show();
    raise();
    activateWindow();
}

void TFormErrors::showEvent(QShowEvent *event)
{
    // Placed once, and only on a show the program asked for; later shows do not re-centre it.
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        CenterOverOwner(*this, m_owner);
    }
    QWidget::showEvent(event);
}

} // namespace sonwick
