#include "tagging/tag_rewrite.h"

#include "tagging/id3lib_handles.h"
#include "tagging/id3v2_layout.h"

#include <QFile>
#include <QFileInfo>

namespace sonwick {

namespace {

// The tag of the file as id3lib reads it; none when id3lib has no memory.
TagPointer linkedTag(const QByteArray &fileName)
{
    TagPointer tag(ID3Tag_New());
    if (tag)
        ID3Tag_Link(tag.get(), fileName.constData());
    return tag;
}

} // namespace

bool RewriteId3v2Tag(const QString &path, const std::function<bool(ID3Tag *)> &edit,
                     const std::function<bool(ID3Tag *)> &check)
{
    if (!QFileInfo(path).isFile())
        return false;
    if (Id3v2MajorVersion(path) > 3)
        return false;
    const QByteArray fileName = QFile::encodeName(path);
    try {
        {
            const TagPointer tag = linkedTag(fileName);
            if (!tag || !edit(tag.get()))
                return false;
            ID3Tag_UpdateByTagType(tag.get(), ID3TT_ID3V2);
        }
        // id3lib renders the whole tag again, which drops the byte-order
        // marks of empty UTF-16 descriptions written before (a comment's).
        if (!AddMissingByteOrderMarks(path))
            return false;
        const TagPointer written = linkedTag(fileName);
        return written && check(written.get());
    } catch (...) {
        // A library fault must not take the run down.
        return false;
    }
}

} // namespace sonwick
