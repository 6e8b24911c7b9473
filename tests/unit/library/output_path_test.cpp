/*
 * Checks BuildOutputPath, which puts together an output folder, the input's folders below its root
 * and the name an OutputNamePattern resolves. The folders below the root are kept only with
 * keepFolderStructure set and the input really under the root. Without an output folder the result
 * lands beside the input. Source folder names are made safe, and a pattern's own folders go below
 * the rebuilt tree.
 */
#include "library/output_path.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace sonwick;
using namespace Qt::StringLiterals;

namespace {

const NameFallbacks fallbacks{u"Unknown Artist"_s, u"Unknown Album"_s, u"Unknown Genre"_s, u"Unknown Year"_s,
                              u"Unknown"_s};

struct PathCase
{
    const char *what;
    OutputPathRequest request;
    QString pattern;
    QString expected;
};

OutputPathRequest request(const QString &input, const QString &root, const QString &output, bool tree)
{
    OutputPathRequest result;
    result.inputPath = input;
    result.root = root;
    result.outputFolder = output;
    result.keepFolderStructure = tree;
    return result;
}

TEST(OutputPath, RebuildsTheTreeBelowTheRootInsideTheOutputFolder)
{
    // The tags matter only to the last two cases, where the pattern reads artist and title. Their
    // slash and question mark become underscores.
    NameTags tags;
    tags.artist = u"AC/DC"_s;
    tags.title = u"What?"_s;
    // The root must end at a folder boundary, so /music2 does not lie under /music. A source
    // folder of only dots turns into _ so its level stays, and Vol. 1. loses its trailing dot. An
    // empty pattern keeps the input's base name with the new extension.
    const PathCase cases[] = {
        {"the tree below the root",
         request(u"/music/Rock/Album/01.flac"_s, u"/music"_s, u"/phone"_s, true),
         {},
         u"/phone/Rock/Album/01.mp3"_s},
        {"a root named with a trailing slash",
         request(u"/music/Rock/01.flac"_s, u"/music/"_s, u"/phone/"_s, true),
         {},
         u"/phone/Rock/01.mp3"_s},
        {"a file in the root itself",
         request(u"/music/01.flac"_s, u"/music"_s, u"/phone"_s, true),
         {},
         u"/phone/01.mp3"_s},
        {"without the option the tree is flat",
         request(u"/music/Rock/01.flac"_s, u"/music"_s, u"/phone"_s, false),
         {},
         u"/phone/01.mp3"_s},
        {"a file added by itself has no tree",
         request(u"/music/Rock/01.flac"_s, {}, u"/phone"_s, true),
         {},
         u"/phone/01.mp3"_s},
        {"an input outside its root has no tree",
         request(u"/other/Rock/01.flac"_s, u"/music"_s, u"/phone"_s, true),
         {},
         u"/phone/01.mp3"_s},
        {"a root that only starts the same",
         request(u"/music2/Rock/01.flac"_s, u"/music"_s, u"/phone"_s, true),
         {},
         u"/phone/01.mp3"_s},
        {"no output folder: beside the input",
         request(u"/music/Rock/01.flac"_s, u"/music"_s, {}, true),
         {},
         u"/music/Rock/01.mp3"_s},
        {"source folders are made safe as well",
         request(u"/music/What?/a:b/Vol. 1./01.flac"_s, u"/music"_s, u"/phone"_s, true),
         {},
         u"/phone/What_/a_b/Vol. 1/01.mp3"_s},
        {"a source folder of only dots keeps its level",
         request(u"/music/.../x/01.flac"_s, u"/music"_s, u"/phone"_s, true),
         {},
         u"/phone/_/x/01.mp3"_s},
        {"tree and pattern together", request(u"/music/Rock/01.flac"_s, u"/music"_s, u"/phone"_s, true),
         u"%artist%/%title%"_s, u"/phone/Rock/AC_DC/What_.mp3"_s},
        {"a pattern beside the input", request(u"/music/Rock/01.flac"_s, {}, {}, false),
         u"%artist% - %title%"_s, u"/music/Rock/AC_DC - What_.mp3"_s},
    };
    for (const PathCase &item : cases) {
        // The empty QString of the first ten cases parses as well. No error pointer is passed
        // because every pattern here is expected to pass.
        const std::optional<OutputNamePattern> pattern = OutputNamePattern::parse(item.pattern);
        ASSERT_TRUE(pattern) << item.what;
        EXPECT_EQ(BuildOutputPath(item.request, *pattern, tags, fallbacks), item.expected) << item.what;
    }
}

} // namespace
