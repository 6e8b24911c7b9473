#include "ui/run/form_progress.h"

#include "jobs/time_left.h"
#include "localization/string_catalogue.h"
#include "ui/controls/button_ex.h"
#include "ui/controls/gauge.h"
#include "ui/run/output_memo.h"
#include "ui/run/task_rows.h"
#include "ui/run/window_placement.h"
#include "ui/support/catalogue_texts.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace sonwick {

namespace {

using namespace Qt::StringLiterals;

constexpr int kButtonBarHeight = 33;
constexpr int kGaugePanelHeight = 56;
// The gauge panel with the total gauge alone (several files at once).
constexpr int kTotalPanelHeight = 28;
constexpr int kButtonHeight = 25;
constexpr int kAbortButtonWidth = 75;
constexpr int kRightMargin = 6;
// A captioned button is its caption's width plus this, and the two abort
// buttons stand this far apart.
constexpr int kCaptionPadding = 20;
constexpr int kButtonGap = 8;
// The small tray button at the bar's left end, and where the time left
// starts beside it (or without it).
constexpr QSize kTrayButtonSize(24, 23);
constexpr int kTrayButtonLeft = 4;
constexpr int kTimeLeftBesideTray = 34;
constexpr int kTimeLeftAlone = 8;

// An action of the window; its text comes with the window's texts.
QAction *namedAction(QWidget *owner, const QString &name)
{
    auto *command = new QAction(owner);
    command->setObjectName(name);
    owner->addAction(command);
    return command;
}

TButtonEx *actionButton(QWidget *parent, const QString &name, QAction *command, ActionText text)
{
    auto *button = new TButtonEx(parent);
    button->setObjectName(name);
    applySharedButtonLook(*button,
                          text == ActionText::AsHint ? SharedButtonKind::Icon : SharedButtonKind::Captioned);
    button->setAction(command, text);
    return button;
}

// The width a caption takes on screen, without its accelerator marker.
int captionWidth(const QFont &font, QString caption)
{
    caption.remove(QLatin1Char('&'));
    return QFontMetrics(font).horizontalAdvance(caption);
}

} // namespace

TFormProgress::TFormProgress(QWidget *owner) : QWidget(nullptr, Qt::Tool), m_owner(owner)
{
    setObjectName(u"FormProgress"_s);
    m_actAbort = namedAction(this, u"actAbort"_s);
    m_actAbortA = namedAction(this, u"actAbortA"_s);
    m_actEsc = namedAction(this, u"actEsc"_s);
    m_actEsc->setShortcut(QKeySequence(Qt::Key_Escape));
    m_actEsc->setShortcutContext(Qt::WindowShortcut);
    connect(m_actAbort, &QAction::triggered, this, &TFormProgress::actAbortExecute);
    connect(m_actAbortA, &QAction::triggered, this, &TFormProgress::actAbortAExecute);
    connect(m_actEsc, &QAction::triggered, this, &TFormProgress::actEscExecute);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_output = makeOutputMemo(this);
    m_outputFeed = new OutputMemoFeed(m_output);
    column->addWidget(m_output, 1);

    m_tasks = new TTaskRows(this);
    m_tasks->hide();
    column->addWidget(m_tasks);

    m_gaugePanel = new QFrame(this);
    m_gaugePanel->setObjectName(u"Panel2"_s);
    m_gaugePanel->setFixedHeight(kGaugePanelHeight);
    auto *gauges = new QGridLayout(m_gaugePanel);
    gauges->setContentsMargins(8, 5, 8, 5);
    gauges->setHorizontalSpacing(8);
    gauges->setVerticalSpacing(4);
    m_lblFile = new QLabel(m_gaugePanel);
    m_lblFile->setObjectName(u"lblFile"_s);
    m_lblTotal = new QLabel(m_gaugePanel);
    m_lblTotal->setObjectName(u"lblTotal"_s);
    m_pbFile = new TGauge(m_gaugePanel);
    m_pbFile->setObjectName(u"pbFile"_s);
    m_pbTotal = new TGauge(m_gaugePanel);
    m_pbTotal->setObjectName(u"pbTotal"_s);
    for (TGauge *gauge : {m_pbFile, m_pbTotal}) {
        gauge->setMinValue(0);
        gauge->setMaxValue(100);
        gauge->setShowText(true);
        gauge->setFixedHeight(18);
    }
    gauges->addWidget(m_lblFile, 0, 0);
    gauges->addWidget(m_pbFile, 0, 1);
    gauges->addWidget(m_lblTotal, 1, 0);
    gauges->addWidget(m_pbTotal, 1, 1);
    gauges->setColumnStretch(1, 1);
    column->addWidget(m_gaugePanel);

    // The button bar places its buttons itself: two of them keep to the right
    // edge, and "Abort after current file" is fitted to its caption.
    m_buttonBar = new QFrame(this);
    m_buttonBar->setObjectName(u"Panel1"_s);
    m_buttonBar->setFrameShape(QFrame::NoFrame);
    m_buttonBar->setFixedHeight(kButtonBarHeight);
    m_buttonBar->installEventFilter(this);
    column->addWidget(m_buttonBar);
    m_btnAbortA = actionButton(m_buttonBar, u"btnAbortA"_s, m_actAbortA, ActionText::AsCaption);
    m_btnAbort = actionButton(m_buttonBar, u"btnAbort"_s, m_actAbort, ActionText::AsCaption);
    m_lblTimeLeft = new QLabel(m_buttonBar);
    m_lblTimeLeft->setObjectName(u"lblTimeLeft"_s);
    m_lblTimeLeft->hide();

    resize(564, 402);
    setMinimumSize(450, 250);
    LoadStrings();
}

