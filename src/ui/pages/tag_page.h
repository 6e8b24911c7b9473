#pragma once

#include <QStringList>

class QAction;
class QWidget;

namespace sonwick {

// The ID3v2 Tag page tsTag: the tag texts of a run, "<- FN" beside the
// title, the track and part-of-set numbers, and the three switches.
QWidget *createTagPage(QAction *enterFileName, const QStringList &genres, const QStringList &largerCategories);

} // namespace sonwick
