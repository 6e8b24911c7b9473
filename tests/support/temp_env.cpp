/*
 * Moves HOME and the XDG folders to subfolders of one temporary folder for the life of a
 * TempEnvironment, then puts the old values back when it is destroyed. It also holds two small
 * file helpers for tests.
 */
#include "temp_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sonwick::test {

namespace {
const char *const kVariables[] = {"HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR",
                                  "XDG_CACHE_HOME", "XDG_STATE_HOME"};
}

TempEnvironment::TempEnvironment()
{
    // Each variable gets its own lower-cased subfolder with owner-only rights, for example
    // XDG_RUNTIME_DIR becomes <tmp>/xdg_runtime_dir.
    for (const char *name : kVariables) {
        // The old value is stored before it is overwritten; a null QByteArray records that the
        // variable was unset.
        m_saved.append({name, qgetenv(name)});
        const QString folder = m_dir.filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(name, QFile::encodeName(folder));
    }
}

TempEnvironment::~TempEnvironment()
{
    for (const auto &[name, value] : m_saved) {
        // A variable that was unset before is removed again, not set to an empty text.
        if (value.isNull())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    }
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives empty bytes, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace sonwick::test
