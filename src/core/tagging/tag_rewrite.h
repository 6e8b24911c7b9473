#pragma once

// The one way the tagging sources change a file's ID3v2 tag; included by
// them only (it names id3lib's types).
#include <QString>

#include <id3.h>

#include <functional>

namespace sonwick {

// Rewrites the ID3v2 tag of the MP3 file at path: id3lib reads the tag (an
// empty one when the file has none), edit changes it, and the tag is written
// back as ID3v2 alone (an ID3v1 tag at the end of the file stays as it is).
// id3lib reports nothing about writing, so check then reads the file again
// and says whether it holds what was written.
//
// False when path is not an existing file (nothing is created), when its tag
// is ID3v2.4 or later (left untouched: id3lib reads such a tag without its
// frames and would write it back without them), when edit or check fails,
// or when id3lib throws; never throws itself.
bool RewriteId3v2Tag(const QString &path, const std::function<bool(ID3Tag *)> &edit,
                     const std::function<bool(ID3Tag *)> &check);

} // namespace sonwick
