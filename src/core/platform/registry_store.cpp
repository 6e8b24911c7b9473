/*
 * Maps registry-style keys and typed values onto a ProfileFile. Each key path becomes one section
 * named after its root plus the normalized path, and each value becomes an entry whose text starts
 * with a type prefix ("sz:" or "dword:"). Writes add the prefix and reads check it, so a value of
 * one type never reads as the other; the unnamed default value is kept under "@". Key-level
 * queries and deletes scan every section name, because subkeys are separate sections. edit() runs
 * load, change and save under a lock file, and save() creates the folder first.
 */
#include "platform/registry_store.h"

#include "platform/abandoned_lock.h"
#include "platform/ini_escapes.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace sonwick {

namespace {

// String values carry this prefix and are stored escaped; readString unescapes only text that has
// the prefix.
const QString kStringPrefix = QStringLiteral("sz:");
// Integer values carry this prefix and then the decimal number; readInteger refuses anything
// without it.
const QString kIntegerPrefix = QStringLiteral("dword:");
// The unnamed default value; the registry editor shows it the same way.
const QString kDefaultValueKey = QStringLiteral("@");

// Drops empty parts, so leading, trailing or doubled backslashes name the same key:
// "\Software\\Foo\" becomes "Software\Foo". Case is kept here; callers compare without regard to
// case.
QString normalizedKey(const QString &key)
{
    const QStringList parts = key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('\\'));
}

} // namespace

namespace {

// Holds the path given to setDefaultPath; while it stays empty, defaultPath() falls back to the
// configuration folder.
QString &chosenDefaultPath()
{
    static QString path;
    return path;
}

} // namespace

QString RegistryStore::defaultPath()
{
    if (!chosenDefaultPath().isEmpty())
        return chosenDefaultPath();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("registry.ini"));
}

void RegistryStore::setDefaultPath(const QString &path)
{
    chosenDefaultPath() = path;
}

RegistryStore::RegistryStore() : RegistryStore(defaultPath()) {}

RegistryStore::RegistryStore(const QString &path) : m_file(path) {}

QString RegistryStore::rootName(Root root)
{
    switch (root) {
    case Root::LocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case Root::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER");
    case Root::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    }
    return {};
}

// For example, CurrentUser with "Software\Foo" gives "HKEY_CURRENT_USER\Software\Foo"; an empty
// key, or one made only of backslashes, gives the root name alone.
QString RegistryStore::sectionName(Root root, const QString &key)
{
    const QString path = normalizedKey(key);
    return path.isEmpty() ? rootName(root) : rootName(root) + QLatin1Char('\\') + path;
}

// The empty name becomes "@" on disk; valueNames turns "@" back into the empty name.
QString RegistryStore::storedName(const QString &valueName)
{
    return valueName.isEmpty() ? kDefaultValueKey : valueName;
}

