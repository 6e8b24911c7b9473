/*
 * Builds the Advanced sub-page's widget tree: a column of group boxes, with two pairs placed side
 * by side and the rest stacked full width, plus a separate panel for the user's own parameters.
 * Each group is filled through GroupGrid, which keeps a running row counter and appends one line
 * per call to a four-column grid. Column 0 holds the check box or caption, column 1 the edit or
 * list, column 2 a unit, and column 3 absorbs spare width. Edits and lists are named by the
 * caption beside them through NameByCaption. Number edits are registered with watchNumberBoxText.
 * Initial check states set the first-start choices.
 */
#include "ui/pages/expert_advanced_page.h"

#include "ui/controls/accessible_controls.h"
#include "ui/pages/number_box.h"
#include "ui/support/widget_factory.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace sonwick {

namespace {

// A grid filled row by row; each helper adds one line of the group.
class GroupGrid
{
public:
    // Column 3 is the only stretching column, so columns 0 to 2 keep their natural width and lines
    // spanning all four columns still reach the right edge.
    GroupGrid(QWidget *parent, const QString &name)
        : m_group(makeGroup(parent, name)), m_grid(new QGridLayout(m_group))
    {
        m_grid->setVerticalSpacing(3);
        m_grid->setHorizontalSpacing(6);
        m_grid->setColumnStretch(3, 1);
    }

    QGroupBox *group() const { return m_group; }

    // The check box spans all four columns, so a long caption is not squeezed into column 0's
    // width. It is returned so callers can set its state.
    QCheckBox *check(const char *name)
    {
        QCheckBox *box = makeCheck(m_group, QString::fromLatin1(name));
        m_grid->addWidget(box, m_row++, 0, 1, 4);
        return box;
    }

    // Radios made here all have the group box as parent, so Qt's auto-exclusivity allows one
    // choice per group; the one passed `checked` is the initial choice.
    void radio(const char *name, bool checked = false)
    {
        QRadioButton *option = makeRadio(m_group, QString::fromLatin1(name));
        option->setChecked(checked);
        m_grid->addWidget(option, m_row++, 0, 1, 4);
    }

    // A continuation line below a check box, indented under its text.
    void note(const char *name)
    {
        QLabel *label = makeLabel(m_group, QString::fromLatin1(name));
        label->setIndent(20);
        m_grid->addWidget(label, m_row++, 0, 1, 4);
    }

    // Puts the check box in column 0, a 60-pixel edit in column 1 and, if given, a unit label in
    // column 2, then advances one row. The edit is named by the check box's caption and starts
    // with `initial`, e.g. "8.8717" for the tonality edit. The check box is returned so that
    // callers can style it.
    QCheckBox *checkWithEdit(const char *check, const char *edit, Qt::Alignment alignment,
                             const QString &unit = {}, const QString &initial = {})
    {
        QCheckBox *option = makeCheck(m_group, QString::fromLatin1(check));
        m_grid->addWidget(option, m_row, 0);
        QLineEdit *box = makeEdit(m_group, QString::fromLatin1(edit), alignment);
        NameByCaption(*box, *option);
        box->setFixedWidth(60);
        box->setText(initial);
        watchNumberBoxText(box);
        m_grid->addWidget(box, m_row, 1);
        if (!unit.isEmpty())
            m_grid->addWidget(makeLabel(m_group, {}, unit), m_row, 2);
        ++m_row;
        return option;
    }

    // The list spans columns 1 and 2, the room an edit and its unit take in other lines.
    void checkWithList(const char *check, const char *list)
    {
        QCheckBox *option = makeCheck(m_group, QString::fromLatin1(check));
        QComboBox *choices = makeSettingList(m_group, QString::fromLatin1(list));
        NameByCaption(*choices, *option);
        m_grid->addWidget(option, m_row, 0);
        m_grid->addWidget(choices, m_row, 1, 1, 2);
        ++m_row;
    }

