#include "run_windows_fixture.h"

#include "support/wav.h"
#include "ui/controls/gauge.h"

#include <QFileInfo>
#include <QTimer>

namespace sonwick::test {

namespace {

using namespace Qt::StringLiterals;

// Saves a picture of the window when SONWICK_SCREENSHOT_DIR names a folder.
void saveScreenshot(QWidget &window, const QString &name)
{
    const QString folder = qEnvironmentVariable("SONWICK_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window.grab().save(folder + u'/' + name);
}

} // namespace

// A batch run with a display shows only the progress window with the file
// gauge and Abort, ends with the encoder's exit code and removes the output
// of a failed encoder.
TEST_F(RunWindowsTest, BatchRunShowsOnlyTheFileGaugeAndEndsWithTheEncodersCode)
{
    const QString input = env->filePath(u"batch/song.wav"_s);
    writeFile(input, tinyAudioFor(input));
    writeFakeScript(input + u".fake"_s, {u"lame-progress 2"_s, u"write-output"_s, u"exit 3"_s});
    BatchJobOptions options;
    options.encoderPath = fakeEncoderPath();
    options.fileIn = input;
    options.saveErrorLog = false;

    EXPECT_EQ(windows->runBatch(options), 3);

    EXPECT_FALSE(QFileInfo::exists(env->filePath(u"batch/song.mp3"_s)));
    EXPECT_FALSE(mainWindow->isVisible());
    EXPECT_TRUE(progress().isVisible());
    EXPECT_EQ(progress().windowTitle(), u"Encoding..."_s);
    EXPECT_TRUE(childOf<QWidget>(progress(), "pbFile")->isVisibleTo(&progress()));
    for (const char *hidden : {"pbTotal", "lblTotal", "btnAbortA", "btnMinimizeToTray"})
        EXPECT_FALSE(childOf<QWidget>(progress(), hidden)->isVisibleTo(&progress())) << hidden;
    EXPECT_TRUE(progress().outputText().contains(u"Error!"_s));
    EXPECT_EQ(progress().actAbort()->text(), u"Close"_s);
}

// Abort in a batch run ends the encoder at once; the process code is 1.
TEST_F(RunWindowsTest, BatchAbortEndsTheEncoderWithCodeOne)
{
    const QString input = env->filePath(u"batch/song.wav"_s);
    writeFile(input, tinyAudioFor(input));
    writeFakeScript(input + u".fake"_s, {u"write-output"_s, u"out started\\n"_s, u"hang"_s});
    BatchJobOptions options;
    options.encoderPath = fakeEncoderPath();
    options.fileIn = input;
    options.saveErrorLog = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &progress(), [this] {
        if (progress().outputText().contains(u"started"_s))
            progress().actAbort()->trigger();
    });
    poll.start(20);

    EXPECT_EQ(windows->runBatch(options), 1);
    EXPECT_FALSE(QFileInfo::exists(env->filePath(u"batch/song.mp3"_s)));
}

// The real encoder through the window: its progress moves the gauges, the
// tag is written into the new file, and the summary ends the output.
TEST_F(RunWindowsTest, RealEncoderRunThroughTheWindowSlow)
{
    const QString lame = u"/usr/bin/lame"_s;
    if (!QFileInfo(lame).isExecutable())
        GTEST_SKIP() << "no encoder at " << lame.toStdString();
    mainWindow->setLameExe(lame);
    check("chAddId3Tag")->setChecked(true);
    const QString input = env->filePath(u"in/Tone Test.wav"_s);
    writeFile(input, makeWav(40));
    mainWindow->fileList()->AddFiles({input});
    mainWindow->show();

    int shotAt = -1;
    // Taken once both gauges show the same progress line.
    QObject::connect(&windows->run().engine(), &JobEngine::totalProgressChanged, &progress(),
                     [&](int percent) {
                         if (shotAt < 0 && percent >= 20 && percent < 100) {
                             shotAt = percent;
                             saveScreenshot(progress(), u"runwin-progress.png"_s);
                         }
                     });
    ASSERT_TRUE(encodeToEnd(120000));

    const QString output = env->filePath(u"in/Tone Test.mp3"_s);
    ASSERT_TRUE(QFileInfo::exists(output));
    EXPECT_TRUE(readFile(output).startsWith("ID3"));
    EXPECT_TRUE(progress().outputText().contains(u"Adding ID3v2 Tag... OK"_s))
        << progress().outputText().toStdString();
    EXPECT_EQ(childOf<TGauge>(progress(), "pbFile")->progress(), 100);
    EXPECT_EQ(childOf<TGauge>(progress(), "pbTotal")->progress(), 100);
    EXPECT_EQ(windows->errorLog().ErrorCount(), 0);
    if (shotAt < 0)
        saveScreenshot(progress(), u"runwin-progress.png"_s);

    // The error-log window after a file that went missing from the list.
    mainWindow->fileList()->clear();
    const QString missing = env->filePath(u"in/missing.wav"_s);
    writeFile(missing, tinyAudioFor(missing));
    mainWindow->fileList()->AddFiles({missing});
    QFile::remove(missing);
    ASSERT_TRUE(encodeToEnd(60000));
    EXPECT_TRUE(errors().isVisible());
    saveScreenshot(errors(), u"runwin-errors.png"_s);
}

} // namespace sonwick::test
