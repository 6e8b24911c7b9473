/*
 * Checks that TagWriterStep reads the tag page through its callback when it tags a file, not when
 * it is built. An artist set after construction must reach the ID3 tag, the track number and total
 * passed to tagFile must appear as "3/12", and a missing file must give false.
 */
#include "app/tag_step.h"

#include "support/temp_env.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

TEST(TagWriterStepTest, TagsWithThePageAsItStandsWhenTheFileIsDone)
{
    test::TempEnvironment env;
    const QString mp3 = env.filePath(u"song.mp3"_s);
    // An MPEG frame header followed by silence is enough for the writer.
    test::writeFile(mp3, QByteArray("\xFF\xFB\x90\x64", 4) + QByteArray(413, '\0'));

    TagPageState page;
    page.chAddEncoderInfo = false;
    // The lambda captures page by reference, so the artist assigned on the next line is what
    // tagFile must pick up.
    TagWriterStep step([&page] { return page; }, [] { return u"-V 2 <input_file> <output_file>"_s; });
    page.edArtist = u"Later Artist"_s;

    EXPECT_TRUE(step.tagFile(mp3, 3, 12));
    const QByteArray bytes = test::readFile(mp3);
    EXPECT_TRUE(bytes.startsWith("ID3"));
    EXPECT_TRUE(bytes.contains("Later Artist"));
    EXPECT_TRUE(bytes.contains("3/12")) << "automatic track numbers";

    EXPECT_FALSE(step.tagFile(env.filePath(u"missing.mp3"_s), 1, 1));
}

} // namespace
} // namespace sonwick
