/*
 * Builds the About page as a widget tree. A full-size background host centres an inner dark panel,
 * which holds the product name, release date, version, an optional product link and a light "uses"
 * panel linking to the library pages. Every link label gets the caller's `open` callback, so the
 * page itself opens nothing. The returned struct keeps the page and its panels so the window can
 * reach them later.
 */
#include "ui/pages/about_page.h"

#include "platform/product.h"
#include "ui/controls/centering_host.h"
#include "ui/controls/system_colors.h"
#include "ui/pages/link_seam.h"
#include "ui/support/widget_factory.h"

#include <QVBoxLayout>

namespace sonwick {

namespace {

const QColor aboutPanelColor(48, 52, 60);
const QColor usesPanelColor(184, 184, 180);

// Sets the background and text colours through the palette. setAutoFillBackground is needed
// because a plain QWidget does not paint its Window colour otherwise.
void paint(QWidget *widget, const QColor &background, const QColor &text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel *centred(QLabel *label)
{
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

// A light panel with black text: each library gets a centred caption followed by its link. The two
// entries are separated by a 6-pixel gap.
QWidget *createUsesPanel(QWidget *parent, const std::function<void(const QString &)> &open)
{
    auto *panel = named(new QWidget(parent), QStringLiteral("pnAboutU"));
    paint(panel, usesPanelColor, Qt::black);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(2);
    column->addWidget(centred(makeLabel(panel, QStringLiteral("lblUsesLame"))));
    column->addWidget(
        createLinkLabel(panel, QStringLiteral("llLame"), lameHomePage(), LinkStyle::Library, open));
    column->addSpacing(6);
    column->addWidget(centred(makeLabel(panel, QStringLiteral("lblUsesId3"))));
    column->addWidget(
        createLinkLabel(panel, QStringLiteral("llID3"), id3libHomePage(), LinkStyle::Library, open));
    return panel;
}

} // namespace

AboutPage createAboutPage(const std::function<void(const QString &)> &open)
{
    AboutPage c;
    auto *page = named(new QWidget, QStringLiteral("tsAbout"));
    c.page = page;
    auto *fill = new QVBoxLayout(page);
    // Zero margins let the background host cover the whole page.
    fill->setContentsMargins(0, 0, 0, 0);
    auto *background = new TCenteringHost(false, page);
    c.pnAboutBg = background;
    background->setObjectName(QStringLiteral("pnAboutBg"));
    fill->addWidget(background);

    auto *panel = named(new QWidget, QStringLiteral("pnAbout"));
    c.pnAbout = panel;
    paint(panel, aboutPanelColor, QColor(230, 230, 225));
    // The background takes the inner panel's colour, so the two read as one.
    paint(background, aboutPanelColor, QColor(230, 230, 225));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 14, 24, 14);
    column->setSpacing(4);

    // Only the name label gets its own font, the general desktop font at size 20 in bold; the
    // other labels keep their defaults.
    QLabel *name = centred(makeLabel(panel, QStringLiteral("lblAppName"), productName()));
    QFont nameFont = desktopFont(DesktopFont::General, 20);
    nameFont.setBold(true);
    name->setFont(nameFont);
    column->addWidget(name);
    column->addWidget(centred(makeLabel(panel, QStringLiteral("lblReleaseDate"))));
    column->addWidget(centred(makeLabel(panel, QStringLiteral("lblVersion"))));
    // No link until the product has an address of its own.
    if (!productAddress().isEmpty())
        column->addWidget(
            createLinkLabel(panel, QStringLiteral("lblWWW"), productAddress(), LinkStyle::Product, open));
    column->addSpacing(10);
    column->addWidget(centred(makeLabel(panel, QStringLiteral("lblUses"))));
    c.pnAboutU = createUsesPanel(panel, open);
    column->addWidget(c.pnAboutU);
    // The panel is handed to the background host only after its layout is complete.
    background->setPanel(panel);
    return c;
}

} // namespace sonwick
