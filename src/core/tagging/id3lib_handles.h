#pragma once

// Owning handles for id3lib's C objects; included by the tagging sources only
// (id3lib is linked into the tagging library and nowhere else).
#include <id3.h>

#include <memory>

namespace sonwick {

struct Id3TagDeleter
{
    void operator()(ID3Tag *tag) const
    {
        ID3Tag_Clear(tag);
        ID3Tag_Delete(tag);
    }
};
using TagPointer = std::unique_ptr<ID3Tag, Id3TagDeleter>;

struct Id3FrameDeleter
{
    void operator()(ID3Frame *frame) const { ID3Frame_Delete(frame); }
};
using FramePointer = std::unique_ptr<ID3Frame, Id3FrameDeleter>;

} // namespace sonwick
