#pragma once

#include <QString>

#include <ostream>

// Readable failure messages for Qt strings: GoogleTest finds this through the
// argument's namespace, so it stays in the global one.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