void TFormProgress::bindMinimizeToTray(QAction *minimizeToTray)
{
    if (m_btnMinimizeToTray || !minimizeToTray)
        return;
    m_btnMinimizeToTray =
        actionButton(m_buttonBar, u"btnMinimizeToTray"_s, minimizeToTray, ActionText::AsHint);
    m_btnMinimizeToTray->setVisible(!m_batch && minimizeToTray->isVisible());
    placeButtons();
}

void TFormProgress::LoadStrings()
{
    applyWindowTexts(*this, CatalogueWindow::Progress);
    // A language picked after a run names its ending, and the button that
    // now closes the window, in the new language.
    setWindowTitle(m_ending ? RunEndingText(*m_ending) : RunMessageText(RunMessage::Encoding));
    if (m_abortCloses)
        showCloseCaption();
    // The output has no label; screen readers name it as the error log does.
    m_output->setAccessibleName(RunMessageText(RunMessage::EncoderOutput));
    m_abortATextWidth = captionWidth(m_btnAbortA->font(), m_actAbortA->text());
    showTimeLeft();
    placeButtons();
}

// The abort button keeps to the right edge; "Abort after current file" is
// its caption's width plus 20 pixels wide and ends 8 pixels before it.
void TFormProgress::placeButtons()
{
    const int top = (kButtonBarHeight - kButtonHeight) / 2;
    const int abortWidth =
        std::max(kAbortButtonWidth, captionWidth(m_btnAbort->font(), m_actAbort->text()) + kCaptionPadding);
    const int abortLeft = m_buttonBar->width() - kRightMargin - abortWidth;
    m_btnAbort->setGeometry(abortLeft, top, abortWidth, kButtonHeight);
    const int abortAWidth = m_abortATextWidth + kCaptionPadding;
    m_btnAbortA->setGeometry(abortLeft - kButtonGap - abortAWidth, top, abortAWidth, kButtonHeight);
    if (m_btnMinimizeToTray)
        m_btnMinimizeToTray->setGeometry(QRect(
            QPoint(kTrayButtonLeft, (kButtonBarHeight - kTrayButtonSize.height()) / 2), kTrayButtonSize));
    // The time left takes the free space between the tray button and the others.
    const bool trayShown = m_btnMinimizeToTray && m_btnMinimizeToTray->isVisibleTo(this);
    const int timeLeft = trayShown ? kTimeLeftBesideTray : kTimeLeftAlone;
    const int timeRight = m_actAbortA->isVisible() ? m_btnAbortA->x() : abortLeft;
    m_lblTimeLeft->setGeometry(timeLeft, top, std::max(0, timeRight - kButtonGap - timeLeft), kButtonHeight);
}

bool TFormProgress::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_buttonBar && event->type() == QEvent::Resize)
        placeButtons();
    return QWidget::eventFilter(watched, event);
}

void TFormProgress::BeginEncoding(bool offerAbortAfterCurrent, bool decoding)
{
    m_outputFeed->apply({OutputEdit::Clear, QString()});
    m_outputFeed->flush();
    m_pbFile->setProgress(0);
    m_pbTotal->setProgress(0);
    m_tasks->clear();
    m_timeLeft = -1;
    m_actAbortA->setVisible(offerAbortAfterCurrent && !m_batch);
    setAbortACaptionColor(windowTextColor());
    setDecoding(decoding);
    m_ending.reset();
    m_abortCloses = false;
    LoadStrings();
}

