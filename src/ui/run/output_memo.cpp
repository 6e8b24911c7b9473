#include "ui/run/output_memo.h"

#include "ui/controls/system_colors.h"

#include <QPlainTextEdit>

namespace sonwick {

QPlainTextEdit *makeOutputMemo(QWidget *parent)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QStringLiteral("me"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setFont(namedFont(QStringLiteral("Courier New"), 9));
    QPalette colors = memo->palette();
    colors.setColor(QPalette::Base, Qt::black);
    colors.setColor(QPalette::Text, QColor(216, 214, 207));
    memo->setPalette(colors);
    return memo;
}

} // namespace sonwick
