#pragma once

#include <QScrollArea>

#include <map>

namespace sonwick {

class TGauge;
class TTaskRow;

// The files of a run that are being encoded at once, one row each: the file
// name (shortened in the middle when it does not fit) and its gauge. Rows
// keep the order in which their files started; a file to decode shows no
// gauge, as the encoder reports no progress for it, but says it is decoded.
// More rows than MaxVisibleRows scroll.
class TTaskRows : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int MaxVisibleRows = 4;

    explicit TTaskRows(QWidget *parent = nullptr);

    // A row for file fileNo; an existing row of that number is replaced.
    void addTask(int fileNo, const QString &fileName);
    // Ignored for a file that has no row.
    void setTaskProgress(int fileNo, int percent);
    void removeTask(int fileNo);
    void clear();

    int taskCount() const { return int(m_rows.size()); }
    // The row's gauge, or nullptr (no such row, or a file to decode).
    TGauge *gauge(int fileNo) const;
    // The name as it is shown (possibly shortened), or "" for no such row.
    QString shownName(int fileNo) const;

private:
    void fitHeight();

    QWidget *m_content;
    std::map<int, TTaskRow *> m_rows;
};

} // namespace sonwick
