// ".lst" files of any content give lines without line breaks and within the
// length limit.

#include "fuzz_support.h"

#include "filelist/file_list_model.h"

using namespace sonwick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeScratchFile(QStringLiteral("files.lst"), fuzz::bytesOf(data, size));
    QStringList lines;
    try {
        lines = FileListModel::ReadFileList(path);
    } catch (const FileListRefusedError &) {
        return 0; // too large
    }
    for (const QString &line : lines) {
        if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')) ||
            line.size() > FileListModel::MaxFileListLineLength)
            fuzz::propertyFailed("a list line is short and holds no line break", {}, line);
    }
    return 0;
}
