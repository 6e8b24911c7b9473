/*
 * Checks IsAlreadyConverted, which compares an input file with its output by modification time.
 * One test walks a table of time offsets and sets both files' times before each call. The other
 * shows that a missing output, a folder in the output's place and a missing input each count as
 * not converted.
 */
#include "library/conversion_state.h"
#include "support/temp_env.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sonwick;
using namespace sonwick::test;
using namespace Qt::StringLiterals;

namespace {

// Qt changes the time only of an open file, hence the open for writing. A failed ASSERT here
// leaves only this helper, not the calling test.
void setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

struct TimeCase
{
    const char *what;
    qint64 outputAfterInputMs; // the output's time against the input's
    bool converted;
};

TEST(ConversionState, AnOutputNotOlderThanItsInputIsConverted)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(u"in.flac"_s);
    const QString output = dir.filePath(u"out.mp3"_s);
    writeFile(input, "flac");
    writeFile(output, "mp3");
    // The extra 400 ms puts the input at second .400. An output 300 ms older sits at .100 of the
    // same second and passes. One 1,000 ms older falls in the second before and fails.
    const QDateTime inputTime = QDateTime::fromSecsSinceEpoch(1'700'000'000).addMSecs(400);

    const TimeCase cases[] = {
        {"written later", 60'000, true},
        {"the same moment", 0, true},
        {"the same second, a little earlier (a file system without finer times)", -300, true},
        {"the second before", -1'000, false},
        {"much older: the input has changed since", -3'600'000, false},
    };
    for (const TimeCase &item : cases) {
        // Both times are set afresh in every round, so no case depends on the one before it.
        setModified(input, inputTime);
        setModified(output, inputTime.addMSecs(item.outputAfterInputMs));
        EXPECT_EQ(IsAlreadyConverted(input, output), item.converted) << item.what;
    }
}

TEST(ConversionState, NothingToCompareIsNotConverted)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(u"in.flac"_s);
    writeFile(input, "flac");
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"folder.mp3"_s));

    EXPECT_FALSE(IsAlreadyConverted(input, dir.filePath(u"missing.mp3"_s)));
    EXPECT_FALSE(IsAlreadyConverted(input, dir.filePath(u"folder.mp3"_s)));
    writeFile(dir.filePath(u"out.mp3"_s), "mp3");
    EXPECT_FALSE(IsAlreadyConverted(dir.filePath(u"gone.flac"_s), dir.filePath(u"out.mp3"_s)));
}

} // namespace
