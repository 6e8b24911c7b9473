// The command line: any parameters (NUL-separated in the input) parse, and a
// batch run takes its two files from the parameters as given.

#include "fuzz_support.h"

#include "frame/command_line.h"

using namespace sonwick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList params = fuzz::textPieces(fuzz::bytesOf(data, size));
    const QString folder = fuzz::scratchFolder().path();
    const ParsedCommandLine parsed = ParseParams(
        params, folder, [](const QString &) {}, folder);
    const TCmdLineRec &rec = parsed.cmdLine;

    if (rec.bBatchMode != IsBatchCommandLine(params))
        fuzz::propertyFailed("batch mode follows -b", {}, params.join(QLatin1Char(' ')));
    if (rec.bBatchMode && !rec.FileIn.isEmpty() && !params.contains(rec.FileIn))
        fuzz::propertyFailed("the batch input is one of the parameters", params.join(QLatin1Char(' ')),
                             rec.FileIn);
    if (rec.bFileOut && !params.contains(rec.FileOut))
        fuzz::propertyFailed("the batch output is one of the parameters", params.join(QLatin1Char(' ')),
                             rec.FileOut);
    return 0;
}
