#include "platform/staged_output.h"

#include "support/full_disk.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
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

// Without an agreed overwrite, a file that appeared at the target meanwhile
// stays; the hidden file waits for another commit or its removal.
TEST(StagedOutputTest, CommitWithoutReplacingKeepsAFileThatAppeared)
{
    using Existing = StagedOutput::Existing;
    test::TempEnvironment env;
    const QString target = env.filePath(u"song.mp3"_s);
    StagedOutput staged(target);
    StagedOutput::Failure failure;
    ASSERT_TRUE(staged.create(&failure));
    writeThrough(staged, "new");
    test::writeFile(target, "appeared");
    ASSERT_FALSE(staged.commit(&failure, StagedOutput::Flush::WhenReplacing, Existing::Keep));
    EXPECT_EQ(failure.kind, StagedOutput::Failure::Kind::TargetExists);
    EXPECT_EQ(failure.path, target);
    EXPECT_EQ(test::readFile(target), QByteArray("appeared"));
    EXPECT_EQ(test::readFile(staged.path()), QByteArray("new"));
    ASSERT_TRUE(staged.commit(&failure, StagedOutput::Flush::WhenReplacing, Existing::Replace));
    EXPECT_EQ(test::readFile(target), QByteArray("new"));

    // Nothing at the target: it is moved in.
    StagedOutput fresh(env.filePath(u"fresh.mp3"_s));
    ASSERT_TRUE(fresh.create(&failure));
    writeThrough(fresh, "fresh");
    ASSERT_TRUE(fresh.commit(&failure, StagedOutput::Flush::Always, Existing::Keep));
    EXPECT_EQ(test::readFile(env.filePath(u"fresh.mp3"_s)), QByteArray("fresh"));
    EXPECT_FALSE(QFileInfo::exists(fresh.path()));
}

// A link to nothing at the target is refused, before writing and at the
// move: a plain file never takes its place.
TEST(StagedOutputTest, LinkToNothingAtTheTargetIsRefused)
{
    test::TempEnvironment env;
    const QString nowhere = env.filePath(u"gone/song.mp3"_s);
    const QString dangling = env.filePath(u"dangling.mp3"_s);
    ASSERT_TRUE(QFile::link(nowhere, dangling));
    StagedOutput refused(dangling);
    StagedOutput::Failure failure;
    ASSERT_FALSE(refused.create(&failure));
    EXPECT_EQ(failure.kind, StagedOutput::Failure::Kind::DanglingLink);
    EXPECT_EQ(failure.path, dangling);

    const QString target = env.filePath(u"late.mp3"_s);
    StagedOutput staged(target);
    ASSERT_TRUE(staged.create(&failure));
    ASSERT_TRUE(QFile::link(nowhere, target));
    ASSERT_FALSE(staged.commit(&failure));
    EXPECT_EQ(failure.kind, StagedOutput::Failure::Kind::DanglingLink);
    EXPECT_EQ(failure.path, target);
    EXPECT_EQ(QFileInfo(target).symLinkTarget(), nowhere);
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

// A hidden file is marked in use while it is written. A killed run's hidden
// files for a target are removed when that target is next written; hidden
// files in use and every other file stay.
TEST(StagedOutputTest, LeftoversOfAKilledRunGoWhenTheirTargetIsNextWritten)
{
    test::TempEnvironment env;
    for (const QString &name : {u"song.mp3"_s, QString(123, u'ü') + u".mp3"_s}) {
        SCOPED_TRACE(name.toStdString());
        const QString target = env.filePath(name);
        // A run killed while writing: its process ends, the hidden file stays.
        const QString leftover = test::runInChildProcess([&] {
            // Another process draws other random names than this one's copy would.
            QRandomGenerator::global()->discard(1000);
            auto *killed = new StagedOutput(target);
            StagedOutput::Failure failure;
            return killed->create(&failure) ? killed->path() : QString();
        });
        ASSERT_TRUE(QFileInfo::exists(leftover)) << leftover.toStdString();

        StagedOutput running(target); // another run writing the same target
        StagedOutput::Failure failure;
        ASSERT_TRUE(running.create(&failure));
        // The hidden name without its random part (the name may be shortened in it).
        const QString runningName = QFileInfo(running.path()).fileName();
        const QString prefix = runningName.left(runningName.size() - 8 - StagedOutput::Suffix.size());
        const QStringList bystanders{
            name,
            prefix + u"AbCd1234.sonwick-parx"_s,
            prefix + u"AbCd123.sonwick-part"_s,
            prefix + u"AbCd-234.sonwick-part"_s,
            u"x"_s + prefix.mid(1) + u"AbCd1234.sonwick-part"_s,
            u".other.mp3.AbCd1234.sonwick-part"_s,
        };
        for (const QString &bystander : bystanders)
            test::writeFile(env.filePath(bystander), "keep me");

        StagedOutput next(target);
        ASSERT_TRUE(next.create(&failure));
        EXPECT_FALSE(QFileInfo::exists(leftover));
        EXPECT_TRUE(QFileInfo::exists(running.path()));
        for (const QString &bystander : bystanders)
            EXPECT_EQ(test::readFile(env.filePath(bystander)), QByteArray("keep me"))
                << bystander.toStdString();

        // The mark: nobody else can take the hidden file while it is written.
        const int fd = ::open(QFile::encodeName(next.path()).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
        next.discard();
        ::close(fd);
        for (const QString &bystander : bystanders)
            QFile::remove(env.filePath(bystander));
    }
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
