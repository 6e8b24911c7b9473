/*
 * Creates a link label that shows url as both its text and its tooltip. It is styled by LinkStyle
 * with one font and colour for normal display and another for focus, and on a click it passes its
 * current address to open.
 */
#include "ui/pages/link_seam.h"

#include "ui/controls/link_label.h"
#include "ui/controls/system_colors.h"

namespace sonwick {

QWidget *createLinkLabel(QWidget *parent, const QString &name, const QString &url, LinkStyle style,
                         const std::function<void(const QString &)> &open)
{
    auto *label = new TLinkLabel(url, parent);
    label->setObjectName(name);
    label->setUrl(url);
    label->setToolTip(url);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    if (style == LinkStyle::Product) {
        label->setNormalFont({desktopFont(DesktopFont::General, 8), QColor(204, 198, 153)});
        // Product links turn bold and underlined on focus; library links only gain an underline.
        QFont hover = desktopFont(DesktopFont::General, 8, true);
        hover.setUnderline(true);
        label->setFocusFont({hover, QColor(241, 222, 177)});
    } else {
        label->setNormalFont({desktopFont(DesktopFont::General, 8), QColor(0, 64, 128)});
        QFont hover = desktopFont(DesktopFont::General, 8);
        hover.setUnderline(true);
        label->setFocusFont({hover, QColor(0, 0, 255)});
    }
    // The label's address is read at click time, so a later setUrl changes what is opened; open is
    // captured by copy.
    label->setClickHandler([label, open] { open(label->url()); });
    return label;
}

} // namespace sonwick
