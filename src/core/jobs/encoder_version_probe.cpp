/*
 * Finds an encoder's version by running it with --version once per resolved file and modification
 * time, and caches the answer in m_versions. version() calls ask() on a cache miss and returns at
 * once. ask() stores an unknown entry; whichever comes first of the process finishing, failing to
 * start or timing out records the answer and emits versionKnown. versionNow() runs a local event
 * loop until that signal names the same path or its own timeout passes.
 */
#include "jobs/encoder_version_probe.h"

#include "jobs/console_runner.h"
#include "platform/parent_death.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <unistd.h>

namespace sonwick {

using namespace Qt::StringLiterals;

QString LameVersionFromOutput(const QString &output)
{
    // Only the trimmed first line is matched: it must begin with LAME, and the capture is the
    // first dotted number after the word version, with at least one dot, so 3.100 matches and a
    // bare 3 does not.
    static const QRegularExpression pattern(u"^LAME\\b.*?\\bversion\\s+([0-9]+(\\.[0-9]+)+)"_s);
    const QRegularExpressionMatch match = pattern.match(output.section(QLatin1Char('\n'), 0, 0).trimmed());
    return match.hasMatch() ? match.captured(1) : QString();
}

EncoderVersionProbe::EncoderVersionProbe(QObject *parent) : QObject(parent) {}

EncoderVersionProbe::~EncoderVersionProbe()
{
    // An encoder still answering is ended with the probe.
    for (QProcess *process : findChildren<QProcess *>()) {
        // Disconnecting first keeps the killed process from calling back into a probe that is
        // being destroyed.
        process->disconnect(this);
        process->kill();
        process->waitForFinished(1000);
    }
}

QString EncoderVersionProbe::keyOf(const QString &encoderPath)
{
    QString found;
    try {
        found = ResolveProgram(encoderPath);
    } catch (const ConsoleRunnerError &) {
        return {};
    }
    const QFileInfo info(found);
    return info.canonicalFilePath() + u"|"_s + QString::number(info.lastModified().toMSecsSinceEpoch());
}

QString EncoderVersionProbe::version(const QString &encoderPath, bool *known)
{
    const QString key = keyOf(encoderPath);
    // An encoder that cannot be resolved is reported as known with an empty version, and nothing
    // is cached for it.
    if (key.isEmpty()) {
        // Nothing to ask: an encoder that cannot be found has no version.
        if (known)
            *known = true;
        return {};
    }
    const auto it = m_versions.constFind(key);
    if (it == m_versions.constEnd())
        ask(encoderPath, key);
    // On a miss ask() has just inserted an entry, so this reads it, unknown unless the answer
    // already came.
    const Entry entry = m_versions.value(key);
    if (known)
        *known = entry.known;
    return entry.version;
}

QString EncoderVersionProbe::versionNow(const QString &encoderPath)
{
    bool known = false;
    QString answer = version(encoderPath, &known);
    if (known)
        return answer;
    QEventLoop loop;
    // Half a second beyond the probe's own timeout, so the probe's timer normally fires first and
    // ends the loop through versionKnown.
    QTimer::singleShot(TimeoutMs + 500, &loop, &QEventLoop::quit);
    connect(this, &EncoderVersionProbe::versionKnown, &loop, [&](const QString &path, const QString &v) {
        if (path == encoderPath) {
            answer = v;
            loop.quit();
        }
    });
    loop.exec();
    return answer;
}

void EncoderVersionProbe::ask(const QString &encoderPath, const QString &key)
{
    m_versions.insert(key, Entry{});
    auto *process = new QProcess(this);
    auto *timer = new QTimer(process);
    timer->setSingleShot(true);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    // An encoder that never answers must not outlive a program killed meanwhile.
    const pid_t parent = ::getpid();
    process->setChildProcessModifier([parent] { EndWithParent(parent); });
    auto done = [this, process, encoderPath, key](const QString &version) {
        // Only the first of finish, start failure and timeout records an answer; the guard turns
        // any later one, such as finished after the timer's kill, into a no-op.
        if (m_versions.value(key).known)
            return;
        m_versions.insert(key, Entry{true, version});
        process->disconnect(this);
        process->deleteLater();
        emit versionKnown(encoderPath, version);
    };
    connect(process, &QProcess::finished, this,
            [process, done] { done(LameVersionFromOutput(QString::fromLocal8Bit(process->readAll()))); });
    connect(process, &QProcess::errorOccurred, this, [done](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            done(QString());
    });
    connect(timer, &QTimer::timeout, this, [process, done] {
        process->kill();
        done(QString());
    });
    timer->start(TimeoutMs);
    // The program run is the canonical path taken back out of the key, the part before the "|".
    process->start(key.section(QLatin1Char('|'), 0, 0), {u"--version"_s});
}

} // namespace sonwick
