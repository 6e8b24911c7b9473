#pragma once

#include "support/temp_env.h"
#include "support/wait.h"
#include "support/wav.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

namespace sonwick::test {

// A program folder of its own for each test: a copy of the built program,
// so its settings file, presets and logs never touch the build folder.
class ProgramFolder
{
public:
    explicit ProgramFolder(const TempEnvironment &env);

    QString executable() const { return m_executable; }
    QString folder() const { return m_folder; }
    QString settingsFile() const { return m_folder + QStringLiteral("/sonwick.ini"); }
    QString presetsFolder() const { return m_folder + QStringLiteral("/presets"); }
    // The registry store a portable program keeps in its folder.
    QString registryFile() const { return m_folder + QStringLiteral("/registry.ini"); }
    // Writes the program settings file's MAIN section.
    void writeSettings(const QByteArray &mainSection) const;

private:
    QString m_executable;
    QString m_folder;
};

struct RunResult
{
    int exitCode = -1;
    bool crashed = false;
    QString errorOutput;
};

// The environment of a started program: the test's own (with its temporary
// HOME and XDG folders), without any display unless a platform is given.
QProcessEnvironment programEnvironment(const QString &qpaPlatform = {});

// The offscreen platform with windows that have no frame. With a frame, the
// platform moves a window at the screen's edge to keep its frame visible, some
// time after it is shown: its position then depends on when it is looked at.
// The configuration is written into folder.
QString offscreenWithoutFrames(const QString &folder);

// Runs the program to its end (standard input is not a terminal).
RunResult runProgram(const QString &executable, const QStringList &args, const QString &workingFolder,
                     const QProcessEnvironment &environment = programEnvironment(), int timeoutMs = 120000);

// The registry store of an installed program: in the temporary HOME's configuration folder.
QString installedRegistryFile();

// The per-user RunCounter in the registry store.
std::optional<int> readRunCounter(const QString &store = installedRegistryFile());

// An X display that no server answers: a number with no X socket, no X
// lock file and no listener on its TCP port, reserved for the life of the
// object through the X servers' own lock file so that none starts on it.
class UnusedDisplay
{
public:
    UnusedDisplay();
    ~UnusedDisplay();
    UnusedDisplay(const UnusedDisplay &) = delete;
    UnusedDisplay &operator=(const UnusedDisplay &) = delete;

    // The value for DISPLAY, such as ":1234".
    QString name() const { return QStringLiteral(":%1").arg(m_number); }

private:
    int m_number = -1;
    QString m_lockFile;
};

} // namespace sonwick::test
