#pragma once

#include "platform/checked_save.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace sonwick {

// One freedesktop desktop entry file (a launcher or an "Open with" entry),
// built key by key in the [Desktop Entry] group. Every value is escaped as a
// desktop file needs it, so that no path or caption can break the file or
// change the command it starts.
class DesktopEntry
{
public:
    // Sets a string value; a key set twice keeps its first place.
    void setString(const QString &key, const QString &value);
    void setBool(const QString &key, bool value);
    // A list value: items joined by ";" and ended by ";".
    void setList(const QString &key, const QStringList &items);
    // Exec: the program followed by the arguments, each quoted where needed.
    // Field codes such as "%f" are given in fieldCodes and are never quoted.
    void setExec(const QString &program, const QStringList &fieldCodes = {});

    QString value(const QString &key) const;
    QString toText() const;

    // Writes the file in one checked, atomic step, creating its folder. With
    // executable set the file gets execute permission, which desktops ask of
    // launchers placed on the desktop. A failure leaves any old file as it was.
    SaveResult save(const QString &path, bool executable = false) const;

    // The value as a desktop file stores a string: backslash, line breaks,
    // tabs and blanks at either end escaped.
    static QString escapeValue(const QString &text);
    // One Exec argument: quoted and escaped when it holds a blank or any
    // character a command line would read specially, "%" doubled.
    // The result is still to be escaped as a string value.
    static QString quoteExecArgument(const QString &argument);

private:
    QList<QPair<QString, QString>> m_entries; // key, value as stored
};

} // namespace sonwick
