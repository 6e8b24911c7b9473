#pragma once

#include "jobs/job_host.h"
#include "tagging/tag_record.h"

#include <QString>

namespace sonwick {

struct SourceTags;

// The job engine's tag step done by the tag writer: the tag texts as they
// were when the run started, and the encoder switches the files are made
// with, over the tags and cover the input file carries (FLAC, Ogg, M4A...,
// WAV INFO): a frame filled on the page wins, an empty one takes the
// input's. It holds values only, so it may tag from any thread.
class TagWriterStep : public TagStep
{
public:
    // What the new files' tags hold: the page's texts over the input's own
    // tags, or (a batch run, which has no page) the input's tags alone,
    // written only where the input has some.
    enum class Texts { PageAndSource, SourceOnly };

    TagWriterStep(TagPageState page, QString encodingParams, Texts texts = Texts::PageAndSource);
    bool tagFile(const QString &inputPath, const QString &writtenPath, const QString &outputPath, int fileNo,
                 int fileCount) override;

private:
    const TagPageState m_page;
    const QString m_encodingParams;
    const Texts m_texts;
};

// The input's tags as the tag writer takes them: the album artist as TPE2,
// the date's year, the track and the disc with their totals, the cover.
TTagRec SourceTagRec(const SourceTags &tags);

} // namespace sonwick
