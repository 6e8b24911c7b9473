/*
 * Shared fixture for main-window tests: it makes sure one application exists for the whole run,
 * builds a fresh TFormMain for each test over a temporary environment, and plugs one TestServices
 * object into the window as its command runner, error reporter and user desk. Tests set the
 * services' callbacks to watch or answer the window, then reach controls and actions by object
 * name through the lookup helpers.
 */
#pragma once

#include "filelist/file_list_model.h"
#include "support/core_application.h"
#include "support/find_child.h"
#include "support/temp_env.h"
#include "ui/application.h"
#include "ui/main_window/form_main.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace sonwick::test {

inline TApplication &testApplication()
{
    return testApplicationOf<TApplication>();
}
// Initialising this inline variable registers the application environment with gtest once for the
// whole program, before any test runs.
inline ::testing::Environment *const applicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment<TApplication>);

// The program around the window, answered by the test: each call goes to the
// function the test set, if any; questions are answered No otherwise.
struct TestServices : RunCommands, ErrorReporter, UserDesk
{
    std::function<void()> onEncode;
    std::function<void(const QString &, const QString &, const QString &)> onAddError;
    std::function<void()> onShowErrors;
    std::function<bool(const QString &)> onAskYesNo;
    std::function<void(const QString &)> onShowWarning;
    std::function<void(int)> onShowHelp;

    void encode() override
    {
        if (onEncode)
            onEncode();
    }
    void showHideErrors() override {}
    void showProgressWindow() override {}
    void hideProgressWindow() override {}
    void addError(const QString &message, const QString &module, const QString &function) override
    {
        if (onAddError)
            onAddError(message, module, function);
    }
    void showErrors() override
    {
        if (onShowErrors)
            onShowErrors();
    }
    // An empty callback, or one answering false, declines the question.
    bool askYesNo(const QString &text) override { return onAskYesNo && onAskYesNo(text); }
    void showWarning(const QString &text) override
    {
        if (onShowWarning)
            onShowWarning(text);
    }
    void showHelp(int helpContext) override
    {
        if (onShowHelp)
            onShowHelp(helpContext);
    }
    void openAddress(const QString &) override {}
};

// A fresh main window over a temporary home; rules and settings start clean.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A Qt application must exist before any widget is made.
        testApplication();
        env = std::make_unique<TempEnvironment>();
        makeWindow();
    }
    // A new window, taking the application's palette and font as they are now.
    void makeWindow()
    {
        // The old window is destroyed before the new one is built, so two windows never exist at
        // once.
        window.reset();
        window = std::make_unique<TFormMain>();
        // Tests that read the command line expect this path at its start.
        window->setLameExe(QStringLiteral("/usr/bin/lame"));
        window->setRunCommands(&services);
        window->setErrorReporter(&services);
        window->setUserDesk(&services);
    }
    void TearDown() override
    {
        // The window goes first, so the temporary home is removed only after nothing in the window
        // uses it.
        window.reset();
        env.reset();
    }

    template <typename W = QWidget> W *control(const char *name) const { return childOf<W>(*window, name); }
    QAction *act(const char *name) const { return window->action(QString::fromLatin1(name)); }
    QString preview() const { return control<QPlainTextEdit>("meCommandLine")->toPlainText(); }
    QWidget *currentPage() const { return window->pages()->currentWidget(); }
    bool tabShown(const char *page) const
    {
        // Asks the tab widget whether the page's tab is visible, which is what mode switching
        // changes, not whether the page widget is shown.
        return window->pages()->isTabVisible(window->pages()->indexOf(control(page)));
    }

    // A file of the given name in the temporary folder, added to the list.
    QString addFile(const QString &name)
    {
        const QString path = env->filePath(name);
        // The file must exist on disk before it is added; the full path is returned so tests can
        // compare it with the list's rows.
        writeFile(path, "x");
        window->fileList()->AddFiles({path});
        return path;
    }

    // Declared before window, so members are destroyed in reverse order and the window never
    // outlives the services it points to.
    TestServices services;
    std::unique_ptr<TempEnvironment> env;
    std::unique_ptr<TFormMain> window;
};

} // namespace sonwick::test