void TFormProgress::EndEncoding(RunEnding ending)
{
    // The gauges keep what the run reported last: only work really done.
    m_actAbortA->setVisible(false);
    m_tasks->clear();
    setTimeLeft(-1);
    m_ending = ending;
    setWindowTitle(RunEndingText(ending));
    // The run's output is kept in last_operation.txt by the job engine.
}

void TFormProgress::SetAbortCaptionToClose()
{
    m_abortCloses = true;
    showCloseCaption();
}

void TFormProgress::showCloseCaption()
{
    const QString close = CatalogueString(u"MAIN"_s, u"Close"_s);
    m_actAbort->setText(close);
    m_actAbort->setToolTip(close);
    placeButtons();
}

void TFormProgress::SetFileProgress(int percent)
{
    m_pbFile->setProgress(percent);
}

void TFormProgress::SetTotalProgress(int percent)
{
    m_pbTotal->setProgress(percent);
}

void TFormProgress::editOutput(const OutputEdit &edit)
{
    m_outputFeed->apply(edit);
}

QString TFormProgress::outputText() const
{
    return m_outputFeed->text();
}

void TFormProgress::setDecoding(bool decoding)
{
    // With several files at once the panel holds the total, which stays.
    m_gaugePanel->setVisible(!decoding || m_parallel);
}

void TFormProgress::setParallelLayout(bool parallel)
{
    m_parallel = parallel && !m_batch;
    m_tasks->clear();
    m_tasks->setVisible(m_parallel);
    m_lblFile->setVisible(!m_parallel);
    m_pbFile->setVisible(!m_parallel);
    m_gaugePanel->setFixedHeight(m_parallel ? kTotalPanelHeight : kGaugePanelHeight);
}

void TFormProgress::taskStarted(int fileNo, const QString &fileName)
{
    if (m_parallel)
        m_tasks->addTask(fileNo, fileName);
}

void TFormProgress::taskProgressChanged(int fileNo, int percent)
{
    m_tasks->setTaskProgress(fileNo, percent);
}

void TFormProgress::taskFinished(int fileNo)
{
    m_tasks->removeTask(fileNo);
}

void TFormProgress::setTimeLeft(int seconds)
{
    m_timeLeft = seconds;
    showTimeLeft();
}

void TFormProgress::showTimeLeft()
{
    m_lblTimeLeft->setVisible(m_timeLeft >= 0);
    if (m_timeLeft >= 0)
        m_lblTimeLeft->setText(RunMessageFormat(RunMessage::TimeLeft, FormatTimeLeft(m_timeLeft)));
}

void TFormProgress::setBatchLayout(bool batch)
{
    m_batch = batch;
    if (batch)
        setParallelLayout(false);
    m_lblTotal->setVisible(!batch);
    m_pbTotal->setVisible(!batch);
    if (batch)
        m_actAbortA->setVisible(false);
    if (m_btnMinimizeToTray)
        m_btnMinimizeToTray->setVisible(!batch);
}

void TFormProgress::setAbortACaptionColor(const QColor &color)
{
    const QFont font = m_btnAbortA->font();
    m_btnAbortA->setNormalFontColor(color);
    m_btnAbortA->setFontOver({font, color});
    m_btnAbortA->setFontFocus({font, color});
}

void TFormProgress::actAbortExecute()
{
    if (!m_encodingActive) {
        close();
        return;
    }
    emit abortClicked();
}

void TFormProgress::actAbortAExecute()
{
    if (!m_encodingActive)
        return;
    // The red caption acknowledges the click; the run stops after this file.
    setAbortACaptionColor(QColor(255, 0, 0));
    emit abortAfterCurrentClicked();
}

void TFormProgress::actEscExecute()
{
    if (!m_encodingActive)
        close();
}

void TFormProgress::closeEvent(QCloseEvent *event)
{
    if (m_encodingActive) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TFormProgress::showEvent(QShowEvent *event)
{
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        CenterOverOwner(*this, m_owner);
    }
    QWidget::showEvent(event);
    // Shown by the program (a run, the tray, the menu): it opens at the end
    // of the output, whatever arrived or was scrolled while it was hidden.
    if (!event->spontaneous())
        m_outputFeed->scrollToEnd();
}

} // namespace sonwick
