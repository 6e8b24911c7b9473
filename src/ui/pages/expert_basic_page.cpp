#include "ui/pages/expert_basic_page.h"

#include "ui/pages/number_box.h"
#include "ui/widget_factory.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace sonwick {

namespace {

QStringList bitrateItems()
{
    QStringList items;
    for (const char *rate : {"320", "256", "224", "192", "160", "128", "112", "96", "80", "64", "56", "48", "40", "32"})
        items << QString::fromLatin1(rate);
    return items;
}

QWidget *makePanel(QWidget *parent, const QString &name)
{
    return named(new QWidget(parent), name);
}

// The three settings-type options live in different panels; they are made
// exclusive by the click rule, so the toolkit must not refuse to clear one.
QRadioButton *makeSettingsTypeOption(QWidget *parent, const QString &name, const QString &text)
{
    QRadioButton *option = makeRadio(parent, name, text);
    option->setAutoExclusive(false);
    return option;
}

QWidget *createPresetsPanel(QWidget *parent)
{
    QWidget *panel = makePanel(parent, QStringLiteral("pnPresets"));
    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    QRadioButton *presets =
        makeSettingsTypeOption(panel, QStringLiteral("rbLamePresets"), QStringLiteral("LAME presets :"));
    presets->setChecked(true);
    layout->addWidget(presets, 0, 0, 1, 2);
    layout->addWidget(makeLabel(panel, QStringLiteral("lblPreset"), QStringLiteral("Preset :")), 1, 0);
    layout->addWidget(makeList(panel, QStringLiteral("cbPresets"),
                               {QStringLiteral("Medium (~160 kbps)"), QStringLiteral("Standard (~192 kbps)"),
                                QStringLiteral("Extreme (~224 kbps)"), QStringLiteral("Insane (320 kbps)")},
                               1),
                      1, 1);
    layout->setColumnMinimumWidth(0, 80);
    layout->setColumnStretch(1, 1);
    return panel;
}

QWidget *createVbrPanel(QWidget *parent)
{
    QWidget *panel = makePanel(parent, QStringLiteral("pnVbr"));
    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(16, 0, 0, 0);
    layout->setVerticalSpacing(3);
    QCheckBox *quality = makeCheck(panel, QStringLiteral("chVbrQuality"), QStringLiteral("VBR quality :"));
    quality->setChecked(true);
    layout->addWidget(quality, 0, 0);
    QStringList qualities{QStringLiteral("0 - highest"), QStringLiteral("1"), QStringLiteral("2 - recomm."),
                          QStringLiteral("3"), QStringLiteral("4 - default")};
    for (int i = 5; i <= 9; ++i)
        qualities << QString::number(i);
    layout->addWidget(makeList(panel, QStringLiteral("cbVbrQuality"), qualities, 2), 0, 1);
    layout->addWidget(makeCheck(panel, QStringLiteral("chVbrMinMax"), QStringLiteral("Use Min / Max bitrate")), 1, 0,
                      1, 2);
    layout->addWidget(makeLabel(panel, QStringLiteral("lblVBRMin"), QStringLiteral("Min. bitrate :")), 2, 0);
    layout->addWidget(makeList(panel, QStringLiteral("cbVbrMinBitrate"), bitrateItems(), 5), 2, 1);
    layout->addWidget(makeLabel(panel, QStringLiteral("lblVBRMax"), QStringLiteral("Max. bitrate :")), 3, 0);
    layout->addWidget(makeList(panel, QStringLiteral("cbVbrMaxBitrate"), bitrateItems(), 1), 3, 1);
    layout->addWidget(
        makeCheck(panel, QStringLiteral("chEnforceMinBitrate"), QStringLiteral("Enforce minimum bitrate")), 4, 0, 1,
        2);
    return panel;
}

QWidget *createCustomPanel(QWidget *parent)
{
    QWidget *panel = makePanel(parent, QStringLiteral("pnCustom"));
    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(16, 0, 0, 0);
    layout->setVerticalSpacing(3);
    QRadioButton *vbr = makeRadio(panel, QStringLiteral("rbVbr"), QStringLiteral("VBR - variable bitrate"));
    vbr->setChecked(true);
    layout->addWidget(vbr, 0, 0, 1, 3);
    layout->addWidget(createVbrPanel(panel), 1, 0, 1, 3);
    layout->addWidget(makeRadio(panel, QStringLiteral("rbAbr"), QStringLiteral("ABR - average bitrate")), 2, 0, 1, 3);
    QLabel *abrLabel = makeLabel(panel, QStringLiteral("lblABRBitrate"), QStringLiteral("Bitrate :"));
    layout->addWidget(abrLabel, 3, 0);
    layout->addLayout(makeNumberBox(panel, QStringLiteral("AbrBitrate"), 8, 310, 192, 50, Qt::AlignHCenter), 3, 1);
    layout->addWidget(makeRadio(panel, QStringLiteral("rbCbr"), QStringLiteral("CBR - constant bitrate")), 4, 0, 1, 3);
    QLabel *cbrLabel = makeLabel(panel, QStringLiteral("lblCBRBitrate"), QStringLiteral("Bitrate :"));
    layout->addWidget(cbrLabel, 5, 0);
    layout->addWidget(makeList(panel, QStringLiteral("cbCbrBitrate"), bitrateItems(), 3), 5, 1);
    layout->setColumnStretch(2, 1);
    for (QLabel *label : {abrLabel, cbrLabel})
        label->setIndent(16);
    return panel;
}

QWidget *createFreeBitstreamPanel(QWidget *parent)
{
    QWidget *panel = makePanel(parent, QStringLiteral("pnFreeBitstream"));
    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeSettingsTypeOption(panel, QStringLiteral("rbFreeBitstream"), QStringLiteral("Free bitstream :")),
                      0, 0, 1, 3);
    QLabel *label = makeLabel(panel, QStringLiteral("lblFBBitrate"), QStringLiteral("Bitrate :"));
    label->setIndent(16);
    layout->addWidget(label, 1, 0);
    layout->addLayout(makeNumberBox(panel, QStringLiteral("FreeBitstream"), 8, 640, 192, 50, Qt::AlignHCenter), 1, 1);
    layout->setColumnStretch(2, 1);
    return panel;
}

