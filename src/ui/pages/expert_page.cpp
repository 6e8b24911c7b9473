/*
 * Builds the Expert page as a vertical stack: an inner tab control with the Basic and Advanced
 * sub-pages, and beneath it a fixed-height, read-only command-line preview. Each sub-page panel
 * sits inside a frameless scroll area through a centering host. The area never takes the focus
 * itself and scrolls to whichever inner control has it. The returned ExpertPage holds plain
 * pointers into the widget tree rooted at page, which is created without a parent. The preview
 * edit is handed back through an out-parameter while its panel is being built.
 */
#include "ui/pages/expert_page.h"

#include "ui/controls/accessible_controls.h"
#include "ui/controls/centering_host.h"
#include "ui/controls/system_colors.h"
#include "ui/pages/expert_advanced_page.h"
#include "ui/pages/expert_basic_page.h"
#include "ui/pages/page_control_seam.h"
#include "ui/support/widget_factory.h"

#include <QGridLayout>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace sonwick {

namespace {

// The host's object name is the area's name plus "Host", so "sboxB" gives "sboxBHost".
QScrollArea *makeScrollingPanel(const QString &name, QWidget *panel)
{
    auto *area = named(new QScrollArea, name);
    // The controls inside take the focus; the area scrolls to them.
    area->setFocusPolicy(Qt::NoFocus);
    // With a resizable widget the host follows the viewport's size instead of keeping its own size
    // hint; the area scrolls only when the host cannot shrink any further.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto *host = new TCenteringHost(true);
    host->setObjectName(name + QStringLiteral("Host"));
    host->setPanel(panel);
    area->setWidget(host);
    return area;
}

// memo is an out-parameter that is set to the preview edit so the caller can keep it. Column 1
// stretches, which pushes the two radio buttons to the right edge; the encoding one starts
// checked.
QWidget *createCommandLinePanel(QPlainTextEdit *&memo)
{
    auto *panel = named(new QWidget, QStringLiteral("pnCL"));
    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(1, 2, 1, 1);
    layout->setVerticalSpacing(2);
    QLabel *caption = makeLabel(panel, QStringLiteral("lblCommandLine"));
    layout->addWidget(caption, 0, 0);
    layout->setColumnStretch(1, 1);
    QRadioButton *encoding = makeRadio(panel, QStringLiteral("rbCLEncoding"));
    encoding->setChecked(true);
    layout->addWidget(encoding, 0, 2);
    layout->addWidget(makeRadio(panel, QStringLiteral("rbCLDecoding")), 0, 3);

    memo = named(new QPlainTextEdit(panel), QStringLiteral("meCommandLine"));
    NameByCaption(*memo, *caption);
    memo->setReadOnly(true);
    // The scroll bar is always shown, so the wrapping width does not change when the text grows
    // past three lines.
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, Qt::black);
    // Light grey text on black.
    palette.setColor(QPalette::Text, QColor(192, 192, 192));
    memo->setPalette(palette);
    memo->setFont(desktopFont(DesktopFont::General, 8));
    // Three text lines plus 10 pixels for the frame and margins: a line spacing of 13 gives a
    // height of 49.
    memo->setFixedHeight(3 * QFontMetrics(memo->font()).lineSpacing() + 10);
    layout->addWidget(memo, 1, 0, 1, 4);
    return panel;
}

} // namespace

ExpertPage createExpertPage()
{
    ExpertPage c;
    auto *page = named(new QWidget, QStringLiteral("tsExpert"));
    c.page = page;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QTabWidget *inner = createPageControl(page, QStringLiteral("pcLame"));
    c.pcLame = inner;
    auto *basic = named(new QWidget, QStringLiteral("tsLameBasic"));
    auto *basicLayout = new QVBoxLayout(basic);
    basicLayout->setContentsMargins(0, 0, 0, 0);
    c.sboxB = makeScrollingPanel(QStringLiteral("sboxB"), createBasicPanel());
    basicLayout->addWidget(c.sboxB);
    // The tab caption is looked up by the sub-page's object name, so the name must be set before
    // the tab is added.
    inner->addTab(basic, BuiltInCaption(basic->objectName()));

    auto *advanced = named(new QWidget, QStringLiteral("tsLameAdvanced"));
    auto *advancedLayout = new QVBoxLayout(advanced);
    advancedLayout->setContentsMargins(0, 0, 0, 0);
    advancedLayout->setSpacing(0);
    c.sboxA = makeScrollingPanel(QStringLiteral("sboxA"), createAdvancedPanel());
    // Stretch 1 gives the scrolling panel all the spare height; the user-parameters panel below
    // keeps its own height.
    advancedLayout->addWidget(c.sboxA, 1);
    advancedLayout->addWidget(createUserParamsPanel());
    inner->addTab(advanced, BuiltInCaption(advanced->objectName()));

    column->addWidget(inner, 1);
    // No stretch here, so the preview keeps its fixed height at the bottom and the tab control
    // takes the rest.
    column->addWidget(createCommandLinePanel(c.meCommandLine));
    return c;
}

} // namespace sonwick
