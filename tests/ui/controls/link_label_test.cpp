/*
 * Tests TLinkLabel's clicks, hover styling and colour adjustment. Opening is observed without a
 * browser: RecordingUrlHandler registers with QDesktopServices for a private scheme, so any URL of
 * that scheme opened through QDesktopServices lands in its list. Mouse, enter and leave events are
 * sent synchronously to the label. The colour tests place the label on a panel whose window colour
 * decides which colours count as readable.
 */
#include "ui/controls/link_label.h"
#include "ui/controls/readable_color.h"
#include "widget_test_support.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QUrl>
#include <gtest/gtest.h>

namespace sonwick {
namespace {

// Stands in for the desktop's browser: records what it was asked to open.
class RecordingUrlHandler : public QObject
{
    Q_OBJECT

public:
    // QDesktopServices calls the slot by its name, "open". It must therefore be a real slot, which
    // needs Q_OBJECT and the moc include at the end.
    RecordingUrlHandler() { QDesktopServices::setUrlHandler(QStringLiteral("sonwick-test"), this, "open"); }
    // Unregistering stops later openings from reaching a destroyed object.
    ~RecordingUrlHandler() override { QDesktopServices::unsetUrlHandler(QStringLiteral("sonwick-test")); }

    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

// The press is always at (2, 2) and only the release point varies. The release carries no held
// buttons, as a real one does.
void click(QWidget &widget, QPoint releaseAt)
{
    const QPointF pressAt(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, pressAt, widget.mapToGlobal(pressAt), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(releaseAt),
                        widget.mapToGlobal(QPointF(releaseAt)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &release);
}

TEST(LinkLabel, ClickOpensItsAddress)
{
    RecordingUrlHandler handler;
    TLinkLabel label(QStringLiteral("home page"));
    label.resize(100, 20);
    label.setUrl(QStringLiteral("sonwick-test://example.org/page?q=1"));
    // The label shows a pointing hand once it has a URL.
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);

    // (5, 5) lies inside the 100 x 20 label.
    click(label, QPoint(5, 5));
    ASSERT_EQ(handler.opened.size(), 1);
    EXPECT_EQ(handler.opened.first(), QUrl(QStringLiteral("sonwick-test://example.org/page?q=1")));

    // A press that ends outside the label is no click.
    click(label, QPoint(150, 5));
    EXPECT_EQ(handler.opened.size(), 1);

    // Nothing to open: nothing happens.
    label.setUrl(QStringLiteral("   "));
    click(label, QPoint(5, 5));
    EXPECT_EQ(handler.opened.size(), 1);
}

TEST(LinkLabel, OwnersClickHandlerRunsInsteadOfOpening)
{
    RecordingUrlHandler handler;
    TLinkLabel label(QStringLiteral("lame"));
    label.resize(100, 20);
    label.setUrl(QStringLiteral("sonwick-test://example.org/"));
    int handled = 0;
    // Once a click handler is set, a click runs it and opens nothing.
    label.setClickHandler([&] { ++handled; });
    click(label, QPoint(5, 5));
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(handler.opened.isEmpty());
}

TEST(LinkLabel, HoverAppliesTheFocusFontAndLeavingRestoresTheOwnOne)
{
    // On the dark panel these light colours were chosen for.
    QWidget panel;
    QPalette dark = panel.palette();
    dark.setColor(QPalette::Window, QColor(48, 52, 60));
    panel.setPalette(dark);
    // The label is a child of the dark panel, so its colours are judged against that window
    // colour.
    TLinkLabel label(QStringLiteral("https://sonwick.example/"), &panel);
    const TextStyle normal{desktopFont(DesktopFont::General, 8), QColor(204, 198, 153)};
    QFont hoverFont = normal.font;
    hoverFont.setBold(true);
    hoverFont.setUnderline(true);
    label.setNormalFont(normal);
    label.setFocusFont({hoverFont, QColor(241, 222, 177)});
    int entered = 0;
    int left = 0;
    QObject::connect(&label, &TLinkLabel::mouseEntered, [&] { ++entered; });
    QObject::connect(&label, &TLinkLabel::mouseLeft, [&] { ++left; });

    // Local, scene and global positions are all (1, 1) inside the label.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&label, &enter);
    EXPECT_TRUE(label.font().bold());
    EXPECT_TRUE(label.font().underline());
    // The hover colour is applied as the palette's WindowText.
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(241, 222, 177));
    // Restyling while hovered changes what comes back, not what shows.
    EXPECT_EQ(label.normalFont().color, QColor(204, 198, 153));

    // Leave restores the font and colour stored as the normal style.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &leave);
    EXPECT_FALSE(label.font().bold());
    EXPECT_FALSE(label.font().underline());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(204, 198, 153));
    // Each transition emits its signal exactly once.
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
}

// A link colour that does not read on the background it is shown on is
// made darker (on a light background) or lighter (on a dark one) until it does.
TEST(LinkLabel, ColourThatDoesNotReadOnItsBackgroundIsAdjusted)
{
    // One light and one dark background. Middle grey reads poorly on both.
    for (const QColor &background : {QColor(255, 255, 255), QColor(30, 30, 30)}) {
        QWidget panel;
        QPalette colors = panel.palette();
        colors.setColor(QPalette::Window, background);
        panel.setPalette(colors);
        TLinkLabel label(QStringLiteral("x"), &panel);
        const QColor middleGrey(128, 128, 128);
        label.setNormalFont({label.font(), middleGrey});
        const QColor shown = label.palette().color(QPalette::WindowText);
        // The colour shown, not the one asked for, must reach kReadableContrast against the
        // background.
        EXPECT_GE(contrastRatio(shown, background), kReadableContrast) << shown.name().toStdString();
        // On white (lightness 255 > 128) the shown colour must be darker than the grey. On (30,
        // 30, 30) it must be lighter.
        EXPECT_EQ(relativeLuminance(shown) < relativeLuminance(middleGrey), background.lightness() > 128);
    }
}

TEST(LinkLabel, DefaultFocusFontIsTheOwnFontUnderlinedInBlue)
{
    TLinkLabel label(QStringLiteral("x"));
    EXPECT_TRUE(label.focusFont().font.underline());
    EXPECT_EQ(label.focusFont().font.family(), label.font().family());
    // Without a focus font set, hover underlines the label's own font and turns it pure blue.
    EXPECT_EQ(label.focusFont().color, QColor(0, 0, 255));
}

} // namespace
} // namespace sonwick

#include "link_label_test.moc"