QGroupBox *createChannelModeGroup(QWidget *parent)
{
    QGroupBox *group = makeGroup(parent, QStringLiteral("gbChannelMode"), QStringLiteral("Channel mode"));
    auto *layout = new QGridLayout(group);
    layout->setVerticalSpacing(2);
    const QList<QPair<QString, QString>> options{
        {QStringLiteral("rbStereo"), QStringLiteral("Stereo")},
        {QStringLiteral("rbJointStereo"), QStringLiteral("Joint stereo")},
        {QStringLiteral("rbForced"), QStringLiteral("Forced joint stereo")},
        {QStringLiteral("rbDualChannels"), QStringLiteral("Dual channels")},
        {QStringLiteral("rbMono"), QStringLiteral("Mono")},
        {QStringLiteral("rbChannelModeAuto"), QStringLiteral("Auto")}};
    for (int i = 0; i < options.size(); ++i) {
        QRadioButton *option = makeRadio(group, options[i].first, options[i].second);
        // The last, Auto, is the first-start choice.
        option->setChecked(i == options.size() - 1);
        layout->addWidget(option, i % 3, i / 3);
    }
    return group;
}

QGroupBox *createVbrParamsGroup(QWidget *parent)
{
    QGroupBox *group = makeGroup(parent, QStringLiteral("gbVBRParams"), QStringLiteral("VBR additional parameters"));
    auto *layout = new QGridLayout(group);
    layout->setVerticalSpacing(3);
    layout->addWidget(makeLabel(group, QStringLiteral("lblVBRTag"), QStringLiteral("VBR Info Tag :")), 0, 0);
    layout->addWidget(makeList(group, QStringLiteral("cbVbrTag"),
                               {QStringLiteral("Default"), QStringLiteral("Force writing"), QStringLiteral("Don't write")},
                               0),
                      0, 1);
    layout->addWidget(makeLabel(group, QStringLiteral("lblVBRAlgorithm"), QStringLiteral("VBR algorithm :")), 1, 0);
    layout->addWidget(makeList(group, QStringLiteral("cbVbrAlgorithm"),
                               {QStringLiteral("Auto"), QStringLiteral("New  (faster)"), QStringLiteral("Old  (slower)")},
                               1),
                      1, 1);
    layout->setColumnStretch(1, 1);
    return group;
}

} // namespace

QWidget *createBasicPanel()
{
    QWidget *panel = makePanel(nullptr, QStringLiteral("pnBasic"));
    // One column: the page must fit a small window without scrolling sideways.
    auto *columns = new QVBoxLayout(panel);
    columns->setContentsMargins(6, 6, 6, 6);
    columns->setSpacing(10);

    auto *left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(createPresetsPanel(panel));
    left->addWidget(makeSettingsTypeOption(panel, QStringLiteral("rbLameCustom"), QStringLiteral("Custom settings :")));
    left->addWidget(createCustomPanel(panel));
    left->addWidget(createFreeBitstreamPanel(panel));
    columns->addLayout(left);

    auto *right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(createChannelModeGroup(panel));
    QGroupBox *quality =
        makeGroup(panel, QStringLiteral("gbAlgorithmQuality"), QStringLiteral("Encoding algorithm quality"));
    auto *qualityLayout = new QHBoxLayout(quality);
    QStringList qualityItems{QStringLiteral("0 - highest quality"), QStringLiteral("1"), QStringLiteral("2 - recommended"),
                             QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5 - LAME default"),
                             QStringLiteral("6"), QStringLiteral("7 - fast, OK quality"), QStringLiteral("8"),
                             QStringLiteral("9 - poor quality"), QStringLiteral("Auto")};
    qualityLayout->addWidget(makeList(quality, QStringLiteral("cbAlgorithmQuality"), qualityItems, 2));
    right->addWidget(quality);
    right->addWidget(createVbrParamsGroup(panel));
    right->addStretch(1);
    columns->addLayout(right);
    return panel;
}

} // namespace sonwick
