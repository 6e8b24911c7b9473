#include "ui/pages/expert_advanced_page.h"

#include "ui/pages/number_box.h"
#include "ui/widget_factory.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace sonwick {

namespace {

QStringList frequencyItems()
{
    return {QStringLiteral("48"),    QStringLiteral("44.1"), QStringLiteral("32"),
            QStringLiteral("24"),    QStringLiteral("22.05"), QStringLiteral("16"),
            QStringLiteral("12"),    QStringLiteral("11.025"), QStringLiteral("8")};
}

QStringList digits(int last)
{
    QStringList items;
    for (int i = 0; i <= last; ++i)
        items << QString::number(i);
    return items;
}

// A grid filled row by row; each helper adds one line of the group.
class GroupGrid
{
public:
    GroupGrid(QWidget *parent, const QString &name, const QString &caption)
        : m_group(makeGroup(parent, name, caption)), m_grid(new QGridLayout(m_group))
    {
        m_grid->setVerticalSpacing(3);
        m_grid->setHorizontalSpacing(6);
        m_grid->setColumnStretch(3, 1);
    }

    QGroupBox *group() const { return m_group; }

    QCheckBox *check(const char *name, const QString &text)
    {
        QCheckBox *box = makeCheck(m_group, QString::fromLatin1(name), text);
        m_grid->addWidget(box, m_row++, 0, 1, 4);
        return box;
    }

    void radio(const char *name, const QString &text, bool checked = false)
    {
        QRadioButton *option = makeRadio(m_group, QString::fromLatin1(name), text);
        option->setChecked(checked);
        m_grid->addWidget(option, m_row++, 0, 1, 4);
    }

    // A continuation line below a check box, indented under its text.
    void note(const char *name, const QString &text)
    {
        QLabel *label = makeLabel(m_group, name ? QString::fromLatin1(name) : QString(), text);
        label->setIndent(20);
        m_grid->addWidget(label, m_row++, 0, 1, 4);
    }

    QCheckBox *checkWithEdit(const char *check, const QString &text, const char *edit, Qt::Alignment alignment,
                             const QString &unit = {}, const QString &initial = {})
    {
        QCheckBox *option = makeCheck(m_group, QString::fromLatin1(check), text);
        m_grid->addWidget(option, m_row, 0);
        QLineEdit *box = makeEdit(m_group, QString::fromLatin1(edit), alignment);
        box->setFixedWidth(60);
        box->setText(initial);
        m_grid->addWidget(box, m_row, 1);
        if (!unit.isEmpty())
            m_grid->addWidget(makeLabel(m_group, {}, unit), m_row, 2);
        ++m_row;
        return option;
    }

    void checkWithList(const char *check, const QString &text, const char *list, const QStringList &items, int index)
    {
        m_grid->addWidget(makeCheck(m_group, QString::fromLatin1(check), text), m_row, 0);
        m_grid->addWidget(makeList(m_group, QString::fromLatin1(list), items, index), m_row, 1, 1, 2);
        ++m_row;
    }

    void checkWithNumber(const char *check, const QString &text, const char *stem, int minimum, int maximum,
                         const QString &unit)
    {
        m_grid->addWidget(makeCheck(m_group, QString::fromLatin1(check), text), m_row, 0);
        m_grid->addLayout(makeNumberBox(m_group, QString::fromLatin1(stem), minimum, maximum, 0, 44, Qt::AlignRight),
                          m_row, 1);
        m_grid->addWidget(makeLabel(m_group, {}, unit), m_row, 2);
        ++m_row;
    }

    void labelWithList(const char *label, const QString &text, const char *list, const QStringList &items, int index)
    {
        QLabel *caption = makeLabel(m_group, QString::fromLatin1(label), text);
        caption->setIndent(20);
        m_grid->addWidget(caption, m_row, 0);
        m_grid->addWidget(makeList(m_group, QString::fromLatin1(list), items, index), m_row, 1, 1, 2);
        ++m_row;
    }

