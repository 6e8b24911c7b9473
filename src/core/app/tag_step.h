#pragma once

#include "jobs/job_host.h"
#include "tagging/tag_record.h"

#include <QString>

#include <functional>

namespace sonwick {

// The job engine's tag step done by the tag writer: the tag page as it stands
// when each file finishes, and the encoder switches the file was made with.
class TagWriterStep : public TagStep
{
public:
    TagWriterStep(std::function<TagPageState()> tagPage, std::function<QString()> encodingParams);
    bool tagFile(const QString &writtenPath, const QString &outputPath, int fileNo, int fileCount) override;

private:
    std::function<TagPageState()> m_tagPage;
    std::function<QString()> m_encodingParams;
};

} // namespace sonwick
