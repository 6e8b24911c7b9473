#include "main_window_fixture.h"

#include "support/fake_encoder.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

namespace sonwick::test {

namespace {

// Types text into the encoder box as a person does, ending with Enter.
void typeEncoderPath(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

// A path that names no program must not look as if it were used: runs would
// keep the old encoder. The box goes back to the encoder in use and says why.
TEST_F(MainWindowTest, EncoderPathThatNamesNoProgramIsRefusedWhereItIsTyped)
{
    const QString textFile = env->filePath(QStringLiteral("notes.txt"));
    writeFile(textFile, "just text\n");
    const QString notExecutable = env->filePath(QStringLiteral("lame-copy"));
    ASSERT_TRUE(QFile::copy(fakeEncoderPath(), notExecutable));
    ASSERT_TRUE(QFile::setPermissions(notExecutable, QFile::ReadOwner | QFile::WriteOwner));
    const QString unknownImage = env->filePath(QStringLiteral("data.bin"));
    writeFile(unknownImage, "MZ not a Linux program");
    ASSERT_TRUE(QFile::setPermissions(unknownImage, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(QDir().mkpath(env->filePath(QStringLiteral("a folder"))));

    const QString refused[] = {
        env->filePath(QStringLiteral("nowhere/lame")),
        env->filePath(QStringLiteral("a folder")),
        textFile,
        notExecutable,
        unknownImage,
        QStringLiteral("no-such-program-on-path"),
    };
    auto *box = control<QLineEdit>("edLameExe");
    auto *state = control<QLabel>("lblLameExeState");
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->pages()->setCurrentWidget(control("tsOptions"));
    for (const QString &path : refused) {
        SCOPED_TRACE(path.toStdString());
        typeEncoderPath(box, path);
        EXPECT_EQ(window->lameExe(), QStringLiteral("/usr/bin/lame"));
        EXPECT_EQ(box->text(), QStringLiteral("/usr/bin/lame")) << "the box shows the encoder in use";
        EXPECT_FALSE(state->isHidden());
        EXPECT_TRUE(state->text().contains(path)) << state->text().toStdString();
        EXPECT_TRUE(state->text().contains(QStringLiteral("/usr/bin/lame"))) << state->text().toStdString();
    }

    // A program is taken as soon as it is typed, and the message goes.
    const QString program = env->filePath(QStringLiteral("my lame"));
    ASSERT_TRUE(QFile::copy(fakeEncoderPath(), program));
    typeEncoderPath(box, program);
    EXPECT_EQ(window->lameExe(), program);
    EXPECT_EQ(box->text(), program);
    EXPECT_TRUE(state->isHidden());
}

} // namespace sonwick::test