    // "x = [  ]  y = [  ]" style pairs after an indented start.
    void pair(const QString &first, const char *firstEdit, const QString &second, const char *secondEdit)
    {
        auto *row = new QHBoxLayout;
        row->addSpacing(20);
        row->addWidget(makeLabel(m_group, {}, first));
        row->addWidget(fixedEdit(firstEdit));
        if (secondEdit) {
            row->addSpacing(10);
            row->addWidget(makeLabel(m_group, {}, second));
            row->addWidget(fixedEdit(secondEdit));
        }
        row->addStretch(1);
        m_grid->addLayout(row, m_row++, 0, 1, 4);
    }

    QGridLayout *grid() const { return m_grid; }
    int takeRow() { return m_row++; }

private:
    QLineEdit *fixedEdit(const char *name)
    {
        QLineEdit *box = makeEdit(m_group, QString::fromLatin1(name), Qt::AlignHCenter);
        box->setFixedWidth(50);
        return box;
    }

    QGroupBox *m_group;
    QGridLayout *m_grid;
    int m_row = 0;
};

QGroupBox *bitstreamGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbBitstream"), QStringLiteral("Bitstream"));
    g.check("chDisableBitR", QStringLiteral("Disable the bit reservoir"));
    g.check("chISO", QStringLiteral("Enforce ISO bitstream"));
    g.check("chDeEmphasis", QStringLiteral("De-emphasis"));
    QComboBox *list = makeList(g.group(), QStringLiteral("cbDeEmphasis"),
                               {QStringLiteral("n = none"), QStringLiteral("5 = 0/15 microseconds"),
                                QStringLiteral("c = citt j.17")},
                               0);
    g.grid()->addWidget(list, g.takeRow(), 0, 1, 4);
    return g.group();
}

QGroupBox *headerGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbMp3Header"), QStringLiteral("MP3 Header"));
    g.check("chCrc", QStringLiteral("CRC protection"));
    g.check("chCopyright", QStringLiteral("Copyright"));
    g.check("chOriginal", QStringLiteral("Original"))->setChecked(true);
    return g.group();
}

QGroupBox *replayGainGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbReplayGain"), QStringLiteral("ReplayGain"));
    g.radio("rbRGFast", QStringLiteral("Fast (LAME default)"));
    g.radio("rbRGAccurate", QStringLiteral("Accurate"));
    g.radio("rbRGDisable", QStringLiteral("Disable"));
    g.radio("rbRGAuto", QStringLiteral("Auto"), true);
    return g.group();
}

QGroupBox *priorityGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbLAMEPriority"), QStringLiteral("LAME priority"));
    QComboBox *list = makeList(g.group(), QStringLiteral("cbPriority"),
                               {QStringLiteral("0 - Idle"), QStringLiteral("1 - Low"), QStringLiteral("2 - Normal"),
                                QStringLiteral("3 - High"), QStringLiteral("4 - Highest"), QStringLiteral("LAME default")},
                               5);
    g.grid()->addWidget(list, g.takeRow(), 0, 1, 4);
    g.grid()->setRowStretch(g.takeRow(), 1);
    return g.group();
}

QGroupBox *scalingGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbScaling"), QStringLiteral("Scaling"));
    g.checkWithEdit("chScale", QStringLiteral("Scale input by :"), "edScale", Qt::AlignRight);
    g.checkWithEdit("chScaleL", QStringLiteral("Scale L channel by :"), "edScaleL", Qt::AlignRight);
    g.checkWithEdit("chScaleR", QStringLiteral("Scale R channel by :"), "edScaleR", Qt::AlignRight);
    g.note("lblScaling1", QStringLiteral("n > 1: increase volume"));
    g.note("lblScaling2", QStringLiteral("n = 1: no effect"));
    g.note("lblScaling3", QStringLiteral("n < 1: reduce volume"));
    return g.group();
}

QGroupBox *rawGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbRawPcm"), QStringLiteral("Raw PCM"));
    g.check("chRaw", QStringLiteral("Input file is a raw PCM"));
    g.labelWithList("lblInputFrequency", QStringLiteral("Input sampling frequency :"), "cbInputFrequency",
                    frequencyItems(), 1);
    g.labelWithList("lblInputBitWidth", QStringLiteral("Input bit width :"), "cbInputBitwidth",
                    {QStringLiteral("32"), QStringLiteral("24"), QStringLiteral("16"), QStringLiteral("8")}, 2);
    g.check("chDownmix", QStringLiteral("Downmix to mono"));
    return g.group();
}

