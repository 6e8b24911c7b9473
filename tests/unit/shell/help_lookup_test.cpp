/*
 * Tests help lookup in two steps: helpContextForPage maps the page in front, plus its expert
 * sub-page, to a context number, and helpPageForContext maps that number to an HTML file. The
 * tests also check that the shipped help pages exist, that their links stay local, and that they
 * hold the expected statements. resolveHelpFile and resolveHelpUrl find a page beside the
 * configured help file, or return nothing when it is missing.
 */
#include "shell/help_lookup.h"

#include "support/temp_env.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace sonwick {
namespace {

struct PageCase
{
    const char *page;
    const char *lamePage;
    const char *helpPage;
};
// A lamePage entry matters only for tsExpert, where it chooses between the basic and advanced
// help. A blank page entry falls back to index.html.
const PageCase kPages[] = {
    {"tsInOut", "", "inout.html"},
    {"tsSimple", "", "simple.html"},
    {"tsExpert", "tsLameBasic", "expert_basic.html"},
    {"tsExpert", "tsLameAdvanced", "expert_advanced.html"},
    {"tsTag", "", "tag.html"},
    {"tsOptions", "", "options.html"},
    {"tsAbout", "", "index.html"},
    // Help asked for without a page in front, or from another window.
    {"", "", "index.html"},
};

TEST(HelpLookup, EachPageInFrontAsksForItsOwnHelpPage)
{
    for (const PageCase &c : kPages) {
        const int context = helpContextForPage(QLatin1String(c.page), QLatin1String(c.lamePage));
        // Every page, the blank one included, must get a nonzero context, since 0 falls back to
        // index.html below.
        EXPECT_NE(context, 0) << c.page;
        EXPECT_EQ(helpPageForContext(context), QLatin1String(c.helpPage)) << c.page << " " << c.lamePage;
    }
    EXPECT_EQ(helpPageForContext(0), QStringLiteral("index.html"));
    EXPECT_EQ(helpPageForContext(700), QStringLiteral("index.html"));
}

TEST(HelpLookup, EveryPageOfTheTableShipsWithTheProgramAndItsLinksResolve)
{
    const QDir html(QStringLiteral(SONWICK_SOURCE_DIR "/data/help/html"));
    // Captures the quoted value of every href and src attribute.
    const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    for (const PageCase &c : kPages) {
        const QString file = html.filePath(QLatin1String(c.helpPage));
        ASSERT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
        const QString text = QString::fromUtf8(test::readFile(file));
        EXPECT_TRUE(text.contains(QLatin1String("<title>"))) << c.helpPage;
        for (auto match = reference.globalMatch(text); match.hasNext();) {
            const QString target = match.next().captured(1);
            // Help must work offline: everything it refers to ships beside it.
            EXPECT_FALSE(target.contains(QLatin1String(":"))) << c.helpPage << " -> " << target.toStdString();
            // The #fragment is dropped before the file check. A fragment-only link gives an empty
            // local part and is skipped.
            const QString local = target.section(QLatin1Char('#'), 0, 0);
            if (!local.isEmpty()) {
                EXPECT_TRUE(QFileInfo(html.filePath(local)).isFile())
                    << c.helpPage << " -> " << target.toStdString();
            }
        }
    }
}

// The help says what the program does now: what it tells about LAME's
// switches, tags and the priority matches the program's behaviour.
TEST(HelpLookup, PagesDescribeTheProgramAsItBehaves)
{
    const QDir html(QStringLiteral(SONWICK_SOURCE_DIR "/data/help/html"));
    const auto page = [&](const char *name) {
        return QString::fromUtf8(test::readFile(html.filePath(QLatin1String(name))));
    };
    struct Claim
    {
        const char *page;
        const char *text;
        bool present;
    };
    // Each claim says whether the text must or must not appear on that page, so the wording in the
    // help follows behaviour that the program has or does not have.
    const Claim claims[] = {
        {"tag.html", "cannot be stored", false},
        {"tag.html", "UTF-16", true},
        {"tag.html", "ID3v2.4", true},
        {"tag.html", "home page", false},
        {"expert_advanced.html", "<code>--priority 0</code>", false},
        {"expert_advanced.html", "niceness", true},
        {"expert_advanced.html", "not supported by LAME 3.100", true},
        {"expert_advanced.html", "quote left open", true},
        {"expert_advanced.html", "shown in red", true},
        {"expert_basic.html", "No VBR algorithm switch follows", true},
        {"expert_basic.html", "nice -n", true},
        {"index.html", "home pages of Sonwick", false},
    };
    for (const Claim &c : claims)
        EXPECT_EQ(page(c.page).contains(QLatin1String(c.text)), c.present) << c.page << ": " << c.text;
    // No page may contain ".example", checked across every HTML file in the folder, not only the
    // pages in the table.
    for (const QString &name : html.entryList({QStringLiteral("*.html")}))
        EXPECT_FALSE(page(name.toLatin1().constData()).contains(QLatin1String(".example")))
            << name.toStdString();
}

class HelpFileTest : public ::testing::Test
{
protected:
    test::TempEnvironment env;
    QString helpFolder = env.filePath(QStringLiteral("program/help"));
    // The file itself is never created, so only its folder matters.
    QString helpFile = helpFolder + QStringLiteral("/Swk.chm");
};

TEST_F(HelpFileTest, ResolvesThePageBesideTheHelpFilePath)
{
    test::writeFile(helpFolder + QStringLiteral("/html/inout.html"), "<html></html>");
    const QString expected = QFileInfo(helpFolder + QStringLiteral("/html/inout.html")).absoluteFilePath();
    // The help-file setting names a file in the folder, or the folder itself.
    EXPECT_EQ(resolveHelpFile(helpFile, HelpContext::InOut), expected);
    EXPECT_EQ(resolveHelpFile(helpFolder, HelpContext::InOut), expected);
    EXPECT_EQ(resolveHelpUrl(helpFile, HelpContext::InOut), QUrl::fromLocalFile(expected));
}

TEST_F(HelpFileTest, AMissingPageOrFolderGivesNothing)
{
    test::writeFile(helpFolder + QStringLiteral("/html/inout.html"), "<html></html>");
    EXPECT_EQ(resolveHelpFile(helpFile, HelpContext::Tag), QString());
    // A missing page gives an empty path and an invalid URL, never a URL to a file that does not
    // exist.
    EXPECT_FALSE(resolveHelpUrl(helpFile, HelpContext::Tag).isValid());
    EXPECT_EQ(resolveHelpFile(env.filePath(QStringLiteral("nowhere/Swk.chm")), HelpContext::InOut),
              QString());
    // An empty setting gives nothing as well.
    EXPECT_EQ(resolveHelpFile(QString(), HelpContext::InOut), QString());
}

} // namespace
} // namespace sonwick