    // The number box is a layout, and its first item is taken as the control to name, so
    // makeNumberBox must keep its edit at index 0. The range comes from the caller, e.g. -100 to
    // 100 for AthAASensitivity.
    void checkWithNumber(const char *check, const char *stem, int minimum, int maximum, const QString &unit)
    {
        QCheckBox *option = makeCheck(m_group, QString::fromLatin1(check));
        m_grid->addWidget(option, m_row, 0);
        QHBoxLayout *box =
            makeNumberBox(m_group, QString::fromLatin1(stem), minimum, maximum, 0, 44, Qt::AlignRight);
        NameByCaption(*box->itemAt(0)->widget(), *option);
        m_grid->addLayout(box, m_row, 1);
        m_grid->addWidget(makeLabel(m_group, {}, unit), m_row, 2);
        ++m_row;
    }

    // An indented caption takes the check box's place, for a list shown under the option above it,
    // e.g. the input frequency under chRaw.
    void labelWithList(const char *label, const char *list)
    {
        QLabel *caption = makeLabel(m_group, QString::fromLatin1(label));
        caption->setIndent(20);
        m_grid->addWidget(caption, m_row, 0);
        QComboBox *choices = makeSettingList(m_group, QString::fromLatin1(list));
        NameByCaption(*choices, *caption);
        m_grid->addWidget(choices, m_row, 1, 1, 2);
        ++m_row;
    }

    // "x = [  ]  y = [  ]" style pairs after an indented start.
    void pair(const QString &first, const char *firstEdit, const QString &second, const char *secondEdit)
    {
        auto *row = new QHBoxLayout;
        row->addSpacing(20);
        // Each label names the edit that follows it. With a null secondEdit only the first pair is
        // added, as experimentalGroup does for edExpZN.
        const auto labelled = [this, row](const QString &text, const char *edit) {
            QLabel *label = makeLabel(m_group, {}, text);
            QLineEdit *box = fixedEdit(edit);
            NameByCaption(*box, *label);
            row->addWidget(label);
            row->addWidget(box);
        };
        labelled(first, firstEdit);
        if (secondEdit) {
            row->addSpacing(10);
            labelled(second, secondEdit);
        }
        // The stretch keeps the pairs at the left instead of spreading them across the row.
        row->addStretch(1);
        m_grid->addLayout(row, m_row++, 0, 1, 4);
    }

    QGridLayout *grid() const { return m_grid; }
    // Lets callers put their own widgets on a fresh row while keeping the counter in step with the
    // helpers.
    int takeRow() { return m_row++; }

private:
    // Edits in pairs are 50 pixels wide and centred, narrower than checkWithEdit's 60-pixel boxes.
    QLineEdit *fixedEdit(const char *name)
    {
        QLineEdit *box = makeEdit(m_group, QString::fromLatin1(name), Qt::AlignHCenter);
        box->setFixedWidth(50);
        watchNumberBoxText(box);
        return box;
    }

    QGroupBox *m_group;
    QGridLayout *m_grid;
    int m_row = 0;
};

// The de-emphasis list gets its own full-width line under its check box rather than sitting beside
// it, and it is named by that check box's caption.
QGroupBox *bitstreamGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbBitstream"));
    g.check("chDisableBitR");
    g.check("chISO");
    QCheckBox *deEmphasis = g.check("chDeEmphasis");
    QComboBox *list = makeSettingList(g.group(), QStringLiteral("cbDeEmphasis"));
    NameByCaption(*list, *deEmphasis);
    g.grid()->addWidget(list, g.takeRow(), 0, 1, 4);
    return g.group();
}

QGroupBox *headerGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbMp3Header"));
    g.check("chCrc");
    g.check("chCopyright");
    // Only chOriginal starts checked; chCrc and chCopyright start cleared.
    g.check("chOriginal")->setChecked(true);
    return g.group();
}

