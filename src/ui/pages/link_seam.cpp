#include "ui/pages/link_seam.h"

#include <QLabel>

namespace sonwick {

QWidget *createLinkLabel(QWidget *parent, const QString &name, const QString &url, LinkStyle style,
                         const std::function<void(const QString &)> &open)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    const QColor color = style == LinkStyle::Product ? QColor(204, 198, 153) : QColor(0, 64, 128);
    label->setText(QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:none\">%1</a>")
                       .arg(url.toHtmlEscaped(), color.name()));
    label->setTextFormat(Qt::RichText);
    label->setToolTip(url);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setCursor(Qt::PointingHandCursor);
    label->setProperty("URL", url);
    QObject::connect(label, &QLabel::linkActivated, label, [open](const QString &address) { open(address); });
    return label;
}

} // namespace sonwick
