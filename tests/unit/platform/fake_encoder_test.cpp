/*
 * Runs the program at fakeEncoderPath() as a child process and checks that it obeys the script
 * file named after its input plus ".fake". The checks cover the script's out text on standard
 * output with escapes turned into bytes, write-output filling the output file and exit setting the
 * exit code. The run's arguments are recorded in the file named by FAKE_ENCODER_LOG.
 */
#include "support/fake_encoder.h"
#include "support/temp_env.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sonwick::test;

TEST(FakeEncoder, PlaysItsSidecarScriptAndRecordsArguments)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("in put.wav"));
    const QString output = dir.filePath(QStringLiteral("out.mp3"));
    const QString log = dir.filePath(QStringLiteral("args.log"));
    writeFile(input, "RIFF");
    writeFakeScript(
        input + QStringLiteral(".fake"),
        {QStringLiteral("out a\\rb\\n"), QStringLiteral("write-output 3"), QStringLiteral("exit 7")});

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FAKE_ENCODER_LOG"), log);
    process.setProcessEnvironment(env);
    // The blank in the input name and the newline inside an argument check that the log keeps
    // every argument whole: one run of four entries.
    process.start(fakeEncoderPath(), {QStringLiteral("-V2"), QStringLiteral("line\nbreak"), input, output});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 7);
    EXPECT_EQ(process.readAllStandardOutput(), QByteArray("a\rb\n"));
    EXPECT_EQ(readFile(output), QByteArray("xxx"));
    const auto runs = readFakeEncoderLog(log);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0], (QStringList{QStringLiteral("-V2"), QStringLiteral("line\nbreak"), input, output}));
}
