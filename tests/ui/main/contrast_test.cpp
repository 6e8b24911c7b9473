#include "main_window_fixture.h"
#include "theme_palettes.h"

#include "ui/controls/button_ex.h"
#include "ui/controls/readable_color.h"
#include "ui/controls/simple_scale.h"
#include "ui/main_window/home_page_entry.h"

#include <QEnterEvent>
#include <QHash>
#include <QPainter>

namespace sonwick::test {

namespace {

// How well the text drawn in an area of a picture reads: the contrast between
// the area's background (its most frequent colour) and the text pixel that
// stands out from it most (the core of a letter, where no smoothing blends it
// with the background).
double textContrast(const QImage &picture, const QRect &area = {})
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRect region = area.isNull() ? image.rect() : area.intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrastRatio(QColor(it.key()), QColor(background)));
    return best;
}

QImage grabbed(QWidget *widget)
{
    QCoreApplication::processEvents();
    return widget->grab().toImage();
}

void hover(QWidget *widget)
{
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(widget, &enter);
}

class ContrastTest : public MainWindowTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        previous = QApplication::palette();
        QApplication::setPalette(GetParam() ? darkThemePalette() : lightThemePalette());
        makeWindow();
        window->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        window.reset();
        QApplication::setPalette(previous);
        MainWindowTest::TearDown();
    }

    // The area inside a button's border, where its caption is drawn.
    static QRect inside(QWidget *button) { return button->rect().adjusted(3, 3, -3, -3); }

    QPalette previous;
};

} // namespace

// Under a light and a dark desktop palette, the texts drawn in colours of
// their own read on the background they are really drawn on (at least 4.5:1):
// the start button's blue caption, normal and hovered; the mode button's
// caption while hovered and pressed; a red acknowledgement caption; the red
// and green ends of the Simple page's scales; the LAME home-page entry; the
// red text of an unused number; the About page's links.
TEST_P(ContrastTest, ColouredTextsReadOnTheirRealBackground)
{
    auto *encode = control<TButtonEx>("btnEncode");
    addFile(QStringLiteral("song.wav")); // enables it
    EXPECT_GE(textContrast(grabbed(encode), inside(encode)), kReadableContrast) << "btnEncode";
    hover(encode);
    EXPECT_GE(textContrast(grabbed(encode), inside(encode)), kReadableContrast) << "btnEncode hovered";

    auto *switchMode = control<TButtonEx>("btnSwitchMode");
    hover(switchMode);
    EXPECT_GE(textContrast(grabbed(switchMode), inside(switchMode)), kReadableContrast)
        << "btnSwitchMode hovered";
    switchMode->setDown(true);
    EXPECT_GE(textContrast(grabbed(switchMode), inside(switchMode)), kReadableContrast)
        << "btnSwitchMode pressed";
    switchMode->setDown(false);

    // As "Abort after current file" acknowledges a click.
    TButtonEx acknowledged(QStringLiteral("Abort after current file"), window.get());
    applySharedButtonLook(acknowledged, SharedButtonKind::Captioned);
    acknowledged.setNormalFontColor(QColor(255, 0, 0));
    acknowledged.resize(acknowledged.sizeHint());
    acknowledged.show();
    EXPECT_GE(textContrast(grabbed(&acknowledged), inside(&acknowledged)), kReadableContrast)
        << "red caption";

    // The scale of the chosen target has its coloured ends.
    window->pages()->setCurrentWidget(control("tsSimple"));
    for (const char *target : {"rbSimpleQuality", "rbSimpleBitrate"}) {
        control<QRadioButton>(target)->click();
        window->InitControls();
        auto *scale = control<TSimpleScale>(target == std::string("rbSimpleQuality") ? "pboxq" : "pbox");
        const QImage picture = grabbed(scale);
        const QList<PlacedScaleLabel> labels = scale->labels();
        for (const PlacedScaleLabel &end : {labels.first(), labels.at(labels.size() == 4 ? 3 : 5)}) {
            const QRect area(end.left, 0, QFontMetrics(scale->font()).horizontalAdvance(end.text) + 2,
                             scale->height());
            EXPECT_GE(textContrast(picture, area), kReadableContrast)
                << target << " " << end.text.toStdString();
        }
    }

    for (const bool highlighted : {false, true}) {
        QImage entry(220, 20, QImage::Format_RGB32);
        QPainter painter(&entry);
        drawHomePageEntry(painter, entry.rect(), QStringLiteral("https://lame.sourceforge.io/"), highlighted);
        painter.end();
        EXPECT_GE(textContrast(entry, entry.rect().adjusted(2, 2, -2, -2)), kReadableContrast)
            << "home page entry, highlighted " << highlighted;
    }

    window->actSetExpertModeExecute();
    window->pages()->setCurrentWidget(control("tsExpert"));
    auto *number = control<QLineEdit>("edAbrBitrate");
    number->setEnabled(true);
    number->setText(QStringLiteral("99999"));
    ASSERT_TRUE(number->property("textUnused").toBool());
    EXPECT_GE(textContrast(grabbed(number), number->rect().adjusted(3, 3, -3, -3)), kReadableContrast)
        << "unused number";

    window->pages()->setCurrentWidget(control("tsAbout"));
    for (const char *name : {"llLame", "llID3"}) {
        QWidget *link = control(name);
        EXPECT_GE(textContrast(grabbed(link)), kReadableContrast) << name;
        hover(link);
        EXPECT_GE(textContrast(grabbed(link)), kReadableContrast) << name << " hovered";
    }
}

INSTANTIATE_TEST_SUITE_P(LightAndDarkPalettes, ContrastTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &palette) {
                             return std::string(palette.param ? "Dark" : "Light");
                         });

} // namespace sonwick::test
