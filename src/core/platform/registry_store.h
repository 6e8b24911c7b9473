#pragma once

#include "platform/profile_file.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace sonwick {

// The few registry keys the program keeps (App Paths, the per-user key with
// RunCounter and ExePath), stored in an INI-style file because Linux has no
// registry. Each key is one section named "<root>\<key path>"; key and value
// names match without regard to case, as in the registry. A value is a string
// or a 32-bit integer; the type is kept with the value, so reading a string as
// an integer fails just as it does with the registry.
//
// The store is read when constructed and changed in memory; save() replaces
// the file in one atomic step. Several processes may start at once, so
// read-change-write cycles go through edit(), which holds a lock file.
class RegistryStore
{
public:
    enum class Root { LocalMachine, CurrentUser, ClassesRoot };

    // The name of a key's unnamed default value.
    static QString defaultValueName() { return {}; }

    // Where the program keeps its store: the path given to setDefaultPath(),
    // else registry.ini in the user's configuration folder for this program.
    static QString defaultPath();
    // Decided with the program's folder layout at start: a portable program
    // keeps its store in its own folder.
    static void setDefaultPath(const QString &path);

    // Reads the store at defaultPath().
    RegistryStore();
    // Reads the store at the given path; a missing file is an empty store.
    explicit RegistryStore(const QString &path);

    QString path() const { return m_file.path(); }

    // Whether the key, or any key below it, exists.
    bool keyExists(Root root, const QString &key) const;
    // Creates the key (and so, implicitly, every key above it).
    void createKey(Root root, const QString &key);
    // Deletes the key together with every key below it; false when it did not exist.
    bool deleteKey(Root root, const QString &key);
    // The names of the values of one key, as first written.
    QStringList valueNames(Root root, const QString &key) const;

    bool valueExists(Root root, const QString &key, const QString &name) const;
    // The value when it exists and holds a string.
    std::optional<QString> readString(Root root, const QString &key, const QString &name) const;
    // The value when it exists and holds an integer.
    std::optional<qint32> readInteger(Root root, const QString &key, const QString &name) const;

    // Writing creates the key when it is missing and replaces a value of either type.
    void writeString(Root root, const QString &key, const QString &name, const QString &value);
    void writeInteger(Root root, const QString &key, const QString &name, qint32 value);
    // False when the value did not exist.
    bool deleteValue(Root root, const QString &key, const QString &name);

    // Writes the store atomically, creating its folder; on failure the file
    // stays as it was and errorString() says why.
    bool save();
    QString errorString() const { return m_error; }

    // Loads the store at path under a lock file, lets change() alter it, and
    // saves it, so that concurrent starts do not lose each other's updates;
    // a store that exists and that change() left as it was is not saved.
    // Returns false (with the reason in *error) when the lock or the save fails.
    static bool edit(const QString &path, const std::function<void(RegistryStore &)> &change,
                     QString *error = nullptr);

    // "HKEY_CURRENT_USER" and so on.
    static QString rootName(Root root);

private:
    static QString sectionName(Root root, const QString &key);
    static QString storedName(const QString &valueName);
    std::optional<QString> storedValue(Root root, const QString &key, const QString &name) const;

    ProfileFile m_file;
    QString m_error;
};

} // namespace sonwick