QGroupBox *filtersGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbFilters"), QStringLiteral("Filters"));
    g.radio("rbFiltersDefault", QStringLiteral("LAME default"), true);
    g.radio("rbFiltersDisable", QStringLiteral("Disable all filters (keep all freq.)"));
    g.radio("rbFiltersCustom", QStringLiteral("Use custom filters :"));
    const QString kHz = QStringLiteral("kHz");
    // The custom filters sit indented under their option.
    for (QCheckBox *filter :
         {g.checkWithEdit("chLFilter", QStringLiteral("Lowpass filter :"), "edLFilter", Qt::AlignRight, kHz),
          g.checkWithEdit("chLFilterWidth", QStringLiteral("L. filter width :"), "edLFilterWidth", Qt::AlignRight, kHz),
          g.checkWithEdit("chHFilter", QStringLiteral("Highpass filter :"), "edHFilter", Qt::AlignRight, kHz),
          g.checkWithEdit("chHFilterWidth", QStringLiteral("H. filter width :"), "edHFilterWidth", Qt::AlignRight,
                          kHz)})
        filter->setStyleSheet(QStringLiteral("margin-left: 20px"));
    g.checkWithList("chOutputFrequency", QStringLiteral("Output sampling frequency :"), "cbOutputFrequency",
                    frequencyItems(), 1);
    return g.group();
}

QGroupBox *athGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbATH"), QStringLiteral("ATH (Absolute Threshold of Hearing)"));
    g.check("chAthDisable", QStringLiteral("Disable ATH"));
    g.check("chAthShort", QStringLiteral("ATH only for short blocks"));
    g.check("chAthOnly", QStringLiteral("Only use ATH"));
    g.checkWithList("chAthType", QStringLiteral("ATH type :"), "cbAthType", digits(2), 2);
    g.checkWithNumber("chAthLower", QStringLiteral("Lowers ATH by :"), "AthLower", 0, 500, QStringLiteral(" dB"));
    g.checkWithList("chAthAAType", QStringLiteral("ATH auto adjustment type :"), "cbAthAAType",
                    {QStringLiteral("0 - none"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, 0);
    g.checkWithNumber("chAthAASensitivity", QStringLiteral("ATH auto adj. sensitivity :"), "AthAASensitivity", -100, 100,
                      QStringLiteral("dB"));
    return g.group();
}

QGroupBox *assemblyGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbAssemblyOptimizations"), QStringLiteral("Assembly optimizations"));
    g.check("chDisableMmx", QStringLiteral("Disable optimizations for MMX"));
    g.check("chDisable3dnow", QStringLiteral("Disable optimizations for 3DNow"));
    g.check("chDisableSse", QStringLiteral("Disable optimizations for SSE"));
    return g.group();
}

QGroupBox *otherGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbOther"), QStringLiteral("Other options"));
    g.check("chDisableWavHeader", QStringLiteral("Disable writing WAV header"));
    g.note("lblDisableWAVHeader", QStringLiteral("(when decoding to WAV)"));
    g.check("chSwapBytes", QStringLiteral("Swap bytes in input file (and output"));
    g.note("lblSwapBytes", QStringLiteral("file when decoding to WAV)"));
    g.check("chSubstep", QStringLiteral("Pseudo substep noise shaping"));
    g.labelWithList("lblSubstep", QStringLiteral("method type :"), "cbSubstep", digits(2), 0);
    return g.group();
}

