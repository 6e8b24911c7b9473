#pragma once

#include "tagging/tag_record.h"

#include <QString>

namespace sonwick {

// The note written into TENC: "Sonwick 1.0", with " (<home address>)" once
// the product has an address.
QString encoderNote();

// The encoder switches as TSSE records them: the encoding parameters with the
// first "<input_file>" and "<output_file>" (any case) removed, trimmed.
QString encoderSwitchesForTag(const QString &encodingParams);

// Completes rec for one file and writes it. The path may be in double quotes.
// With page.chAutoNumbering the track becomes fileNo/fileCount; with
// page.chAddEncoderInfo the encoder note and encoderSwitchesForTag(encodingParams)
// are added. False when the file does not exist (nothing is created) or the
// tag could not be written.
bool AddTag(const QString &outputPath, int fileNo, TTagRec &rec, int fileCount, const TagPageState &page,
            const QString &encodingParams);

// Writes rec into the MP3 file at path as an ID3v2 tag: each non-empty field
// replaces its frame, each empty field removes it, other frames and an ID3v1
// tag stay as they are. A cover becomes the tag's only attached picture (a
// front cover, its bytes as given); without one the pictures stay. Texts that fit Latin-1 are stored as
// ISO-8859-1, all others as UTF-16. False when path is not an existing file (nothing is created) or the tag
// could not be written; never throws. A file whose tag is ID3v2.4 or later is left untouched (false): id3lib
// would drop its other frames. Every UTF-16 string written carries its byte-order mark.
bool WriteTag(const QString &path, const TTagRec &rec);

// The whole tag step for one freshly encoded file: FillTagRec, FixTagRec and
// AddTag. outputPath may be in double quotes; fileNo is the 1-based running
// number among the files of the run and fileCount their number. writtenPath,
// when given, is where the file is until it is moved to outputPath; the tag
// is written there. fromSource holds the tags of the input file: they fill
// the frames the page leaves empty (TakeSourceTags) before "<FILENAME>" and
// automatic track numbers take effect. Call it only for encoded (not
// decoded) files and only while page.chAddId3Tag is ticked.
bool TagEncodedFile(const TagPageState &page, const QString &outputPath, int fileNo, int fileCount,
                    const QString &encodingParams, const QString &writtenPath = QString(),
                    const TTagRec &fromSource = TTagRec());

} // namespace sonwick
