/*
 * Reads the Tag page's current values into a TagPageState, finding each control by object name
 * among the root's descendants. A missing control is not an error. Texts come back empty, the
 * comment keeps TagPageState's own value, and the three check boxes count as ticked.
 */
#include "ui/run/tag_page_reader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace sonwick {

namespace {

QString lineText(const QWidget &root, const char *name)
{
    // findChild searches recursively, so the controls may sit at any depth under the main window.
    const auto *edit = root.findChild<QLineEdit *>(QString::fromLatin1(name));
    return edit ? edit->text() : QString();
}

QString listText(const QWidget &root, const char *name)
{
    const auto *list = root.findChild<QComboBox *>(QString::fromLatin1(name));
    // Takes the shown text, so a value typed into an editable list counts as well as a picked
    // item.
    return list ? list->currentText() : QString();
}

bool ticked(const QWidget &root, const char *name, bool fallback)
{
    const auto *box = root.findChild<QCheckBox *>(QString::fromLatin1(name));
    return box ? box->isChecked() : fallback;
}

} // namespace

TagPageState ReadTagPage(const QWidget &root)
{
    TagPageState page;
    page.edArtist = lineText(root, "edArtist");
    page.edAlbum = lineText(root, "edAlbum");
    page.edTitle = lineText(root, "edTitle");
    page.edSubtitle = lineText(root, "edSubtitle");
    page.edBand = lineText(root, "edBand");
    page.edComposer = lineText(root, "edComposer");
    page.edConductor = lineText(root, "edConductor");
    page.cbGenres = listText(root, "cbGenres");
    page.cbLCat = listText(root, "cbLCat");
    page.cbTrackNo = listText(root, "cbTrackNo");
    page.cbTrackNo2 = listText(root, "cbTrackNo2");
    page.cbPartOfSet = listText(root, "cbPartOfSet");
    page.cbPartOfSet2 = listText(root, "cbPartOfSet2");
    page.cbYear = listText(root, "cbYear");
    // The comment is a multi-line edit, so it is read apart from the line edits.
    if (const auto *comment = root.findChild<QPlainTextEdit *>(QStringLiteral("meComment")))
        page.meComment = comment->toPlainText();
    // The fallback of true makes an absent box behave as ticked.
    page.chAddId3Tag = ticked(root, "chAddId3Tag", true);
    page.chAutoNumbering = ticked(root, "chAutoNumbering", true);
    page.chAddEncoderInfo = ticked(root, "chAddEncoderInfo", true);
    return page;
}

} // namespace sonwick
