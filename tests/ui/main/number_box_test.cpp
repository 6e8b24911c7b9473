#include "main_window_fixture.h"

#include "settings/number_boxes.h"

namespace sonwick::test {

// Every box that holds a number for a switch shows when LAME would not take
// its text, and stops showing it once the text is a number again.
TEST_F(MainWindowTest, EveryNumberBoxShowsATextThatIsNotUsed)
{
    window->actSetExpertModeExecute();
    int boxes = 0;
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        const QString name = box->objectName();
        const auto range = NumberBoxRange(name);
        if (!range)
            continue;
        ++boxes;
        box->setText(QStringLiteral("abc"));
        EXPECT_TRUE(box->property("textUnused").toBool()) << name.toStdString();
        EXPECT_FALSE(box->toolTip().isEmpty()) << name.toStdString();
        box->setText(QString::number(qBound(range->minimum, 1.0, range->maximum)));
        EXPECT_FALSE(box->property("textUnused").toBool()) << name.toStdString();
    }
    EXPECT_GT(boxes, 10);
}

} // namespace sonwick::test
