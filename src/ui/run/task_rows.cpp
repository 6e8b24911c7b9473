/*
 * Shows one row per running file inside a scroll area. TTaskRows keeps the rows in a map keyed by
 * file number and inserts each new one just above a trailing stretch, so on screen they stay in
 * start order. Each TTaskRow holds a name label, elided to fit, and either a 0 to 100 gauge or,
 * for a decodable file, a fixed text. After every add, remove or clear, fitHeight resizes the area
 * to show up to MaxVisibleRows rows and turns scrolling on beyond that.
 */
#include "ui/run/task_rows.h"

#include "filelist/file_list_model.h"
#include "filelist/file_types.h"
#include "ui/controls/gauge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace sonwick {

namespace {

constexpr int kGaugeHeight = 18;
constexpr int kRowSpacing = 4;

} // namespace

// One running file: its name and, when it is encoded, its gauge.
class TTaskRow : public QWidget
{
public:
    TTaskRow(const QString &fileName, QWidget *parent) : QWidget(parent), m_name(fileName)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        m_label = new QLabel(this);
        m_label->setObjectName(QStringLiteral("lblTask"));
        m_label->setToolTip(fileName);
        // The label takes its share of the width; the name is fitted into it.
        m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        m_label->setMinimumHeight(kGaugeHeight);
        // The stretch factors of 2 and 3 give the name two fifths of the row's width and the gauge
        // or decoding text three fifths.
        row->addWidget(m_label, 2);
        // A decodable file gets no gauge, so gauge() returns nullptr for it and setTaskProgress
        // skips it.
        if (!IsDecodableType(FileTypeOf(fileName))) {
            m_gauge = new TGauge(this);
            m_gauge->setObjectName(QStringLiteral("pbTask"));
            m_gauge->setMinValue(0);
            m_gauge->setMaxValue(100);
            m_gauge->setShowText(true);
            m_gauge->setFixedHeight(kGaugeHeight);
            row->addWidget(m_gauge, 3);
        } else {
            auto *decoding = new QLabel(FileListModel::RunStateText(RowRunState::Encoding, true), this);
            decoding->setObjectName(QStringLiteral("lblTaskDecoding"));
            row->addWidget(decoding, 3);
        }
        // The row and the gauge share one height, which fitHeight's arithmetic relies on.
        setFixedHeight(kGaugeHeight);
    }

    TGauge *gauge() const { return m_gauge; }
    QString shownName() const { return m_label->text(); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        fitName();
    }

    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        fitName();
    }

private:
    void fitName()
    {
        // Re-elided on every resize and show because the label's width changes. Middle elision
        // keeps both the start and the end of the name, and the tooltip still holds the full name.
        m_label->setText(m_label->fontMetrics().elidedText(m_name, Qt::ElideMiddle, m_label->width()));
    }

    QString m_name;
    QLabel *m_label = nullptr;
    TGauge *m_gauge = nullptr;
};

TTaskRows::TTaskRows(QWidget *parent) : QScrollArea(parent), m_content(new QWidget)
{
    setObjectName(QStringLiteral("pnTasks"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the content follow the viewport's width, so the rows narrow with the window instead of
    // scrolling sideways.
    setWidgetResizable(true);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(8, 5, 8, 0);
    column->setSpacing(kRowSpacing);
    // The stretch stays last and keeps the rows at the top; addTask inserts at count() - 1 to stay
    // above it.
    column->addStretch(1);
    setWidget(m_content);
    fitHeight();
}

void TTaskRows::addTask(int fileNo, const QString &fileName)
{
    // Replaces any row already shown for this number, so each file number has at most one row.
    removeTask(fileNo);
    auto *row = new TTaskRow(fileName, m_content);
    auto *column = static_cast<QVBoxLayout *>(m_content->layout());
    // Before the closing stretch.
    column->insertWidget(column->count() - 1, row);
    m_rows[fileNo] = row;
    fitHeight();
}

void TTaskRows::setTaskProgress(int fileNo, int percent)
{
    if (TGauge *g = gauge(fileNo))
        g->setProgress(percent);
}

void TTaskRows::removeTask(int fileNo)
{
    const auto it = m_rows.find(fileNo);
    if (it == m_rows.end())
        return;
    // Deleting the widget also takes it out of the column layout.
    delete it->second;
    m_rows.erase(it);
    fitHeight();
}

void TTaskRows::clear()
{
    for (const auto &[fileNo, row] : m_rows)
        delete row;
    m_rows.clear();
    fitHeight();
}

TGauge *TTaskRows::gauge(int fileNo) const
{
    const auto it = m_rows.find(fileNo);
    return it == m_rows.end() ? nullptr : it->second->gauge();
}

QString TTaskRows::shownName(int fileNo) const
{
    const auto it = m_rows.find(fileNo);
    return it == m_rows.end() ? QString() : it->second->shownName();
}

// As high as its rows, up to MaxVisibleRows; the output area keeps the rest.
void TTaskRows::fitHeight()
{
    const int rows = std::min(taskCount(), MaxVisibleRows);
    const int margins =
        m_content->layout()->contentsMargins().top() + m_content->layout()->contentsMargins().bottom();
    // The margins are 5 (top) plus 0 (bottom). Three rows give 5 + 3*18 + 2*4 = 67. Six rows are
    // capped at four, 5 + 72 + 12 = 89, with a scroll bar. No rows gives height 0, which hides the
    // area.
    setFixedHeight(rows == 0 ? 0 : margins + rows * kGaugeHeight + (rows - 1) * kRowSpacing);
    setVerticalScrollBarPolicy(taskCount() > MaxVisibleRows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

} // namespace sonwick
