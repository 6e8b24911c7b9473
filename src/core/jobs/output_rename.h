#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace sonwick {

// Replaces one name by another in a program's output as it arrives, so that
// the encoder, which writes a hidden file, is seen naming the file the user
// asked for. Works on the raw bytes, before they are cut into lines and
// decoded: the name is matched exactly as it was passed, whatever its
// encoding, and also when a read ends in the middle of it. Bytes that may
// begin the name are held back until the next read (or finish()) tells.
class OutputRename
{
public:
    OutputRename() = default;
    // An empty `from` replaces nothing.
    OutputRename(QByteArray from, QByteArray to);

    // The output that can be passed on now.
    QByteArray feed(QByteArrayView bytes);
    // The end of the output: whatever was held back.
    QByteArray finish();

private:
    QByteArray m_from;
    QByteArray m_to;
    QByteArray m_held; // the end of the last read, where the name may begin
};

} // namespace sonwick
