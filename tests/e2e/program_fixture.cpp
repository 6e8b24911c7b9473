#include "program_fixture.h"

#include "platform/registry_store.h"
#include "shell/registry_cleanup.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <cmath>

#include <gtest/gtest.h>

namespace sonwick::test {

ProgramFolder::ProgramFolder(const TempEnvironment &env) : m_folder(env.filePath(QStringLiteral("program")))
{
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
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!qpaPlatform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), qpaPlatform);
    return environment;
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
    process.closeWriteChannel();
    RunResult result;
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

void writeToneWav(const QString &path, int milliseconds)
{
    constexpr int rate = 44100;
    constexpr int channels = 2;
    const int frames = rate * milliseconds / 1000;
    QByteArray samples(frames * channels * 2, '\0');
    for (int i = 0; i < frames; ++i) {
        const auto value = static_cast<qint16>(3000 * std::sin(2 * M_PI * 440.0 * i / rate));
        for (int c = 0; c < channels; ++c)
            qToLittleEndian(value, samples.data() + (i * channels + c) * 2);
    }
    QByteArray header(44, '\0');
    auto put32 = [&header](int offset, quint32 v) { qToLittleEndian(v, header.data() + offset); };
    auto put16 = [&header](int offset, quint16 v) { qToLittleEndian(v, header.data() + offset); };
    header.replace(0, 4, "RIFF");
    put32(4, quint32(36 + samples.size()));
    header.replace(8, 8, "WAVEfmt ");
    put32(16, 16);
    put16(20, 1);
    put16(22, channels);
    put32(24, rate);
    put32(28, rate * channels * 2);
    put16(32, channels * 2);
    put16(34, 16);
    header.replace(36, 4, "data");
    put32(40, quint32(samples.size()));
    writeFile(path, header + samples);
}

std::optional<int> readRunCounter()
{
    const QString store = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                          QStringLiteral("/sonwick/registry.ini");
    return RegistryStore(store).readInteger(RegistryStore::Root::CurrentUser, perUserKeyPath(),
                                            QStringLiteral("RunCounter"));
}

bool waitUntil(const std::function<bool()> &predicate, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!predicate()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace sonwick::test