QGroupBox *psyGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbPSY"), QStringLiteral("PSY related"));
    g.check("chPsyNoShort", QStringLiteral("Do not use short blocks"));
    g.check("chPsyUseShort", QStringLiteral("Use short blocks when appriopriate (LAME default)"));
    g.check("chPsyOnlyShort", QStringLiteral("Use only short blocks"));
    g.checkWithEdit("chTonality", QStringLiteral("Compute tonality up to"), "edTonality", Qt::AlignHCenter,
                    QStringLiteral("kHz"), QStringLiteral("8.8717"));
    g.check("chDisableTemporal", QStringLiteral("Disable temporal masking effect"));
    g.check("chMSCriterion", QStringLiteral("M/S switching criterion"));
    g.checkWithEdit("chMSTuning", QStringLiteral("M/S switching tuning"), "edMSTuning", Qt::AlignHCenter);
    g.note("lblMSTuning", QStringLiteral("(effective 0-3.5)"));
    g.checkWithEdit("chInterChannel", QStringLiteral("Inter-channel masking ratio :"), "edInterChannel",
                    Qt::AlignHCenter);
    g.checkWithEdit("chNsBass", QStringLiteral("ns-bass :"), "edNsBass", Qt::AlignHCenter);
    g.checkWithEdit("chNsAlto", QStringLiteral("ns-alto :"), "edNsAlto", Qt::AlignHCenter);
    g.checkWithEdit("chNsTreble", QStringLiteral("ns-treble :"), "edNsTreble", Qt::AlignHCenter);
    g.checkWithEdit("chNsSfb21", QStringLiteral("ns-sfb21 :"), "edNsSfb21", Qt::AlignHCenter);
    g.check("chShortBlockThreshold", QStringLiteral("Short block switching threshold"));
    g.note("lblShortBlockThreshold", QStringLiteral("x for L/R/M channel, y for S channel"));
    g.pair(QStringLiteral("x = "), "edShortBlockThresholdX", QStringLiteral("y = "), "edShortBlockThresholdY");
    return g.group();
}

QGroupBox *experimentalGroup(QWidget *parent)
{
    GroupGrid g(parent, QStringLiteral("gbExperimental"), QStringLiteral("Experimental switches"));
    g.check("chExpX", QStringLiteral("X (selects between different noise"));
    g.note("lblExpX1", QStringLiteral("measurements, n for long block,"));
    g.note("lblExpX2", QStringLiteral("m for short. if m is omitted, m = n)"));
    g.pair(QStringLiteral("n = "), "edExpXN", QStringLiteral("m = "), "edExpXM");
    g.check("chExpY", QStringLiteral("Y (ignore noise in sfb21, like in CBR)"));
    g.check("chExpZ", QStringLiteral("Z (currently no effects)"));
    g.pair(QStringLiteral("n = "), "edExpZN", {}, nullptr);
    return g.group();
}

} // namespace

QWidget *createAdvancedPanel()
{
    auto *panel = named(new QWidget, QStringLiteral("pnAdvanced"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(6);
    // Groups placed side by side share a height; their lines stay at the top.
    const auto topAligned = [](QGroupBox *group) {
        auto *grid = static_cast<QGridLayout *>(group->layout());
        grid->setRowStretch(grid->rowCount(), 1);
        return group;
    };
    const auto sideBySide = [&](QGroupBox *left, QGroupBox *right) {
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(topAligned(left), 1);
        row->addWidget(topAligned(right), 1);
        column->addLayout(row);
    };
    sideBySide(bitstreamGroup(panel), headerGroup(panel));
    sideBySide(replayGainGroup(panel), priorityGroup(panel));
    for (QGroupBox *group : {scalingGroup(panel), rawGroup(panel), filtersGroup(panel), athGroup(panel),
                             assemblyGroup(panel), otherGroup(panel), psyGroup(panel), experimentalGroup(panel)})
        column->addWidget(topAligned(group));
    return panel;
}

QWidget *createUserParamsPanel()
{
    auto *panel = named(new QWidget, QStringLiteral("pnUserParams"));
    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setVerticalSpacing(2);
    layout->addWidget(
        makeLabel(panel, QStringLiteral("lblUserParams"), QStringLiteral(" Additional LAME parameters :")), 0, 0);
    layout->addWidget(
        makeCheck(panel, QStringLiteral("chUseOnlyUserParams"), QStringLiteral("Use ONLY parameters below :")), 0, 1,
        Qt::AlignRight);
    layout->addWidget(makeEdit(panel, QStringLiteral("edUserParams")), 1, 0, 1, 2);
    return panel;
}

} // namespace sonwick
