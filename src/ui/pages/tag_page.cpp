#include "ui/pages/tag_page.h"

#include "tagging/tag_lists.h"
#include "ui/button_seam.h"
#include "ui/widget_factory.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScrollArea>

namespace sonwick {

namespace {

QHBoxLayout *numberPair(QWidget *parent, const char *first, const char *second)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    QComboBox *number = makeEditableList(parent, QString::fromLatin1(first), numberList());
    QComboBox *total = makeEditableList(parent, QString::fromLatin1(second), numberList());
    for (QComboBox *box : {number, total}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(2);
    }
    row->addWidget(number, 1);
    row->addWidget(makeLabel(parent, {}, QStringLiteral("  /  ")));
    row->addWidget(total, 1);
    return row;
}

} // namespace

QWidget *createTagPage(QAction *enterFileName, const QStringList &genres, const QStringList &largerCategories)
{
    auto *page = named(new QWidget, QStringLiteral("tsTag"));
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *area = named(new QScrollArea(page), QStringLiteral("sboxTag"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    outer->addWidget(area);

    auto *panel = named(new QWidget, QStringLiteral("pnTag"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 6, 4, 6);
    grid->setVerticalSpacing(3);
    grid->setHorizontalSpacing(4);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);

    int row = 0;
    const auto textRow = [&](const char *label, const QString &caption, const char *edit) {
        grid->addWidget(makeLabel(panel, QString::fromLatin1(label), caption), row, 0);
        grid->addWidget(makeEdit(panel, QString::fromLatin1(edit)), row, 1, 1, 3);
        ++row;
    };
    textRow("lblArtist", QStringLiteral("Artist :"), "edArtist");
    textRow("lblAlbum", QStringLiteral("Album :"), "edAlbum");
    grid->addWidget(makeLabel(panel, QStringLiteral("lblTitle"), QStringLiteral("Title :")), row, 0);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(makeEdit(panel, QStringLiteral("edTitle")), 1);
    titleRow->addWidget(createActionButton(panel, QStringLiteral("btnFN"), enterFileName, ButtonText::Caption));
    grid->addLayout(titleRow, row, 1, 1, 3);
    ++row;
    textRow("lblSubtitle", QStringLiteral("Subtitle/Opus :"), "edSubtitle");
    textRow("lblBand", QStringLiteral("Band/Orchestra :"), "edBand");
    textRow("lblComposer", QStringLiteral("Composer :"), "edComposer");
    textRow("lblConductor", QStringLiteral("Conductor :"), "edConductor");

    grid->addWidget(makeLabel(panel, QStringLiteral("lblGenre"), QStringLiteral("Genre :")), row, 0);
    grid->addWidget(makeEditableList(panel, QStringLiteral("cbGenres"), genres), row, 1, 1, 3);
    ++row;
    grid->addWidget(makeLabel(panel, QStringLiteral("lblLCat"), QStringLiteral("Larger category :")), row, 0);
    grid->addWidget(makeEditableList(panel, QStringLiteral("cbLCat"), largerCategories), row, 1, 1, 3);
    ++row;
    grid->addWidget(makeLabel(panel, QStringLiteral("lblTrackNo"), QStringLiteral("Track number :")), row, 0);
    grid->addLayout(numberPair(panel, "cbTrackNo", "cbTrackNo2"), row, 1);
    QCheckBox *autoNumbering = makeCheck(panel, QStringLiteral("chAutoNumbering"), QStringLiteral("Auto numbering"));
    autoNumbering->setChecked(true);
    grid->addWidget(autoNumbering, row, 2, 1, 2);
    ++row;
    grid->addWidget(makeLabel(panel, QStringLiteral("lblPartOfSet"), QStringLiteral("Part of set :")), row, 0);
    grid->addLayout(numberPair(panel, "cbPartOfSet", "cbPartOfSet2"), row, 1);
    grid->addWidget(makeLabel(panel, QStringLiteral("lblYear"), QStringLiteral("Year :")), row, 2);
    grid->addWidget(makeEditableList(panel, QStringLiteral("cbYear"), yearList()), row, 3);
    ++row;
    grid->addWidget(makeLabel(panel, QStringLiteral("lblComment"), QStringLiteral("Comment :")), row, 0,
                    Qt::AlignTop);
    auto *comment = named(new QPlainTextEdit(panel), QStringLiteral("meComment"));
    comment->setMinimumHeight(2 * comment->fontMetrics().lineSpacing() + 10);
    comment->setTabChangesFocus(true);
    grid->addWidget(comment, row, 1, 1, 3);
    grid->setRowStretch(row, 1);
    ++row;
    QCheckBox *addTag = makeCheck(panel, QStringLiteral("chAddId3Tag"), QStringLiteral("Add ID3v2 Tag"));
    QCheckBox *encoderInfo = makeCheck(panel, QStringLiteral("chAddEncoderInfo"), QStringLiteral("Add encoder info"));
    addTag->setChecked(true);
    encoderInfo->setChecked(true);
    grid->addWidget(addTag, row, 0, 1, 2);
    grid->addWidget(encoderInfo, row, 2, 1, 2);

    // Long genre names must not widen the page beyond a small window.
    for (const char *name : {"cbGenres", "cbLCat", "cbYear"}) {
        auto *box = panel->findChild<QComboBox *>(QString::fromLatin1(name));
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(4);
    }
    area->setWidget(panel);
    return page;
}

} // namespace sonwick
