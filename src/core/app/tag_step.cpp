/*
 * Adapts the tag writer to the job engine's tag step, reading the tag page and the encoder
 * switches afresh through callbacks each time a file finishes.
 */
#include "app/tag_step.h"

#include "tagging/tag_writer.h"

namespace sonwick {

TagWriterStep::TagWriterStep(std::function<TagPageState()> tagPage, std::function<QString()> encodingParams)
    : m_tagPage(std::move(tagPage)), m_encodingParams(std::move(encodingParams))
{
}

bool TagWriterStep::tagFile(const QString &writtenPath, const QString &outputPath, int fileNo, int fileCount)
{
    // A missing callback gives a default page or an empty switch string, rather than a call on an
    // empty std::function, which would throw.
    const TagPageState page = m_tagPage ? m_tagPage() : TagPageState{};
    return TagEncodedFile(page, outputPath, fileNo, fileCount,
                          m_encodingParams ? m_encodingParams() : QString(), writtenPath);
}

} // namespace sonwick
