#pragma once
// The check behind the LAME-reads-the-file route. Not for use outside
// src/core/decoding.

#include <QString>

namespace sonwick {

// Whether the file is a RIFF WAV or an AIFF/AIFC file that the lame program
// reads exactly by path: one or two channels of 8/16/24/32-bit integer or
// 32/64-bit float PCM, and chunk sizes that agree with the file (the audio
// chunk neither runs past the end nor stops before bytes that are not a
// chunk; a length of 0 or 0xFFFFFFFF, as streaming writers leave it, does
// not count as agreeing). Measured with lame 3.100: it stops where a too
// short header says and encodes nothing for a zero length.
bool lameReadsPcmFile(const QString &path);

} // namespace sonwick
