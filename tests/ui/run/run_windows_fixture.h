#pragma once

#include "filelist/file_list_model.h"
#include "frame/folder_layout.h"
#include "jobs/error_log.h"
#include "localization/lang.h"
#include "support/core_application.h"
#include "support/fake_encoder.h"
#include "support/find_child.h"
#include "support/qt_printers.h"
#include "support/temp_env.h"
#include "support/wav.h"
#include "ui/main_window/form_main.h"
#include "ui/run/form_errors.h"
#include "ui/run/form_progress.h"
#include "ui/run/form_query.h"
#include "ui/run/interactive_run.h"
#include "ui/run/run_windows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <memory>

namespace sonwick::test {

// A portable program folder inside env, for tests that run a whole session.
inline FolderLayout portableProgramIn(const TempEnvironment &env)
{
    const QString program = env.filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    return FolderLayout::portable(program + QStringLiteral("/sonwick"));
}

inline QApplication &testApplication()
{
    return testApplicationOf<QApplication>();
}
inline ::testing::Environment *const applicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment<QApplication>);

// A main window with its run windows over a temporary home and program
// folder; the encoder is the scriptable fake.
class RunWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testApplication();
        CloseLangFile();
        env = std::make_unique<TempEnvironment>();
        programFolder = env->filePath(QStringLiteral("program"));
        QDir().mkpath(programFolder + QStringLiteral("/lang"));
        mainWindow = std::make_unique<TFormMain>();
        mainWindow->setLameExe(fakeEncoderPath());
        RunWindowsContext context;
        context.programFolder = programFolder;
        context.errorLogFile = programFolder + QStringLiteral("/Errors.log");
        context.lastOperationFile = programFolder + QStringLiteral("/last_operation.txt");
        context.langFolders = QStringList{programFolder + QStringLiteral("/lang")};
        context.autoCloseProgressWindow = [this] { return autoCloseProgressWindow; };
        context.saveErrorLog = [this] { return saveErrorLog; };
        windows = &installRunWindows(*mainWindow, context);
        windows->errors().setTerminator([this](int code) { terminatedWith = code; });
        // Tags are tested with the real encoder; fake output is no MP3.
        check("chAddId3Tag")->setChecked(false);
        check("chRemoveFromList")->setChecked(false);
    }

    void TearDown() override
    {
        if (windows && windows->run().isActive()) {
            windows->run().engine().abort();
            EXPECT_TRUE(QTest::qWaitFor([this] { return !windows->run().isActive(); }, 10000));
        }
        windows = nullptr;
        mainWindow.reset();
        CloseLangFile();
        env.reset();
    }

    QCheckBox *check(const char *name) const { return childOf<QCheckBox>(*mainWindow, name); }
    QAction *mainAction(const char *name) const { return mainWindow->action(QString::fromLatin1(name)); }
    TFormProgress &progress() const { return windows->progress(); }
    TFormErrors &errors() const { return windows->errors(); }
    TFormQuery &query() const { return windows->query(); }

    // An input file in the temporary folder with the fake encoder's script
    // beside it; the file is added to the list as a selected row.
    QString addInput(const QString &name, const QStringList &script)
    {
        const QString path = env->filePath(QStringLiteral("in/") + name);
        writeFile(path, tinyAudioFor(path));
        writeFakeScript(path + QStringLiteral(".fake"), script);
        mainWindow->fileList()->AddFiles({path});
        return path;
    }

    // Presses Encode / Decode and waits until the run has ended.
    bool encodeToEnd(int timeoutMs = 30000)
    {
        mainAction("actEncode")->trigger();
        return QTest::qWaitFor([this] { return !windows->run().isActive(); }, timeoutMs);
    }

    // A run whose names come from tags starts once they are read; it has
    // ended when every row is in this state.
    bool allRows(RowRunState state) const
    {
        if (windows->run().isActive())
            return false;
        for (const FileListRow &row : mainWindow->fileList()->rows()) {
            if (row.runState != state)
                return false;
        }
        return true;
    }

    std::unique_ptr<TempEnvironment> env;
    std::unique_ptr<TFormMain> mainWindow;
    RunWindows *windows = nullptr;
    QString programFolder;
    bool autoCloseProgressWindow = false;
    bool saveErrorLog = true;
    int terminatedWith = -1;
};

} // namespace sonwick::test
