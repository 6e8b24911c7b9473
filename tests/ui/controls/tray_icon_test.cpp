/*
 * Tests the tray icon wrapper. trayToolTip is the pure rule: the hint is cut to 63 characters, or
 * empty while hints are off. TTrayIcon applies that rule whenever the hint or the flag changes.
 * handleActivation is called directly with QSystemTrayIcon reasons, so clicks and the left-click
 * menu are checked without a real tray.
 */
#include "ui/controls/tray_icon.h"
#include "widget_test_support.h"

#include <QMenu>
#include <QPixmap>
#include <gtest/gtest.h>

namespace sonwick {
namespace {

TEST(TrayIcon, ToolTipIsTheHintCutTo63Characters)
{
    const QString hundred(100, QLatin1Char('x'));
    // 100 characters are cut to the first 63. Exactly 63 passes unchanged, as does anything
    // shorter.
    EXPECT_EQ(trayToolTip(hundred, true), hundred.left(63));
    EXPECT_EQ(trayToolTip(hundred.left(63), true).size(), 63);
    EXPECT_EQ(trayToolTip(QStringLiteral("Sonwick 1.0"), true), QStringLiteral("Sonwick 1.0"));
    // With hints off the tooltip is empty, whatever the hint.
    EXPECT_EQ(trayToolTip(QStringLiteral("Sonwick 1.0"), false), QString());
    // A file name with a character beyond the basic plane at the cut.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xB5");
    const QString tip = trayToolTip(QString(62, QLatin1Char('x')) + emoji, true);
    // The character takes two UTF-16 units, so 62 + 2 = 64 exceeds the limit. Cutting at 63 would
    // split the pair, so the whole character is dropped and 62 remain.
    EXPECT_EQ(tip, QString(62, QLatin1Char('x')));
}

TEST(TrayIcon, HintChangesReachTheIcon)
{
    TTrayIcon tray;
    tray.setHint(QStringLiteral("Sonwick 1.0"));
    EXPECT_EQ(tray.toolTip(), QString()) << "hints are off until asked for";
    tray.setShowHint(true);
    EXPECT_EQ(tray.toolTip(), QStringLiteral("Sonwick 1.0"));
    tray.setHint(QStringLiteral("[2/5] 37% song.wav"));
    EXPECT_EQ(tray.toolTip(), QStringLiteral("[2/5] 37% song.wav"));
}

TEST(TrayIcon, IconIsShownOnlyWhereTheDesktopHasATray)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::blue);
    TTrayIcon tray;
    tray.setIcon(QIcon(picture));
    // Showing depends on a tray being available, so the test also passes on desktops without one.
    EXPECT_EQ(tray.isShown(), TTrayIcon::isAvailable());
    tray.setIconVisible(false);
    EXPECT_FALSE(tray.isShown());
    EXPECT_FALSE(tray.iconVisible());
}

TEST(TrayIcon, ClicksBecomeSignalsAndLeftPopupShowsTheMenu)
{
    TTrayIcon tray;
    int clicks = 0;
    int doubleClicks = 0;
    QObject::connect(&tray, &TTrayIcon::clicked, [&] { ++clicks; });
    QObject::connect(&tray, &TTrayIcon::doubleClicked, [&] { ++doubleClicks; });

    // Trigger emits clicked and DoubleClick emits doubleClicked. Context emits neither.
    tray.handleActivation(QSystemTrayIcon::Trigger);
    tray.handleActivation(QSystemTrayIcon::DoubleClick);
    tray.handleActivation(QSystemTrayIcon::Context);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubleClicks, 1);

    QMenu menu;
    menu.addAction(QStringLiteral("Restore"));
    tray.setPopupMenu(&menu);
    tray.handleActivation(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(menu.isVisible()) << "a left click shows the menu only with LeftPopup";
    tray.setLeftPopup(true);
    tray.handleActivation(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(menu.isVisible());
    menu.close();
    // Each of the three Trigger activations emits clicked, including the one that also opened the
    // menu.
    EXPECT_EQ(clicks, 3);
}

} // namespace
} // namespace sonwick
