#include "jobs/tag_step.h"

#include "support/temp_env.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

TEST(TagWriterStepTest, TagsWithThePageAsItWasWhenTheRunStarted)
{
    test::TempEnvironment env;
    // The encoder's file under its hidden name, before it is moved into place.
    const QString written = env.filePath(u".song.mp3.Ab12Cd34.sonwick-part"_s);
    const QString output = env.filePath(u"song.mp3"_s);
    // An MPEG frame header followed by silence is enough for the writer.
    test::writeFile(written, QByteArray("\xFF\xFB\x90\x64", 4) + QByteArray(413, '\0'));

    TagPageState page;
    page.chAddEncoderInfo = false;
    page.edArtist = u"First Artist"_s;
    page.edTitle = fileNamePlaceholder();
    TagWriterStep step(page, u"-V 2 <input_file> <output_file>"_s);
    // The page changes while the run goes on: the run keeps what it started with.
    page.edArtist = u"Later Artist"_s;

    EXPECT_TRUE(step.tagFile(env.filePath(u"song.wav"_s), written, output, 3, 12));
    const QByteArray bytes = test::readFile(written);
    EXPECT_TRUE(bytes.startsWith("ID3"));
    EXPECT_TRUE(bytes.contains("First Artist"));
    EXPECT_FALSE(bytes.contains("Later Artist"));
    EXPECT_TRUE(bytes.contains("3/12")) << "automatic track numbers";
    EXPECT_TRUE(bytes.contains("song") && !bytes.contains("sonwick-part"))
        << "the title is the output's name";
    EXPECT_FALSE(QFileInfo::exists(output));

    const QString missing = env.filePath(u"missing.mp3"_s);
    EXPECT_FALSE(step.tagFile(missing, missing, missing, 1, 1));
}

} // namespace
} // namespace sonwick
