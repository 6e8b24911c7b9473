/*
 * Fixtures for end-to-end tests that start the built program as a separate process. ProgramFolder
 * copies the executable into a folder of the temporary environment, so each test's program has its
 * own settings, presets and registry file. programEnvironment strips every display variable so
 * that a child sees only the platform given. runProgram runs the child to its end under a timeout
 * and collects its exit status and standard error. UnusedDisplay finds an X display number in 1000
 * to 1999 with no socket and no listening port, and reserves it with an X lock file that its
 * destructor removes.
 */
#include "program_fixture.h"

#include "platform/registry_store.h"
#include "shell/registry_cleanup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace sonwick::test {

ProgramFolder::ProgramFolder(const TempEnvironment &env) : m_folder(env.filePath(QStringLiteral("program")))
{
    // A failed copy is only recorded as a test failure; the object is still built, and
    // executable() then names a file that does not exist.
    QDir().mkpath(m_folder);
    m_executable = m_folder + QStringLiteral("/sonwick");
    if (!QFile::copy(QStringLiteral(SONWICK_EXECUTABLE), m_executable))
        ADD_FAILURE() << "cannot copy the program";
}

void ProgramFolder::writeSettings(const QByteArray &mainSection) const
{
    writeFile(settingsFile(), "[MAIN]\n" + mainSection);
}

QProcessEnvironment programEnvironment(const QString &qpaPlatform)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // All three are removed so the child cannot reach the test runner's own display; only the
    // platform passed in is put back.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!qpaPlatform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), qpaPlatform);
    return environment;
}

QString offscreenWithoutFrames(const QString &folder)
{
    const QString configuration = folder + QStringLiteral("/offscreen.json");
    // Qt's own defaults, frames aside.
    writeFile(configuration, R"({"windowFrameMargins": false, "synchronousWindowSystemEvents": false,
        "screens": [{"name": "", "x": 0, "y": 0, "width": 800, "height": 800,
                     "logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]})");
    // The configuration path travels as an option of the platform name, so the child needs no
    // other setting to use it.
    return QStringLiteral("offscreen:configfile=") + configuration;
}

RunResult runProgram(const QString &executable, const QStringList &args, const QString &workingFolder,
                     const QProcessEnvironment &environment, int timeoutMs)
{
    QProcess process;
    process.setProgram(executable);
    process.setArguments(args);
    process.setWorkingDirectory(workingFolder);
    process.setProcessEnvironment(environment);
    process.start();
    // Closing standard input at once gives the child end-of-file, so any read from it returns
    // instead of waiting.
    process.closeWriteChannel();
    RunResult result;
    // On timeout the child is killed and reaped so no process outlives the test, and the result
    // keeps exitCode -1 and crashed false.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "the program did not end in time";
        return result;
    }
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    result.errorOutput = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

QString installedRegistryFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/sonwick/registry.ini");
}

std::optional<int> readRunCounter(const QString &store)
{
    return RegistryStore(store).readInteger(RegistryStore::Root::CurrentUser, perUserKeyPath(),
                                            QStringLiteral("RunCounter"));
}

namespace {

// Whether anything listens on the local socket of X display number, either
// in the file system or in the abstract namespace.
bool xSocketInUse(int number)
{
    // For example, number 1234 gives "/tmp/.X11-unix/X1234".
    const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(number);
    if (QFileInfo::exists(QString::fromLatin1(path)))
        return true;
    for (const QByteArray &line : readFile(QStringLiteral("/proc/net/unix")).split('\n')) {
        // The socket path is the last field of a line; an abstract socket shows it with a leading
        // "@".
        if (line.endsWith(' ' + path) || line.endsWith(" @" + path))
            return true;
    }
    return false;
}

// Whether anything listens on the TCP port that X display number would use.
bool xPortInUse(int number)
{
    // Worked: number 1000 gives port 7000, which is 1B58 in hex, so the suffix is ":1B58", the
    // uppercase hex the kernel prints after the address.
    const QByteArray port = ':' + QByteArray::number(6000 + number, 16).toUpper().rightJustified(4, '0');
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        for (const QByteArray &line : readFile(QString::fromLatin1(table)).split('\n')) {
            // simplified() folds the leading and repeated blanks, so splitting on single spaces
            // yields the columns.
            const QList<QByteArray> fields = line.simplified().split(' ');
            // Fields: slot, local address:port, remote address:port, state (0A = listening).
            if (fields.size() > 3 && fields[1].endsWith(port) && fields[3] == "0A")
                return true;
        }
    }
    return false;
}

} // namespace

UnusedDisplay::UnusedDisplay()
{
    // Far above the numbers that desktops and xvfb-run hand out.
    for (int number = 1000; number < 2000; ++number) {
        if (xSocketInUse(number) || xPortInUse(number))
            continue;
        const QString lockFile = QStringLiteral("/tmp/.X%1-lock").arg(number);
        const QByteArray native = QFile::encodeName(lockFile);
        // O_EXCL makes creation fail when any lock file already exists, so only one claimant of a
        // number succeeds; EEXIST moves on to the next number.
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd >= 0) {
            // The format X servers write: the owner's process id in ten columns.
            const QByteArray owner = QByteArray::number(qint64(::getpid())).rightJustified(10, ' ') + '\n';
            const bool written = ::write(fd, owner.constData(), size_t(owner.size())) == owner.size();
            ::close(fd);
            // A short write leaves a lock without a valid owner, so it is deleted and the number
            // is given up.
            if (!written) {
                ::unlink(native.constData());
                continue;
            }
            m_lockFile = lockFile;
        }
        // A server that started between the look and the lock is seen now.
        if (xSocketInUse(number)) {
            if (!m_lockFile.isEmpty())
                QFile::remove(m_lockFile);
            m_lockFile.clear();
            continue;
        }
        // The lock is kept until the destructor, which keeps X servers off this number meanwhile.
        m_number = number;
        return;
    }
    // m_number stays -1 here, so name() then gives ":-1".
    ADD_FAILURE() << "no unused X display number found";
}

UnusedDisplay::~UnusedDisplay()
{
    // m_lockFile is set only when this object created the lock, so a lock owned by anyone else is
    // never deleted.
    if (!m_lockFile.isEmpty())
        QFile::remove(m_lockFile);
}

} // namespace sonwick::test
