/*
 * Tests the file list view's state column: where it sits among the columns, whether it is wide
 * enough for every run-state text in the built-in and German strings, and the tool tip on a failed
 * row. The fixture fills a model with four files, shows a view over it and closes any language
 * file before and after each test, so each test starts from the built-in texts. textWidth measures
 * a state text in the bold font used for rows that are being decoded.
 */
#include "main_window_fixture.h"

#include "localization/lang.h"
#include "ui/pages/file_list_view.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

namespace sonwick::test {

namespace {

class FileListStateView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Another test may have left a language file open; without this the widths would be
        // measured in that language.
        CloseLangFile();
        for (const char *name : {"Track 01.wav", "Live.mp3", "Track 02.wav", "Broken.wav"}) {
            const QString path = env.filePath(QString::fromUtf8(name));
            writeFile(path, "RIFF");
            // Rows follow this order, so row 3 is Broken.wav, the row that the tool tip test marks
            // as failed.
            files.AddToList(path);
        }
        view.resize(760, 200);
        view.show();
    }
    void TearDown() override { CloseLangFile(); }

    // Measured in bold, as rows to decode are drawn.
    int textWidth(RowRunState state, bool decoding) const
    {
        QFont bold = view.font();
        bold.setBold(true);
        return QFontMetrics(bold).horizontalAdvance(FileListModel::RunStateText(state, decoding));
    }

    // Members are built in declaration order, so the application exists before the view, and the
    // model exists before the view that is given its address.
    TApplication &app = testApplication();
    TempEnvironment env;
    FileListModel files;
    TFileListView view{&files};
};

} // namespace

TEST_F(FileListStateView, StateColumnSitsBetweenFileAndDirectory)
{
    QHeaderView *header = view.horizontalHeader();
    EXPECT_FALSE(view.isColumnHidden(FileListModel::StateColumn));
    EXPECT_TRUE(view.isColumnHidden(FileListModel::ResultColumn));
    EXPECT_EQ(header->visualIndex(FileListModel::StateColumn),
              header->visualIndex(FileListModel::FileColumn) + 1);
    EXPECT_EQ(header->visualIndex(FileListModel::DirectoryColumn),
              header->visualIndex(FileListModel::StateColumn) + 1);
    // The folder still takes the rest of the width.
    EXPECT_GT(view.columnWidth(FileListModel::DirectoryColumn), view.columnWidth(FileListModel::StateColumn));
}

TEST_F(FileListStateView, StateColumnFitsEveryTextInTheCurrentLanguage)
{
    const QString german = QStringLiteral(SONWICK_SOURCE_DIR "/data/lang/German.ini");
    for (const bool switchToGerman : {false, true}) {
        if (switchToGerman) {
            OpenLangFile(german);
            files.LoadStrings(); // as the main window does after a language change
        }
        // Read after LoadStrings, so the second pass checks that the column widened for the German
        // texts.
        const int width = view.columnWidth(FileListModel::StateColumn);
        for (const RowRunState state : {RowRunState::Waiting, RowRunState::Encoding, RowRunState::Done,
                                        RowRunState::Failed, RowRunState::Skipped}) {
            // A strict less-than leaves at least one pixel of margin beside the widest text.
            EXPECT_LT(textWidth(state, false), width) << int(state) << " german " << switchToGerman;
            EXPECT_LT(textWidth(state, true), width) << int(state) << " german " << switchToGerman;
        }
    }
    // Proves the German file was really loaded; otherwise the second pass would only repeat the
    // English check.
    EXPECT_EQ(FileListModel::RunStateText(RowRunState::Encoding, true), QStringLiteral("Wird dekodiert"));
}

TEST_F(FileListStateView, HoveringAFailedRowsStateShowsWhy)
{
    const QString why = QStringLiteral("Error!\nReturned value : 1\nInput file : Broken.wav");
    // Row 0 ends without a reason, so its state cell must stay without a tool tip.
    files.setRunState(0, RowRunState::Done);
    files.setRunState(3, RowRunState::Failed, why);
    const auto toolTipAt = [this](int row, int column) {
        const QPoint at = view.visualRect(files.index(row, column)).center();
        // The cell centre is in viewport coordinates, and the event also needs the matching global
        // position.
        QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
        QApplication::sendEvent(view.viewport(), &help);
        // A cell without a tool tip leaves the event ignored.
        return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(toolTipAt(3, FileListModel::StateColumn), why);
    EXPECT_EQ(toolTipAt(0, FileListModel::StateColumn), QString());
    EXPECT_EQ(toolTipAt(3, FileListModel::FileColumn), QString());
    // Hides the tip so it cannot show up in a later test's QToolTip::isVisible check.
    QToolTip::hideText();
}

} // namespace sonwick::test