bool RegistryStore::keyExists(Root root, const QString &key) const
{
    // The trailing backslash in "below" keeps key "Foo" from matching a sibling such as "Foobar",
    // while "Foo\Bar" still counts as below it.
    const QString section = sectionName(root, key);
    const QString below = section + QLatin1Char('\\');
    const QStringList sections = m_file.sectionNames();
    for (const QString &name : sections) {
        // Header names from the file are normalized before comparing, so a hand-written header
        // with stray backslashes still matches.
        const QString candidate = normalizedKey(name);
        if (candidate.compare(section, Qt::CaseInsensitive) == 0 ||
            candidate.startsWith(below, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void RegistryStore::createKey(Root root, const QString &key)
{
    const QString section = sectionName(root, key);
    // An existing section is left as it is, entries included.
    if (m_file.hasSection(section))
        return;
    // The INI layer creates a section only along with an entry.
    const QString placeholder = QStringLiteral("__sonwick_new_key__");
    m_file.writeString(section, placeholder, {});
    m_file.removeKey(section, placeholder);
}

bool RegistryStore::deleteKey(Root root, const QString &key)
{
    const QString section = sectionName(root, key);
    const QString below = section + QLatin1Char('\\');
    bool found = false;
    // The list is taken before anything is removed. Each raw header name is passed to
    // removeSection unchanged, so that exact header is what gets removed.
    const QStringList sections = m_file.sectionNames();
    for (const QString &name : sections) {
        const QString candidate = normalizedKey(name);
        if (candidate.compare(section, Qt::CaseInsensitive) == 0 ||
            candidate.startsWith(below, Qt::CaseInsensitive)) {
            // A hand-edited file may hold the same section twice.
            while (m_file.hasSection(name))
                m_file.removeSection(name);
            // Stays true even when a repeated name in the list finds its section already gone.
            found = true;
        }
    }
    return found;
}

QStringList RegistryStore::valueNames(Root root, const QString &key) const
{
    // A key's values are the entries of its own section only; subkey sections are not included.
    QStringList names = m_file.keyNames(sectionName(root, key));
    for (QString &name : names) {
        if (name == kDefaultValueKey)
            name.clear();
    }
    return names;
}

std::optional<QString> RegistryStore::storedValue(Root root, const QString &key, const QString &name) const
{
    return m_file.value(sectionName(root, key), storedName(name));
}

bool RegistryStore::valueExists(Root root, const QString &key, const QString &name) const
{
    return storedValue(root, key, name).has_value();
}

std::optional<QString> RegistryStore::readString(Root root, const QString &key, const QString &name) const
{
    const auto stored = storedValue(root, key, name);
    // An integer value is refused here, just as reading a DWORD as a string fails in the registry.
    if (!stored || stored->startsWith(kIntegerPrefix))
        return std::nullopt;
    // A value typed in by hand without a type is a string.
    if (stored->startsWith(kStringPrefix))
        return UnescapedIniValue(stored->mid(kStringPrefix.size()));
    return *stored;
}

std::optional<qint32> RegistryStore::readInteger(Root root, const QString &key, const QString &name) const
{
    const auto stored = storedValue(root, key, name);
    if (!stored || !stored->startsWith(kIntegerPrefix))
        return std::nullopt;
    bool ok = false;
    // For example, "dword:-5" reads as -5. Text such as "dword:abc", or a number outside qint32,
    // gives nullopt.
    const qint32 value = stored->mid(kIntegerPrefix.size()).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

void RegistryStore::writeString(Root root, const QString &key, const QString &name, const QString &value)
{
    // ProfileFile's result is not checked here; a refused name shows up when save() fails.
    m_file.writeString(sectionName(root, key), storedName(name),
                       kStringPrefix + EscapedIniValue(value, EscapeRules::ProgramFiles));
}

void RegistryStore::writeInteger(Root root, const QString &key, const QString &name, qint32 value)
{
    // For example, 42 is stored as "dword:42" and -1 as "dword:-1".
    m_file.writeString(sectionName(root, key), storedName(name), kIntegerPrefix + QString::number(value));
}

bool RegistryStore::deleteValue(Root root, const QString &key, const QString &name)
{
    const QString section = sectionName(root, key);
    // Checked first so that the result tells whether anything was removed.
    if (!m_file.hasKey(section, storedName(name)))
        return false;
    m_file.removeKey(section, storedName(name));
    return true;
}

bool RegistryStore::save()
{
    // Cleared so that an earlier failure does not linger after a successful save.
    m_error.clear();
    const QString folder = QFileInfo(path()).absolutePath();
    if (!QDir().mkpath(folder)) {
        m_error = QStringLiteral("Unable to create directory %1").arg(folder);
        return false;
    }
    if (!m_file.save()) {
        m_error = m_file.errorString();
        return false;
    }
    return true;
}

bool RegistryStore::edit(const QString &path, const std::function<void(RegistryStore &)> &change,
                         QString *error)
{
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder);
    QLockFile lock(path + QStringLiteral(".lock"));
    // Another start editing the store holds the lock for a moment; a lock
    // file that no live process holds is taken over at once.
    lock.setStaleLockTime(10000);
    if (LockTakingOverAbandoned(lock, 10000) != LockOutcome::Locked) {
        if (error)
            *error = QStringLiteral("Unable to lock %1").arg(path);
        return false;
    }
    // The file is read only once the lock is held, so updates saved by another start are seen and
    // kept.
    RegistryStore store(path);
    // This text snapshot is what the store is compared against after change().
    const QString before = store.m_file.toText();
    change(store);
    // Every start writes the same entries: a store they leave as it was is
    // not written again (each save flushes it to the disk).
    if (store.m_file.existed() && store.m_file.toText() == before)
        return true;
    // Also reached when the file did not exist, so even an unchanged new store is written to disk.
    // The lock is released when QLockFile goes out of scope.
    if (!store.save()) {
        if (error)
            *error = store.errorString();
        return false;
    }
    return true;
}

} // namespace sonwick
