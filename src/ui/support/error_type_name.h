#pragma once

#include <QString>

#include <exception>

namespace sonwick {

// The class name of an error as a person reads it ("FileOpenError"), without
// its namespace; what the error log shows as the failing function.
QString errorTypeName(const std::exception &error);

} // namespace sonwick