QGroupBox *replayGainGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbReplayGain"));
    g.radio("rbRGFast");
    g.radio("rbRGAccurate");
    g.radio("rbRGDisable");
    // Four exclusive choices; Auto is the initial one.
    g.radio("rbRGAuto", true);
    return g.group();
}

QGroupBox *priorityGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbLAMEPriority"));
    QComboBox *list = makeSettingList(g.group(), QStringLiteral("cbPriority"));
    g.grid()->addWidget(list, g.takeRow(), 0, 1, 4);
    // An empty stretching row after the list keeps the list at the top when the group grows to
    // match its neighbour's height.
    g.grid()->setRowStretch(g.takeRow(), 1);
    return g.group();
}

QGroupBox *scalingGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbScaling"));
    // Three check-and-edit lines without units, followed by three note lines.
    g.checkWithEdit("chScale", "edScale", Qt::AlignRight);
    g.checkWithEdit("chScaleL", "edScaleL", Qt::AlignRight);
    g.checkWithEdit("chScaleR", "edScaleR", Qt::AlignRight);
    g.note("lblScaling1");
    g.note("lblScaling2");
    g.note("lblScaling3");
    return g.group();
}

QGroupBox *rawGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbRawPcm"));
    g.check("chRaw");
    // The two lists sit under chRaw with indented captions; chDownmix follows as a full-width
    // check.
    g.labelWithList("lblInputFrequency", "cbInputFrequency");
    g.labelWithList("lblInputBitWidth", "cbInputBitwidth");
    g.check("chDownmix");
    return g.group();
}

QGroupBox *filtersGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbFilters"));
    g.radio("rbFiltersDefault", true);
    g.radio("rbFiltersDisable");
    g.radio("rbFiltersCustom");
    const QString kHz = QStringLiteral("kHz");
    // The custom filters sit indented under their option.
    for (QCheckBox *filter : {g.checkWithEdit("chLFilter", "edLFilter", Qt::AlignRight, kHz),
                              g.checkWithEdit("chLFilterWidth", "edLFilterWidth", Qt::AlignRight, kHz),
                              g.checkWithEdit("chHFilter", "edHFilter", Qt::AlignRight, kHz),
                              g.checkWithEdit("chHFilterWidth", "edHFilterWidth", Qt::AlignRight, kHz)})
        filter->setStyleSheet(QStringLiteral("margin-left: 20px"));
    g.checkWithList("chOutputFrequency", "cbOutputFrequency");
    return g.group();
}

QGroupBox *athGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbATH"));
    g.check("chAthDisable");
    g.check("chAthShort");
    g.check("chAthOnly");
    g.checkWithList("chAthType", "cbAthType");
    // AthLower takes 0 to 500 and AthAASensitivity -100 to 100; both use number boxes rather than
    // plain edits.
    g.checkWithNumber("chAthLower", "AthLower", 0, 500, QStringLiteral(" dB"));
    g.checkWithList("chAthAAType", "cbAthAAType");
    g.checkWithNumber("chAthAASensitivity", "AthAASensitivity", -100, 100, QStringLiteral("dB"));
    return g.group();
}

QGroupBox *assemblyGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbAssemblyOptimizations"));
    g.check("chDisableMmx");
    g.check("chDisable3dnow");
    g.check("chDisableSse");
    return g.group();
}

QGroupBox *otherGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbOther"));
    g.check("chDisableWavHeader");
    // Each note line sits directly under the check box it belongs to.
    g.note("lblDisableWAVHeader");
    g.check("chSwapBytes");
    g.note("lblSwapBytes");
    g.check("chSubstep");
    g.labelWithList("lblSubstep", "cbSubstep");
    return g.group();
}

