#pragma once

#include <QString>

#include <stdexcept>

namespace sonwick {

// An error whose message is shown to the user as it stands; what() holds it
// as UTF-8. Each kind of failure derives its own type from it.
class MessageError : public std::runtime_error
{
public:
    explicit MessageError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// A file could not be read ("Cannot open file "x". No such file or directory").
class FileOpenError : public MessageError
{
public:
    using MessageError::MessageError;
};

// A file could not be written.
class FileCreateError : public MessageError
{
public:
    using MessageError::MessageError;
};

} // namespace sonwick
