#include "jobs/tag_step.h"

#include "tagging/tag_writer.h"

namespace sonwick {

TagWriterStep::TagWriterStep(TagPageState page, QString encodingParams)
    : m_page(std::move(page)), m_encodingParams(std::move(encodingParams))
{
}

bool TagWriterStep::tagFile(const QString &writtenPath, const QString &outputPath, int fileNo, int fileCount)
{
    return TagEncodedFile(m_page, outputPath, fileNo, fileCount, m_encodingParams, writtenPath);
}

} // namespace sonwick
