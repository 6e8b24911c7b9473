/*
 * Builds the Basic sub-page's widget tree in one vertical column: the settings-type choice
 * (presets, custom, free bitstream) with its panels, then the channel mode, algorithm quality and
 * VBR parameter groups. Radios sharing a parent, such as VBR, ABR and CBR in pnCustom, are
 * exclusive through Qt's per-parent auto-exclusivity; the three settings-type radios do not share
 * one. Captions name their controls through NameByCaption. The initial checks give the first-start
 * state: presets, VBR with quality, and Auto channel mode.
 */
#include "ui/pages/expert_basic_page.h"

#include "ui/controls/accessible_controls.h"
#include "ui/pages/number_box.h"
#include "ui/support/widget_factory.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace sonwick {

namespace {

// Gives back only a named widget; each caller adds its own layout.
QWidget *makePanel(QWidget *parent, const QString &name)
{
    return named(new QWidget(parent), name);
}

// A caption that names the control beside it.
QLabel *makeCaption(QWidget *parent, const QString &name, QWidget *control)
{
    QLabel *label = makeLabel(parent, name);
    NameByCaption(*control, *label);
    return label;
}

// The number box of `stem` in `row` names itself by `caption`.
QHBoxLayout *makeNamedNumberBox(QWidget *parent, QWidget &caption, const QString &stem, int minimum,
                                int maximum)
{
    // Every number box on this page gets the same 192 and 50 arguments. The first layout item is
    // taken as the control to name, so makeNumberBox must keep it at index 0.
    QHBoxLayout *row = makeNumberBox(parent, stem, minimum, maximum, 192, 50, Qt::AlignHCenter);
    NameByCaption(*row->itemAt(0)->widget(), caption);
    return row;
}

// The three settings-type options live in different panels; they are made
// exclusive by the click rule, so the toolkit must not refuse to clear one.
QRadioButton *makeSettingsTypeOption(QWidget *parent, const QString &name)
{
    return makeRadioOption(parent, name);
}

// rbLamePresets starts checked. Column 0 is at least 80 pixels wide, and column 1 stretches so the
// preset list fills the remaining width.
QWidget *createPresetsPanel(QWidget *parent)
{
    QWidget *panel = makePanel(parent, QStringLiteral("pnPresets"));
    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    QRadioButton *presets = makeSettingsTypeOption(panel, QStringLiteral("rbLamePresets"));
    presets->setChecked(true);
    layout->addWidget(presets, 0, 0, 1, 2);
    QComboBox *list = makeSettingList(panel, QStringLiteral("cbPresets"));
    layout->addWidget(makeCaption(panel, QStringLiteral("lblPreset"), list), 1, 0);
    layout->addWidget(list, 1, 1);
    layout->setColumnMinimumWidth(0, 80);
    layout->setColumnStretch(1, 1);
    return panel;
}

// The 16-pixel left margin indents these lines under rbVbr. chVbrQuality starts checked, while the
// min/max and enforce-minimum checks start cleared.
QWidget *createVbrPanel(QWidget *parent)
{
    QWidget *panel = makePanel(parent, QStringLiteral("pnVbr"));
    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(16, 0, 0, 0);
    layout->setVerticalSpacing(3);
    QCheckBox *quality = makeCheck(panel, QStringLiteral("chVbrQuality"));
    quality->setChecked(true);
    layout->addWidget(quality, 0, 0);
    QComboBox *qualityList = makeSettingList(panel, QStringLiteral("cbVbrQuality"));
    NameByCaption(*qualityList, *quality);
    layout->addWidget(qualityList, 0, 1);
    layout->addWidget(makeCheck(panel, QStringLiteral("chVbrMinMax")), 1, 0, 1, 2);
    QComboBox *minimum = makeSettingList(panel, QStringLiteral("cbVbrMinBitrate"));
    QComboBox *maximum = makeSettingList(panel, QStringLiteral("cbVbrMaxBitrate"));
    layout->addWidget(makeCaption(panel, QStringLiteral("lblVBRMin"), minimum), 2, 0);
    layout->addWidget(minimum, 2, 1);
    layout->addWidget(makeCaption(panel, QStringLiteral("lblVBRMax"), maximum), 3, 0);
    layout->addWidget(maximum, 3, 1);
    layout->addWidget(makeCheck(panel, QStringLiteral("chEnforceMinBitrate")), 4, 0, 1, 2);
    return panel;
}

// VBR, ABR and CBR share this panel as parent, so only one can be checked, and VBR starts checked.
// ABR takes 8 to 310 in its number box.
QWidget *createCustomPanel(QWidget *parent)
{
    QWidget *panel = makePanel(parent, QStringLiteral("pnCustom"));
    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(16, 0, 0, 0);
    layout->setVerticalSpacing(3);
    QRadioButton *vbr = makeRadio(panel, QStringLiteral("rbVbr"));
    vbr->setChecked(true);
    layout->addWidget(vbr, 0, 0, 1, 3);
    layout->addWidget(createVbrPanel(panel), 1, 0, 1, 3);
    layout->addWidget(makeRadio(panel, QStringLiteral("rbAbr")), 2, 0, 1, 3);
    QLabel *abrLabel = makeLabel(panel, QStringLiteral("lblABRBitrate"));
    layout->addWidget(abrLabel, 3, 0);
    layout->addLayout(makeNamedNumberBox(panel, *abrLabel, QStringLiteral("AbrBitrate"), 8, 310), 3, 1);
    layout->addWidget(makeRadio(panel, QStringLiteral("rbCbr")), 4, 0, 1, 3);
    QLabel *cbrLabel = makeLabel(panel, QStringLiteral("lblCBRBitrate"));
    layout->addWidget(cbrLabel, 5, 0);
    QComboBox *cbrList = makeSettingList(panel, QStringLiteral("cbCbrBitrate"));
    NameByCaption(*cbrList, *cbrLabel);
    layout->addWidget(cbrList, 5, 1);
    layout->setColumnStretch(2, 1);
    // Both bitrate captions are indented 16 pixels to sit under their radios.
    for (QLabel *label : {abrLabel, cbrLabel})
        label->setIndent(16);
    return panel;
}

QWidget *createFreeBitstreamPanel(QWidget *parent)
{
    QWidget *panel = makePanel(parent, QStringLiteral("pnFreeBitstream"));
    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeSettingsTypeOption(panel, QStringLiteral("rbFreeBitstream")), 0, 0, 1, 3);
    QLabel *label = makeLabel(panel, QStringLiteral("lblFBBitrate"));
    label->setIndent(16);
    layout->addWidget(label, 1, 0);
    // The free-bitstream bitrate box takes 8 to 640, a wider range than ABR's.
    layout->addLayout(makeNamedNumberBox(panel, *label, QStringLiteral("FreeBitstream"), 8, 640), 1, 1);
    layout->setColumnStretch(2, 1);
    return panel;
}

