#pragma once

#include <QChar>
#include <QString>

namespace sonwick {

// Names that a FAT, exFAT or NTFS medium (a phone, a car's USB stick) can
// hold, made from text that came from tags or from another file system.

// What every character such a medium cannot hold becomes.
inline constexpr QChar UnsafeCharacterReplacement = u'_';
// The longest name of one folder or file, in bytes of UTF-8.
inline constexpr qsizetype MaxNameBytes = 255;

// Whether a medium of the kinds above can hold the character in a name:
// not `/ \ ? : * " < > |`, not a control character.
bool IsSafeNameCharacter(QChar character);

// Text cut to at most maxBytes of UTF-8, never inside a character (a letter
// with its combining accents, a surrogate pair, an emoji sequence).
QString CutToUtf8Bytes(const QString &text, qsizetype maxBytes);

// One folder name: unsafe characters replaced, blanks at both ends and dots
// at the end removed, cut to MaxNameBytes. Empty when nothing remains
// (a name of only dots such as ".." is empty too).
QString SafeFolderName(const QString &text);

// One file name: the stem made safe as a folder name, then cut so that stem
// and extension (with its dot, ".mp3") fit in MaxNameBytes together.
// Empty when the stem is.
QString SafeFileName(const QString &stem, const QString &extension);

} // namespace sonwick
