/*
 * Builds the ID3v2 Tag page and reads and writes its controls. createTagPage puts a borderless
 * scroll area on the page and lays everything out row by row on one four-column grid, using local
 * helpers that share a row counter which each row must advance. TagPage keeps the pointers; its
 * methods read the texts into a TagPageState, empty them, refill the genre lists without losing
 * typed text, and map the ReplayGain list's index to ReplayGainMode and back.
 */
#include "ui/pages/tag_page.h"

#include "tagging/tag_lists.h"
#include "ui/controls/accessible_controls.h"
#include "ui/support/button_seam.h"
#include "ui/support/widget_factory.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScrollArea>

namespace sonwick {

namespace {

// One row of two editable number lists split by a slash, both filled from numberList and named
// after the same caption; the reference parameters hand the lists back into the caller's fields.
// Each stays at least two characters wide, and stretch 1 on both splits the row evenly.
QHBoxLayout *numberPair(QWidget *parent, QLabel *caption, QComboBox *&number, const char *first,
                        QComboBox *&total, const char *second)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    number = makeEditableList(parent, QString::fromLatin1(first), numberList());
    total = makeEditableList(parent, QString::fromLatin1(second), numberList());
    for (QComboBox *box : {number, total}) {
        NameByCaption(*box, *caption);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(2);
    }
    row->addWidget(number, 1);
    row->addWidget(makeLabel(parent, {}, QStringLiteral("  /  ")));
    row->addWidget(total, 1);
    return row;
}

} // namespace

// Reads current values only; editable lists give their typed or selected text, so a typed genre
// that is not among the items is kept.
TagPageState TagPage::state() const
{
    TagPageState state;
    state.edArtist = edArtist->text();
    state.edAlbum = edAlbum->text();
    state.edTitle = edTitle->text();
    state.edSubtitle = edSubtitle->text();
    state.edBand = edBand->text();
    state.edComposer = edComposer->text();
    state.edConductor = edConductor->text();
    state.cbGenres = cbGenres->currentText();
    state.cbLCat = cbLCat->currentText();
    state.cbTrackNo = cbTrackNo->currentText();
    state.cbTrackNo2 = cbTrackNo2->currentText();
    state.cbPartOfSet = cbPartOfSet->currentText();
    state.cbPartOfSet2 = cbPartOfSet2->currentText();
    state.cbYear = cbYear->currentText();
    state.meComment = meComment->toPlainText();
    state.chAddId3Tag = chAddId3Tag->isChecked();
    state.chAutoNumbering = chAutoNumbering->isChecked();
    state.chAddEncoderInfo = chAddEncoderInfo->isChecked();
    return state;
}

ReplayGainMode TagPage::replayGain() const
{
    // Any index other than 1 or 2, including -1 when nothing is selected, reads as Off.
    switch (cbReplayGain->currentIndex()) {
    case 1:
        return ReplayGainMode::Track;
    case 2:
        return ReplayGainMode::TrackAndAlbum;
    default:
        return ReplayGainMode::Off;
    }
}

void TagPage::setReplayGain(ReplayGainMode mode) const
{
    // Relies on the list's items being in ReplayGainMode's order, so a mode's integer value is the
    // index it selects.
    cbReplayGain->setCurrentIndex(static_cast<int>(mode));
}

void TagPage::clearTexts() const
{
    // The line edits are emptied first and the title is filled afterwards; the other order would
    // erase the placeholder.
    for (QLineEdit *edit : {edArtist, edAlbum, edTitle, edSubtitle, edBand, edComposer, edConductor})
        edit->clear();
    edTitle->setText(fileNamePlaceholder());
    for (QComboBox *list : {cbGenres, cbLCat, cbTrackNo, cbTrackNo2, cbPartOfSet, cbPartOfSet2, cbYear}) {
        // Index -1 drops the selection, and the edit text is emptied as well, since an editable
        // list can keep typed text with no item selected.
        list->setCurrentIndex(-1);
        list->setEditText(QString());
    }
    meComment->clear();
}

void TagPage::setTagLists(const QStringList &genres, const QStringList &largerCategories) const
{
    // clear also wipes an editable list's text, so it is saved first and typed back after the new
    // items; index -1 undoes addItems selecting the first item.
    const auto refill = [](QComboBox *list, const QStringList &items) {
        const QString text = list->currentText();
        list->clear();
        list->addItems(items);
        list->setCurrentIndex(-1);
        list->setEditText(text);
    };
    refill(cbGenres, genres);
    refill(cbLCat, largerCategories);
}

