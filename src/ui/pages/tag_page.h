#pragma once

#include "loudness/replay_gain.h"
#include "tagging/tag_record.h"

#include <QList>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace sonwick {

// The controls of the ID3v2 Tag page.
struct TagPage
{
    QWidget *page = nullptr; // tsTag
    QLineEdit *edArtist = nullptr;
    QLineEdit *edAlbum = nullptr;
    QLineEdit *edTitle = nullptr;
    QLineEdit *edSubtitle = nullptr;
    QLineEdit *edBand = nullptr;
    QLineEdit *edComposer = nullptr;
    QLineEdit *edConductor = nullptr;
    QComboBox *cbGenres = nullptr;
    QComboBox *cbLCat = nullptr;
    QComboBox *cbTrackNo = nullptr;
    QComboBox *cbTrackNo2 = nullptr;
    QComboBox *cbPartOfSet = nullptr;
    QComboBox *cbPartOfSet2 = nullptr;
    QComboBox *cbYear = nullptr;
    QPlainTextEdit *meComment = nullptr;
    QCheckBox *chAutoNumbering = nullptr;
    QCheckBox *chAddId3Tag = nullptr;
    QCheckBox *chAddEncoderInfo = nullptr;
    QComboBox *cbReplayGain = nullptr; // off / track / track and album, in ReplayGainMode's order

    // The ReplayGain values new MP3 files get.
    ReplayGainMode replayGain() const;
    void setReplayGain(ReplayGainMode mode) const;

    // The page's texts and switches as they stand.
    TagPageState state() const;
    // Empties the texts; the title becomes the file-name placeholder.
    void clearTexts() const;
    // Replaces the items of the genre and larger-category lists, keeping
    // what is typed in them.
    void setTagLists(const QStringList &genres, const QStringList &largerCategories) const;
};

// The ID3v2 Tag page tsTag: the tag texts of a run, "<- FN" beside the
// title, the track and part-of-set numbers, the three switches, and the
// ReplayGain values the new files get.
TagPage createTagPage(QAction *enterFileName, const QStringList &genres, const QStringList &largerCategories);

} // namespace sonwick
