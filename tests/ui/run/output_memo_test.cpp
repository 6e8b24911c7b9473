#include "run_windows_fixture.h"

#include "jobs/output_log.h"
#include "ui/run/output_memo.h"

#include <QPlainTextEdit>

#include <memory>

namespace sonwick::test {

using namespace Qt::StringLiterals;

TEST(OutputMemoFeed, ShowsTheEditsAtItsNextRefreshAndKeepsTheLastLinesLikeTheEngine)
{
    testApplication();
    std::unique_ptr<QPlainTextEdit> memo(makeOutputMemo(nullptr));
    auto *feed = new OutputMemoFeed(memo.get());
    OutputLog engineCopy;
    const auto apply = [&](OutputEdit::Kind kind, const QString &line) {
        feed->apply({kind, line});
        engineCopy.apply({kind, line});
    };

    // An empty first line is a line too.
    apply(OutputEdit::Append, QString());
    apply(OutputEdit::Append, u"a"_s);
    apply(OutputEdit::ReplaceLast, u"b"_s);
    apply(OutputEdit::Append, u"c"_s);
    EXPECT_TRUE(memo->toPlainText().isEmpty()); // nothing is drawn line by line
    ASSERT_TRUE(QTest::qWaitFor([&] { return !memo->toPlainText().isEmpty(); }, 5000));
    EXPECT_EQ(memo->toPlainText(), u"\nb\nc"_s);
    apply(OutputEdit::ReplaceLast, u"d"_s);
    EXPECT_EQ(feed->text(), engineCopy.lines().join(u'\n'));

    // A flood, part of it already in the area: both keep the same last lines.
    for (qsizetype i = 0; i < OutputLog::MaxLines / 2; ++i)
        apply(OutputEdit::Append, QString::number(i));
    feed->flush();
    for (qsizetype i = 0; i < OutputLog::MaxLines + 50; ++i)
        apply(i % 3 ? OutputEdit::Append : OutputEdit::ReplaceLast, u"flood %1"_s.arg(i));
    EXPECT_EQ(feed->text(), engineCopy.lines().join(u'\n'));
    EXPECT_EQ(memo->document()->blockCount(), OutputLog::MaxLines);

    apply(OutputEdit::Clear, QString());
    EXPECT_EQ(feed->text(), QString());
    apply(OutputEdit::ReplaceLast, u"x"_s); // nothing to replace: the first line
    EXPECT_EQ(feed->text(), u"x"_s);
}

} // namespace sonwick::test
