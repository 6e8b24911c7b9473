#pragma once

#include "filelist/file_list_model.h"
#include "support/temp_env.h"
#include "ui/application.h"
#include "ui/form_main.h"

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

#include <memory>

namespace sonwick::test {

// One application object for the whole test program.
inline TApplication &testApplication()
{
    static int argc = 1;
    static char name[] = "ui_main";
    static char *argv[] = {name, nullptr};
    static TApplication *app = new TApplication(argc, argv);
    return *app;
}

// A fresh main window over a temporary home; rules and settings start clean.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testApplication();
        env = std::make_unique<TempEnvironment>();
        window = std::make_unique<TFormMain>();
        window->setLameExe(QStringLiteral("/usr/bin/lame"));
    }
    void TearDown() override
    {
        window.reset();
        env.reset();
    }

    template <typename W = QWidget>
    W *control(const char *name) const
    {
        auto *widget = window->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QAction *act(const char *name) const { return window->action(QString::fromLatin1(name)); }
    QString preview() const { return control<QPlainTextEdit>("meCommandLine")->toPlainText(); }
    QWidget *currentPage() const { return window->pages()->currentWidget(); }
    bool tabShown(const char *page) const
    {
        return window->pages()->isTabVisible(window->pages()->indexOf(control(page)));
    }

    // A file of the given name in the temporary folder, added to the list.
    QString addFile(const QString &name)
    {
        const QString path = env->filePath(name);
        writeFile(path, "x");
        window->addFiles({path});
        return path;
    }

    std::unique_ptr<TempEnvironment> env;
    std::unique_ptr<TFormMain> window;
};

} // namespace sonwick::test