TagPage createTagPage(QAction *enterFileName, const QStringList &genres, const QStringList &largerCategories)
{
    TagPage c;
    auto *page = named(new QWidget, QStringLiteral("tsTag"));
    c.page = page;
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *area = named(new QScrollArea(page), QStringLiteral("sboxTag"));
    // The controls inside take the focus; the area scrolls to them.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    outer->addWidget(area);

    auto *panel = named(new QWidget, QStringLiteral("pnTag"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 6, 4, 6);
    grid->setVerticalSpacing(3);
    grid->setHorizontalSpacing(4);
    // Column 1 gets twice the spare width of column 3; columns 0 and 2 hold captions and switches.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);

    // The row the helpers write to; each row ends with ++row, and leaving it out would put two
    // rows in the same cells.
    int row = 0;
    // A caption in the first column that names the control beside it.
    const auto caption = [&](const char *name, QWidget *control, int column = 0,
                             Qt::Alignment alignment = Qt::Alignment()) {
        // The label goes in the current row at the given column; with a null control it names
        // nothing, as for the number pairs, which numberPair names itself.
        QLabel *label = makeLabel(panel, QString::fromLatin1(name));
        grid->addWidget(label, row, column, alignment);
        if (control)
            NameByCaption(*control, *label);
        return label;
    };
    const auto textRow = [&](const char *label, QLineEdit *&edit, const char *editName) {
        edit = makeEdit(panel, QString::fromLatin1(editName));
        caption(label, edit);
        grid->addWidget(edit, row, 1, 1, 3);
        ++row;
    };
    textRow("lblArtist", c.edArtist, "edArtist");
    textRow("lblAlbum", c.edAlbum, "edAlbum");
    auto *titleRow = new QHBoxLayout;
    c.edTitle = makeEdit(panel, QStringLiteral("edTitle"));
    caption("lblTitle", c.edTitle);
    titleRow->addWidget(c.edTitle, 1);
    titleRow->addWidget(
        createActionButton(panel, QStringLiteral("btnFN"), enterFileName, ButtonText::Caption));
    grid->addLayout(titleRow, row, 1, 1, 3);
    ++row;
    textRow("lblSubtitle", c.edSubtitle, "edSubtitle");
    textRow("lblBand", c.edBand, "edBand");
    textRow("lblComposer", c.edComposer, "edComposer");
    textRow("lblConductor", c.edConductor, "edConductor");

    c.cbGenres = makeEditableList(panel, QStringLiteral("cbGenres"), genres);
    caption("lblGenre", c.cbGenres);
    grid->addWidget(c.cbGenres, row, 1, 1, 3);
    ++row;
    c.cbLCat = makeEditableList(panel, QStringLiteral("cbLCat"), largerCategories);
    caption("lblLCat", c.cbLCat);
    grid->addWidget(c.cbLCat, row, 1, 1, 3);
    ++row;
    // The caption is made at the current row before numberPair runs; the pair takes column 1
    // alone, leaving columns 2 and 3 to the auto-numbering switch.
    grid->addLayout(numberPair(panel, caption("lblTrackNo", nullptr), c.cbTrackNo, "cbTrackNo", c.cbTrackNo2,
                               "cbTrackNo2"),
                    row, 1);
    c.chAutoNumbering = makeCheck(panel, QStringLiteral("chAutoNumbering"));
    c.chAutoNumbering->setChecked(true);
    grid->addWidget(c.chAutoNumbering, row, 2, 1, 2);
    ++row;
    grid->addLayout(numberPair(panel, caption("lblPartOfSet", nullptr), c.cbPartOfSet, "cbPartOfSet",
                               c.cbPartOfSet2, "cbPartOfSet2"),
                    row, 1);
    c.cbYear = makeEditableList(panel, QStringLiteral("cbYear"), yearList());
    caption("lblYear", c.cbYear, 2);
    grid->addWidget(c.cbYear, row, 3);
    ++row;
    c.meComment = named(new QPlainTextEdit(panel), QStringLiteral("meComment"));
    caption("lblComment", c.meComment, 0, Qt::AlignTop);
    // At least two text lines tall plus 10 pixels; the row's stretch of 1 then gives it the page's
    // spare height.
    c.meComment->setMinimumHeight(2 * c.meComment->fontMetrics().lineSpacing() + 10);
    c.meComment->setTabChangesFocus(true);
    grid->addWidget(c.meComment, row, 1, 1, 3);
    grid->setRowStretch(row, 1);
    ++row;
    c.chAddId3Tag = makeCheck(panel, QStringLiteral("chAddId3Tag"));
    c.chAddEncoderInfo = makeCheck(panel, QStringLiteral("chAddEncoderInfo"));
    c.chAddId3Tag->setChecked(true);
    c.chAddEncoderInfo->setChecked(true);
    grid->addWidget(c.chAddId3Tag, row, 0, 1, 2);
    grid->addWidget(c.chAddEncoderInfo, row, 2, 1, 2);
    ++row;
    // Its own choice: the values go into the ID3v2 tag even when the page's
    // texts do not.
    c.cbReplayGain = named(new QComboBox(panel), QStringLiteral("cbReplayGain"));
    for (const char *item : {"cbReplayGain0", "cbReplayGain1", "cbReplayGain2"})
        c.cbReplayGain->addItem(BuiltInText(QStringLiteral("ID3TAG"), QString::fromLatin1(item)));
    c.cbReplayGain->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    c.cbReplayGain->setCurrentIndex(static_cast<int>(ReplayGainMode::Off));
    caption("lblReplayGain", c.cbReplayGain)->setBuddy(c.cbReplayGain);
    grid->addWidget(c.cbReplayGain, row, 1, Qt::AlignLeft);

    // Long genre names must not widen the page beyond a small window.
    for (QComboBox *box : {c.cbGenres, c.cbLCat, c.cbYear}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(4);
    }
    // The panel goes in last; with widgetResizable it fills the area and scrolls only when the
    // area is smaller than the panel's minimum size.
    area->setWidget(panel);
    return c;
}

} // namespace sonwick