QGroupBox *createChannelModeGroup(QWidget *parent)
{
    QGroupBox *group = makeGroup(parent, QStringLiteral("gbChannelMode"));
    auto *layout = new QGridLayout(group);
    layout->setVerticalSpacing(2);
    const QStringList options{QStringLiteral("rbStereo"), QStringLiteral("rbJointStereo"),
                              QStringLiteral("rbForced"), QStringLiteral("rbDualChannels"),
                              QStringLiteral("rbMono"),   QStringLiteral("rbChannelModeAuto")};
    // Six options fill a three-row grid: i % 3 picks the row and i / 3 the column. So rbMono (i =
    // 4) lands in row 1, column 1, and Auto (i = 5) in row 2, column 1.
    for (int i = 0; i < options.size(); ++i) {
        QRadioButton *option = makeRadio(group, options[i]);
        // The last, Auto, is the first-start choice.
        option->setChecked(i == options.size() - 1);
        layout->addWidget(option, i % 3, i / 3);
    }
    return group;
}

QGroupBox *createVbrParamsGroup(QWidget *parent)
{
    QGroupBox *group = makeGroup(parent, QStringLiteral("gbVBRParams"));
    auto *layout = new QGridLayout(group);
    layout->setVerticalSpacing(3);
    QComboBox *tag = makeSettingList(group, QStringLiteral("cbVbrTag"));
    QComboBox *algorithm = makeSettingList(group, QStringLiteral("cbVbrAlgorithm"));
    layout->addWidget(makeCaption(group, QStringLiteral("lblVBRTag"), tag), 0, 0);
    layout->addWidget(tag, 0, 1);
    layout->addWidget(makeCaption(group, QStringLiteral("lblVBRAlgorithm"), algorithm), 1, 0);
    layout->addWidget(algorithm, 1, 1);
    layout->setColumnStretch(1, 1);
    return group;
}

} // namespace

// The panel is returned without a parent, and its children are created under it. The left and
// right layouts are added one below the other in the single column.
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
    left->addWidget(makeSettingsTypeOption(panel, QStringLiteral("rbLameCustom")));
    left->addWidget(createCustomPanel(panel));
    left->addWidget(createFreeBitstreamPanel(panel));
    columns->addLayout(left);

    auto *right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(createChannelModeGroup(panel));
    QGroupBox *quality = makeGroup(panel, QStringLiteral("gbAlgorithmQuality"));
    auto *qualityLayout = new QHBoxLayout(quality);
    // The quality group holds just the one list.
    qualityLayout->addWidget(makeSettingList(quality, QStringLiteral("cbAlgorithmQuality")));
    right->addWidget(quality);
    right->addWidget(createVbrParamsGroup(panel));
    // The closing stretch keeps the groups at their natural heights at the top of the panel.
    right->addStretch(1);
    columns->addLayout(right);
    return panel;
}

} // namespace sonwick
