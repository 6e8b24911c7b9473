/*
 * Tests THelpOpener, which maps a help context to a page under html next to the help file and
 * passes that page's URL to a URL opener. When the page is missing or no opener succeeds, it
 * reports the page's path through the message callback, in the language currently loaded. The
 * fixture writes only the Tag page and gathers every message in told.
 */
#include "main_window_fixture.h"

#include "localization/lang.h"
#include "shell/help_lookup.h"
#include "ui/support/help_opener.h"

#include <QDir>
#include <QUrl>

namespace sonwick::test {

namespace {

using namespace Qt::StringLiterals;

// A help folder with the Tag page's help in it.
class HelpOpenerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testApplication();
        CloseLangFile();
        // The help file itself is never written; only its folder is used to find the pages.
        helpFile = env.filePath(u"help/Swk.chm"_s);
        tagPage = env.filePath(u"help/html/tag.html"_s);
        writeFile(tagPage, "<html></html>");
    }
    void TearDown() override { CloseLangFile(); }

    // With no opener given, the opener's own default is used, which the desktop opener test relies
    // on.
    THelpOpener opener(THelpOpener::UrlOpener open = {})
    {
        return THelpOpener([this](const QString &message) { told.append(message); }, std::move(open));
    }

    TempEnvironment env;
    QString helpFile;
    QString tagPage;
    QStringList told;
};

} // namespace

TEST_F(HelpOpenerTest, ABrowserShowsThePageAndNothingIsSaid)
{
    QUrl opened;
    EXPECT_TRUE(opener([&opened](const QUrl &url) {
                    opened = url;
                    return true;
                }).showHelp(helpFile, HelpContext::Tag));
    EXPECT_EQ(opened, QUrl::fromLocalFile(tagPage));
    EXPECT_TRUE(told.isEmpty());
}

// Without a browser the user learns where the help page is, in the language
// of the window.
TEST_F(HelpOpenerTest, WithoutABrowserTheMessageNamesThePage)
{
    EXPECT_FALSE(opener([](const QUrl &) { return false; }).showHelp(helpFile, HelpContext::Tag));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(tagPage)) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(u"No web browser"_s)) << told[0].toStdString();

    // The language changes between the two calls, so the message must be built from the strings
    // loaded when showHelp runs.
    OpenLangFile(QStringLiteral(SONWICK_SOURCE_DIR "/data/lang/German.ini"));
    opener([](const QUrl &) { return false; }).showHelp(helpFile, HelpContext::Tag);
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[1].contains(u"Webbrowser"_s)) << told[1].toStdString();
    EXPECT_TRUE(told[1].contains(tagPage));
}

// The desktop's own opener, with no program on the PATH that could open a
// page (the offscreen platform has none either).
TEST_F(HelpOpenerTest, TheDesktopOpenerWithNothingToOpenWithTellsTheUser)
{
    const QByteArray path = qgetenv("PATH");
    // Points PATH at a folder that is never created, so no program can be found; PATH is restored
    // before the checks, so a failed check cannot leave it changed.
    qputenv("PATH", QFile::encodeName(env.filePath(u"empty-bin"_s)));
    const bool opened = opener().showHelp(helpFile, HelpContext::Tag);
    qputenv("PATH", path);
    EXPECT_FALSE(opened);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(tagPage)) << told[0].toStdString();
}

TEST_F(HelpOpenerTest, AMissingPageIsNamedAndNotOpened)
{
    bool asked = false;
    // options.html is never written, so the URL opener must not be called; asked records whether
    // it was.
    EXPECT_FALSE(
        opener([&asked](const QUrl &) { return asked = true; }).showHelp(helpFile, HelpContext::Options));
    EXPECT_FALSE(asked);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(env.filePath(u"help/html/options.html"_s))) << told[0].toStdString();
}

} // namespace sonwick::test