QGroupBox *psyGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbPSY"));
    g.check("chPsyNoShort");
    g.check("chPsyUseShort");
    g.check("chPsyOnlyShort");
    // Only the tonality edit has a unit and a starting value; the other psycho-acoustic edits
    // start empty.
    g.checkWithEdit("chTonality", "edTonality", Qt::AlignHCenter, QStringLiteral("kHz"),
                    QStringLiteral("8.8717"));
    g.check("chDisableTemporal");
    g.check("chMSCriterion");
    g.checkWithEdit("chMSTuning", "edMSTuning", Qt::AlignHCenter);
    g.note("lblMSTuning");
    g.checkWithEdit("chInterChannel", "edInterChannel", Qt::AlignHCenter);
    g.checkWithEdit("chNsBass", "edNsBass", Qt::AlignHCenter);
    g.checkWithEdit("chNsAlto", "edNsAlto", Qt::AlignHCenter);
    g.checkWithEdit("chNsTreble", "edNsTreble", Qt::AlignHCenter);
    g.checkWithEdit("chNsSfb21", "edNsSfb21", Qt::AlignHCenter);
    g.check("chShortBlockThreshold");
    g.note("lblShortBlockThreshold");
    g.pair(QStringLiteral("x = "), "edShortBlockThresholdX", QStringLiteral("y = "),
           "edShortBlockThresholdY");
    return g.group();
}

QGroupBox *experimentalGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbExperimental"));
    g.check("chExpX");
    g.note("lblExpX1");
    g.note("lblExpX2");
    g.pair(QStringLiteral("n = "), "edExpXN", QStringLiteral("m = "), "edExpXM");
    g.check("chExpY");
    g.check("chExpZ");
    // chExpZ gets a pair line holding a single edit.
    g.pair(QStringLiteral("n = "), "edExpZN", {}, nullptr);
    return g.group();
}

} // namespace

// The panel is created without a parent, and every group is created as its child. The caller must
// place the panel somewhere to give it an owner.
QWidget *createAdvancedPanel()
{
    auto *panel = named(new QWidget, QStringLiteral("pnAdvanced"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(6);
    // Groups placed side by side share a height; their lines stay at the top.
    const auto topAligned = [](QGroupBox *group) {
        // The static_cast holds because every group here is built by GroupGrid, whose grid is the
        // group's layout. The stretch goes on the row after the last used one, so spare height
        // gathers below the lines.
        auto *grid = static_cast<QGridLayout *>(group->layout());
        grid->setRowStretch(grid->rowCount(), 1);
        return group;
    };
    // Both groups get stretch factor 1, so they split the row's width equally.
    const auto sideBySide = [&](QGroupBox *left, QGroupBox *right) {
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(topAligned(left), 1);
        row->addWidget(topAligned(right), 1);
        column->addLayout(row);
    };
    sideBySide(bitstreamGroup(panel), headerGroup(panel));
    sideBySide(replayGainGroup(panel), priorityGroup(panel));
    // The remaining groups are stacked full width in this order.
    for (QGroupBox *group :
         {scalingGroup(panel), rawGroup(panel), filtersGroup(panel), athGroup(panel), assemblyGroup(panel),
          otherGroup(panel), psyGroup(panel), experimentalGroup(panel)})
        column->addWidget(topAligned(group));
    return panel;
}

// Row 0 has the caption on the left and the only-user-params check right-aligned. Row 1 holds the
// edit across both columns, named by the caption. The edit's text is watched with
// watchUserParamsText, not the number-box watcher.
QWidget *createUserParamsPanel()
{
    auto *panel = named(new QWidget, QStringLiteral("pnUserParams"));
    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setVerticalSpacing(2);
    QLabel *caption = makeLabel(panel, QStringLiteral("lblUserParams"));
    layout->addWidget(caption, 0, 0);
    layout->addWidget(makeCheck(panel, QStringLiteral("chUseOnlyUserParams")), 0, 1, Qt::AlignRight);
    QLineEdit *userParams = makeEdit(panel, QStringLiteral("edUserParams"));
    NameByCaption(*userParams, *caption);
    watchUserParamsText(userParams);
    layout->addWidget(userParams, 1, 0, 1, 2);
    return panel;
}

} // namespace sonwick
