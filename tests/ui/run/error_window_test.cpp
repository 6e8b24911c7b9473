#include "run_windows_fixture.h"

#include <QFileDialog>
#include <QFileInfo>

#include <functional>

#include <stdexcept>

namespace sonwick::test {

namespace {

using namespace Qt::StringLiterals;

class ErrorWindowTest : public RunWindowsTest
{
protected:
    QString errorLogFile() const { return programFolder + u"/Errors.log"_s; }
    void addEntry(const QString &message) { windows->errorLog().AddError(message, u"Main"_s, u"Encoding"_s); }
    QAbstractButton *button(const char *name) const { return childOf<QAbstractButton>(errors(), name); }
};

// Answers a dialog from the event loop each time it is shown.
class DialogAnswerer : public QObject
{
public:
    DialogAnswerer(QWidget &dialog, std::function<void()> answer) : m_answer(std::move(answer))
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            QMetaObject::invokeMethod(
                this, [this] { m_answer(); }, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_answer;
};

} // namespace

// Clear appends the text to Errors.log first only when the user keeps a log;
// either way the window is empty afterwards.
TEST_F(ErrorWindowTest, ClearKeepsTheTextInErrorsLogOnlyWhenWanted)
{
    for (const bool keepLog : {true, false}) {
        QFile::remove(errorLogFile());
        saveErrorLog = keepLog;
        addEntry(u"first failure"_s);
        button("btnClear")->click();
        EXPECT_EQ(errors().text(), QString());
        EXPECT_EQ(windows->errorLog().ErrorCount(), 0);
        EXPECT_EQ(QFileInfo::exists(errorLogFile()), keepLog);
        if (keepLog) {
            EXPECT_TRUE(readFile(errorLogFile()).contains("first failure"));
        }
    }
}

// "Terminate application" keeps the log (when wanted) and ends the process
// with exit code 1.
TEST_F(ErrorWindowTest, TerminateSavesTheLogAndEndsWithCodeOne)
{
    addEntry(u"fatal"_s);
    button("btnTerminate")->click();
    EXPECT_EQ(terminatedWith, 1);
    EXPECT_TRUE(readFile(errorLogFile()).contains("fatal"));
}

// Save... writes the text to the chosen file; a file that cannot be written
// becomes an entry of its own, reported like any other unhandled error.
TEST_F(ErrorWindowTest, SaveWritesTheChosenFileAndReportsItsOwnFailure)
{
    addEntry(u"worth keeping"_s);
    const QString chosen = env->filePath(u"saved/SWK_Errors.log"_s);
    QDir().mkpath(env->filePath(u"saved"_s));
    errors().setSavePathChooser([&] { return chosen; });
    button("btnSave")->click();
    EXPECT_EQ(QString::fromUtf8(readFile(chosen)), errors().text() + u'\n');

    errors().hide();
    errors().setSavePathChooser([this] { return env->filePath(u"missing/folder/x.log"_s); });
    button("btnSave")->click();
    EXPECT_EQ(windows->errorLog().ErrorCount(), 2);
    EXPECT_TRUE(errors().text().contains(u"Module:  Application"_s));
    EXPECT_TRUE(errors().text().contains(u"Functions:  FileCreateError"_s));
    EXPECT_TRUE(errors().isVisible());

    // A dialog closed without a name saves nothing.
    errors().setSavePathChooser([] { return QString(); });
    button("btnSave")->click();
    EXPECT_EQ(windows->errorLog().ErrorCount(), 2);
}

// The save dialog opens in the home folder until something was saved, then
// in the folder of the last save.
TEST_F(ErrorWindowTest, SaveDialogOpensInTheLastSaveFolderElseHome)
{
    addEntry(u"worth keeping"_s);
    auto *dialog = errors().findChild<QFileDialog *>(u"dlgSave"_s);
    ASSERT_NE(dialog, nullptr);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    QStringList openedIn;
    QString saveIn; // empty: the dialog is cancelled
    DialogAnswerer answerer(*dialog, [&] {
        openedIn << QDir(dialog->directory()).canonicalPath();
        if (saveIn.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(saveIn);             // keeps the proposed name
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog hides it
    });
    const QString home = QDir::home().canonicalPath();
    const QString elsewhere = env->filePath(u"logs/kept"_s);
    QDir().mkpath(elsewhere);

    button("btnSave")->click();
    saveIn = elsewhere;
    button("btnSave")->click();
    saveIn.clear();
    button("btnSave")->click();

    ASSERT_EQ(openedIn.size(), 3);
    EXPECT_EQ(openedIn[0], home);
    EXPECT_EQ(openedIn[1], home);
    EXPECT_EQ(openedIn[2], QDir(elsewhere).canonicalPath());
    EXPECT_TRUE(readFile(elsewhere + u"/SWK_Errors.log"_s).contains("worth keeping"));
}

// An error escaping one of the main window's commands lands in the log under
// "Application" with its type, and the window opens; F12 toggles it.
TEST_F(ErrorWindowTest, ApplicationErrorsOpenTheWindowAndF12TogglesIt)
{
    mainWindow->runGuarded([] { throw FileOpenError(u"Cannot open file \"a.lst\"."_s); });
    EXPECT_TRUE(errors().isVisible());
    const QStringList lines = errors().text().split(u'\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1], u"Module:  Application"_s);
    EXPECT_EQ(lines[2], u"Functions:  FileOpenError"_s);
    EXPECT_EQ(lines[3], u"Cannot open file \"a.lst\"."_s);

    EXPECT_EQ(mainAction("actShowHideErrors")->shortcut(), QKeySequence(Qt::Key_F12));
    mainAction("actShowHideErrors")->trigger();
    EXPECT_FALSE(errors().isVisible());
    mainAction("actShowHideErrors")->trigger();
    EXPECT_TRUE(errors().isVisible());
    childOf<QAbstractButton>(errors(), "btnClose")->click();
    EXPECT_FALSE(errors().isVisible());
}

} // namespace sonwick::test
