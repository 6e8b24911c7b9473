#include "ui/pages/number_box.h"

#include "ui/up_down.h"
#include "ui/widget_factory.h"

#include <QHBoxLayout>

namespace sonwick {

QHBoxLayout *makeNumberBox(QWidget *parent, const QString &stem, int minimum, int maximum, int position,
                           int editWidth, Qt::Alignment alignment)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    QLineEdit *edit = makeEdit(parent, QStringLiteral("ed") + stem, alignment);
    edit->setFixedWidth(editWidth);
    auto *arrows = new TUpDown(edit, minimum, maximum, parent);
    arrows->setObjectName(QStringLiteral("ud") + stem);
    arrows->setPosition(position);
    row->addWidget(edit);
    row->addWidget(arrows);
    return row;
}

} // namespace sonwick
