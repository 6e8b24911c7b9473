// The engine driving the real encoder, checked with readers that are not ours.
#include "filelist/file_list_model.h"
#include "jobs/error_log.h"
#include "jobs/job_engine.h"
#include "jobs_test_support.h"
#include "support/temp_env.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace sonwick;
using namespace sonwick::test;
using namespace Qt::StringLiterals;

namespace {

const QString kLame = u"/usr/bin/lame"_s;

// Duration of an MP3 file as mutagen reads it; -1 when it cannot.
double mutagenDuration(const QString &path)
{
    QProcess python;
    python.start(
        u"/usr/bin/python3"_s,
        {u"-c"_s, u"import sys, mutagen.mp3; print(mutagen.mp3.MP3(sys.argv[1]).info.length)"_s, path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return -1;
    bool ok = false;
    const double seconds = QString::fromUtf8(python.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? seconds : -1;
}

bool mutagenAvailable()
{
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {u"-c"_s, u"import mutagen.mp3"_s});
    return python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit &&
           python.exitCode() == 0;
}

std::optional<RunSummary> runEngine(FileListModel &list, const JobOptions &options,
                                    QStringList *display = nullptr)
{
    ErrorLog errors;
    JobEngine engine(&errors);
    std::optional<RunSummary> summary;
    QObject::connect(&engine, &JobEngine::runFinished, [&](const RunSummary &s) { summary = s; });
    if (!engine.startRun(&list, options))
        return std::nullopt;
    waitFor([&] { return summary.has_value(); }, 300000);
    if (display)
        *display = engine.displayLines();
    return summary;
}

JobOptions lameOptions()
{
    JobOptions options;
    options.encoderPath = kLame;
    options.encodingSwitches = {u"-V"_s, u"2"_s};
    options.decodingSwitches = {u"--decode"_s};
    return options;
}

// Every file below a folder with a digest of its content and its time stamp.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QByteArray digest = QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha1);
        digest += QByteArray::number(QFileInfo(path).lastModified().toMSecsSinceEpoch());
        files.insert(path, digest);
    }
    return files;
}

} // namespace

TEST(RealLame, EncodesToAReadableMp3AndDecodesToTheSameLength)
{
    if (!QFileInfo(kLame).isExecutable() || !mutagenAvailable())
        GTEST_SKIP() << "needs /usr/bin/lame and python3-mutagen";
    QTemporaryDir dir;
    const QString wav = dir.filePath(u"tone.wav"_s);
    writeFile(wav, makeWav(2.0));

    FileListModel list;
    ASSERT_TRUE(list.AddToList(wav));
    QStringList display;
    const auto encoded = runEngine(list, lameOptions(), &display);
    ASSERT_TRUE(encoded);
    EXPECT_FALSE(encoded->aborted);
    EXPECT_EQ(list.row(0).result, u"0"_s) << display.join(u'\n').toStdString();
    EXPECT_TRUE(display.contains(u"OK"_s));
    // The progress line was rewritten in place: one line of it is left, at 100 %.
    EXPECT_EQ(display.filter(u"%)|"_s).size(), 1) << display.join(u'\n').toStdString();
    EXPECT_TRUE(display.contains(u"Writing LAME Tag...done"_s)) << display.join(u'\n').toStdString();
    const QString mp3 = dir.filePath(u"tone.mp3"_s);
    const double mp3Seconds = mutagenDuration(mp3);
    EXPECT_NEAR(mp3Seconds, 2.0, 0.05);

    // Move the source away so that decoding cannot touch it.
    QDir().mkpath(dir.filePath(u"source"_s));
    ASSERT_TRUE(QFile::rename(wav, dir.filePath(u"source/tone.wav"_s)));
    FileListModel mp3List;
    ASSERT_TRUE(mp3List.AddToList(mp3));
    const auto decoded = runEngine(mp3List, lameOptions(), &display);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(mp3List.row(0).result, u"0"_s) << display.join(u'\n').toStdString();
    // One MP3 frame is 1152 samples (26 ms); the decoder keeps the length within it.
    EXPECT_NEAR(wavDuration(wav), mp3Seconds, 0.03);
    EXPECT_NEAR(wavDuration(wav), 2.0, 0.03);
}

TEST(RealLame, AwkwardFileNamesWorkAndNothingElseIsTouched)
{
    if (!QFileInfo(kLame).isExecutable() || !mutagenAvailable())
        GTEST_SKIP() << "needs /usr/bin/lame and python3-mutagen";
    QTemporaryDir dir;
    const QStringList names{u"with blank.wav"_s, u"dq\"uote.wav"_s,   u"sq'uote.wav"_s,  u"$HOME.wav"_s,
                            u"-dash.wav"_s,      u"Ünïcødé Дм.wav"_s, u"new\nline.wav"_s};
    FileListModel list;
    for (const QString &name : names) {
        writeFile(dir.filePath(name), makeWav(0.3));
        ASSERT_TRUE(list.AddToList(dir.filePath(name)));
    }
    // Files a wrongly split or expanded name would hit.
    for (const char *bystander : {"with", "blank.mp3", "dq", "uote.mp3", "new", "line.mp3", "sq", "HOME.mp3"})
        writeFile(dir.filePath(QString::fromUtf8(bystander)), "keep me");
    const QMap<QString, QByteArray> before = snapshot(dir.path());

    QStringList display;
    const auto summary = runEngine(list, lameOptions(), &display);
    ASSERT_TRUE(summary);
    EXPECT_FALSE(summary->showErrorLog) << display.join(u'\n').toStdString();

    QMap<QString, QByteArray> after = snapshot(dir.path());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(list.row(i).result, u"0"_s) << names[i].toStdString();
        const QString mp3 = dir.filePath(QString(names[i]).replace(u".wav"_s, u".mp3"_s));
        EXPECT_NEAR(mutagenDuration(mp3), 0.3, 0.05) << names[i].toStdString();
        EXPECT_TRUE(after.remove(mp3)) << mp3.toStdString();
    }
    EXPECT_EQ(after, before);
}
