#include "platform/staged_output.h"

#include "support/temp_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

void writeThrough(StagedOutput &staged, const QByteArray &bytes)
{
    QFile file(staged.path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(StagedOutputTest, HiddenFileReplacesTheTargetOnlyOnCommit)
{
    test::TempEnvironment env;
    const QString target = env.filePath(u"song.mp3"_s);
    test::writeFile(target, "old");
    {
        StagedOutput staged(target);
        StagedOutput::Failure failure;
        ASSERT_TRUE(staged.create(&failure)) << failure.path.toStdString();
        EXPECT_EQ(QFileInfo(staged.path()).absolutePath(), QFileInfo(target).absolutePath());
        EXPECT_TRUE(StagedOutput::isStagingFile(staged.path()));
        writeThrough(staged, "new");
        EXPECT_EQ(test::readFile(target), QByteArray("old"));
    } // never committed: removed
    EXPECT_EQ(test::readFile(target), QByteArray("old"));
    EXPECT_EQ(QDir(env.filePath(u"."_s)).entryList({u".song.mp3.*"_s}, QDir::Files | QDir::Hidden).size(), 0);

    StagedOutput staged(target);
    StagedOutput::Failure failure;
    ASSERT_TRUE(staged.create(&failure));
    writeThrough(staged, "new");
    ASSERT_TRUE(staged.commit(&failure)) << failure.path.toStdString();
    EXPECT_EQ(test::readFile(target), QByteArray("new"));
    EXPECT_FALSE(QFileInfo::exists(staged.path()));
}

// What went wrong names the file the user asked for, or the folder where
// the hidden file could not be made, never the hidden file itself.
TEST(StagedOutputTest, FailuresNameTheTargetOrItsFolder)
{
    test::TempEnvironment env;
    // A file where the folder should be: no hidden file can be made in it.
    test::writeFile(env.filePath(u"blocked"_s), "a file");
    StagedOutput blocked(env.filePath(u"blocked/song.mp3"_s));
    StagedOutput::Failure failure;
    ASSERT_FALSE(blocked.create(&failure));
    EXPECT_EQ(failure.kind, StagedOutput::Failure::Kind::CannotCreateTemporary);
    EXPECT_EQ(failure.path, env.filePath(u"blocked"_s));
    EXPECT_FALSE(failure.reason.isEmpty());

    // A folder (not empty) took the target's name meanwhile: it cannot be replaced.
    const QString target = env.filePath(u"song.mp3"_s);
    StagedOutput staged(target);
    ASSERT_TRUE(staged.create(&failure));
    test::writeFile(target + u"/inside"_s, "x");
    ASSERT_FALSE(staged.commit(&failure));
    EXPECT_EQ(failure.kind, StagedOutput::Failure::Kind::CannotReplace);
    EXPECT_EQ(failure.path, target);
    EXPECT_FALSE(failure.reason.isEmpty());

    StagedOutput never(target);
    ASSERT_FALSE(never.commit(&failure));
    EXPECT_EQ(failure.kind, StagedOutput::Failure::Kind::NothingWritten);
    EXPECT_EQ(failure.path, target);
}

// A target that is a link is written through: the file it points at gets
// the new content and the link stays.
TEST(StagedOutputTest, LinkedTargetIsWrittenThrough)
{
    test::TempEnvironment env;
    QDir().mkpath(env.filePath(u"music"_s));
    const QString real = env.filePath(u"music/real.mp3"_s);
    const QString link = env.filePath(u"link.mp3"_s);
    test::writeFile(real, "old");
    ASSERT_TRUE(QFile::link(real, link));
    StagedOutput staged(link);
    StagedOutput::Failure failure;
    ASSERT_TRUE(staged.create(&failure));
    EXPECT_EQ(QFileInfo(staged.path()).absolutePath(), QFileInfo(real).absolutePath());
    writeThrough(staged, "new");
    ASSERT_TRUE(staged.commit(&failure));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(test::readFile(real), QByteArray("new"));
}

TEST(StagedOutputTest, LongNamesAreShortenedToFitTheFileSystem)
{
    test::TempEnvironment env;
    // 250 bytes: the hidden name must give up part of it.
    const QString target = env.filePath(QString(123, u'ü') + u".mp3"_s);
    StagedOutput staged(target);
    StagedOutput::Failure failure;
    ASSERT_TRUE(staged.create(&failure)) << failure.path.toStdString();
    EXPECT_LE(QFile::encodeName(QFileInfo(staged.path()).fileName()).size(), 255);
    EXPECT_TRUE(StagedOutput::isStagingFile(staged.path()));
    ASSERT_TRUE(staged.commit(&failure)) << failure.path.toStdString();
    EXPECT_TRUE(QFileInfo::exists(target));
}

TEST(StagedOutputTest, SameFileOnceLinksAreResolved)
{
    test::TempEnvironment env;
    const QString input = env.filePath(u"x.wav"_s);
    test::writeFile(input, "RIFF");
    ASSERT_TRUE(QFile::link(input, env.filePath(u"soft.mp3"_s)));
    ASSERT_EQ(::link(QFile::encodeName(input).constData(),
                     QFile::encodeName(env.filePath(u"hard.mp3"_s)).constData()),
              0);
    EXPECT_TRUE(IsSameFile(input, env.filePath(u"soft.mp3"_s)));
    EXPECT_TRUE(IsSameFile(input, env.filePath(u"hard.mp3"_s)));
    EXPECT_TRUE(IsSameFile(input, env.filePath(u"sub/../x.wav"_s)));
    EXPECT_FALSE(IsSameFile(input, env.filePath(u"x.mp3"_s)));
    EXPECT_FALSE(IsSameFile(env.filePath(u"a.mp3"_s), env.filePath(u"b.mp3"_s)));
    EXPECT_TRUE(IsSameFile(env.filePath(u"gone/a.mp3"_s), env.filePath(u"gone/a.mp3"_s)));
}

} // namespace
} // namespace sonwick
