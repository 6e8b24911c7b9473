/*
 * Builds the Simple page: a centring host holding one panel, laid out as a column of the target
 * and algorithm row, the bitrate group, the quality group and the mono switch. The bitrate and
 * quality groups are grids with the scale on row 0, the slider on row 1, and captions with a value
 * label on row 2. SimplePage returns the page, the two scales, the bitrate slider and the two
 * value labels; every other control is only given its object name here.
 */
#include "ui/pages/simple_page.h"

#include "ui/controls/accessible_controls.h"
#include "ui/controls/centering_host.h"
#include "ui/controls/simple_scale.h"
#include "ui/controls/tick_slider.h"
#include "ui/pages/scale_seam.h"
#include "ui/support/widget_factory.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSlider>
#include <QVBoxLayout>

namespace sonwick {

namespace {

// Makes a TTickSlider and applies the bitrate or the quality set-up, chosen by the flag and not by
// the name.
TTickSlider *makeSlider(QWidget *parent, const QString &name, bool bitrate)
{
    auto *slider = named(new TTickSlider(parent), name);
    if (bitrate)
        setUpSimpleBitrateSlider(*slider);
    else
        setUpSimpleQualitySlider(*slider);
    return slider;
}

// A value label with the Simple-page look and a minimum width of 30 pixels, so it keeps at least
// that width whatever number it shows.
QLabel *makeValueLabel(QWidget *parent, const QString &name, const QString &text)
{
    QLabel *label = makeLabel(parent, name, text);
    applySimpleValueLabelLook(*label);
    label->setMinimumWidth(30);
    return label;
}

} // namespace

SimplePage createSimplePage()
{
    SimplePage c;
    auto *page = named(new TCenteringHost(false), QStringLiteral("tsSimple"));
    c.page = page;
    auto *panel = named(new QWidget, QStringLiteral("pnSimple"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(6);

    auto *topRow = new QHBoxLayout;
    QGroupBox *target = makeGroup(panel, QStringLiteral("gbSimpleTarget"));
    auto *targetLayout = new QHBoxLayout(target);
    targetLayout->addWidget(makeRadio(target, QStringLiteral("rbSimpleBitrate")));
    QRadioButton *quality = makeRadio(target, QStringLiteral("rbSimpleQuality"));
    // Quality starts as the chosen target; the bitrate radio starts unchecked.
    quality->setChecked(true);
    targetLayout->addWidget(quality);
    topRow->addWidget(target);
    QGroupBox *algorithm = makeGroup(panel, QStringLiteral("gbSimpleAlgorithm"));
    auto *algorithmLayout = new QHBoxLayout(algorithm);
    algorithmLayout->addWidget(makeSettingList(algorithm, QStringLiteral("cbSimpleAlgorithm")));
    // Stretch 1 gives the algorithm group all the spare width of the row.
    topRow->addWidget(algorithm, 1);
    column->addLayout(topRow);

    QGroupBox *bitrate = makeGroup(panel, QStringLiteral("gbSimpleBitrate"));
    auto *bitrateLayout = new QGridLayout(bitrate);
    bitrateLayout->setVerticalSpacing(2);
    c.pbox = createScaleBox(bitrate, QStringLiteral("pbox"));
    c.tbSimpleBitrate = makeSlider(bitrate, QStringLiteral("tbSimpleBitrate"), true);
    // The scale and slider span all four columns so they line up; row 2 holds the CBR switch, a
    // stretching gap in column 1, the caption and the value.
    bitrateLayout->addWidget(c.pbox, 0, 0, 1, 4);
    bitrateLayout->addWidget(c.tbSimpleBitrate, 1, 0, 1, 4);
    bitrateLayout->addWidget(makeCheck(bitrate, QStringLiteral("chSimpleCbr")), 2, 0);
    bitrateLayout->setColumnStretch(1, 1);
    bitrateLayout->addWidget(makeLabel(bitrate, QStringLiteral("lblSimpleBitrate")), 2, 2);
    c.lblSimpleBitrateValue =
        makeValueLabel(bitrate, QStringLiteral("lblSimpleBitrateValue"), QStringLiteral("192"));
    bitrateLayout->addWidget(c.lblSimpleBitrateValue, 2, 3);
    column->addWidget(bitrate);

    QGroupBox *qualityGroup = makeGroup(panel, QStringLiteral("gbSimpleQuality"));
    auto *qualityLayout = new QGridLayout(qualityGroup);
    qualityLayout->setVerticalSpacing(2);
    c.pboxq = createScaleBox(qualityGroup, QStringLiteral("pboxq"));
    // Five columns here, since row 2 has one more control: the VBR algorithm caption and list in
    // columns 0 and 1, the gap in 2, then caption and value in 3 and 4.
    qualityLayout->addWidget(c.pboxq, 0, 0, 1, 5);
    // The quality slider is not returned in SimplePage; it is reached only through its object
    // name.
    qualityLayout->addWidget(makeSlider(qualityGroup, QStringLiteral("tbSimpleQuality"), false), 1, 0, 1, 5);
    QLabel *vbrCaption = makeLabel(qualityGroup, QStringLiteral("lblSimpleVbrAlgorithm"));
    QComboBox *vbrAlgorithm = makeSettingList(qualityGroup, QStringLiteral("cbSimpleVbrAlgorithm"));
    NameByCaption(*vbrAlgorithm, *vbrCaption);
    qualityLayout->addWidget(vbrCaption, 2, 0);
    qualityLayout->addWidget(vbrAlgorithm, 2, 1);
    qualityLayout->setColumnStretch(2, 1);
    qualityLayout->addWidget(makeLabel(qualityGroup, QStringLiteral("lblSimpleQuality")), 2, 3);
    c.lblSimpleQualityValue =
        makeValueLabel(qualityGroup, QStringLiteral("lblSimpleQualityValue"), QStringLiteral("80"));
    qualityLayout->addWidget(c.lblSimpleQualityValue, 2, 4);
    column->addWidget(qualityGroup);

    column->addWidget(makeCheck(panel, QStringLiteral("chSimpleMono")));
    page->setPanel(panel, QSize(440, 0));
    return c;
}

} // namespace sonwick
