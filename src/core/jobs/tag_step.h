#pragma once

#include "jobs/job_host.h"
#include "tagging/tag_record.h"

#include <QString>

namespace sonwick {

// The job engine's tag step done by the tag writer: the tag texts as they
// were when the run started, and the encoder switches the files are made
// with. It holds values only, so it may tag from any thread.
class TagWriterStep : public TagStep
{
public:
    TagWriterStep(TagPageState page, QString encodingParams);
    bool tagFile(const QString &writtenPath, const QString &outputPath, int fileNo, int fileCount) override;

private:
    const TagPageState m_page;
    const QString m_encodingParams;
};

} // namespace sonwick
