#pragma once

#include <QString>
#include <QStringList>

namespace sonwick {

// The genres offered when no genres.txt replaces them (115 entries).
QStringList builtInGenres();

// The larger categories offered when no lcat.txt replaces them (9 entries).
QStringList builtInLargerCategories();

// The genre list: the lines of genresFile when it exists, else the built-in
// list. A file that exists but cannot be read gives an empty list.
QStringList loadGenreList(const QString &genresFile);

// The larger-category list, read from lcatFile the same way.
QStringList loadLargerCategoryList(const QString &lcatFile);

// "1" to "50", offered for the track and part-of-set numbers and totals.
QStringList numberList();

// "1950" to "2100".
QStringList yearList();

} // namespace sonwick
