/*
 * Tests TEditEx's focus colour and Enter-key handling. Focus and key events are sent straight to
 * the widget with QCoreApplication::sendEvent, which runs its handlers at once and needs no event
 * loop. The colour tests set the base colour through the palette and then read backgroundColor()
 * after each event. The Enter test builds a shown, active two-field window, because setFocus and
 * focus moves only take effect there.
 */
#include "ui/controls/edit_ex.h"
#include "widget_test_support.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace sonwick {
namespace {

// The event goes straight to the widget's handler, so it only tests how TEditEx reacts. The
// widget's real focus state does not change.
void sendFocus(QWidget &widget, QEvent::Type type)
{
    QFocusEvent event(type, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&widget, &event);
}

TEST(EditEx, FocusColourIsAppliedAndTheOwnColourRestored)
{
    TEditEx edit;
    QPalette colors = edit.palette();
    colors.setColor(QPalette::Base, QColor(255, 255, 200));
    edit.setPalette(colors);
    edit.setColorOnEnter(QColor(255, 255, 255));

    sendFocus(edit, QEvent::FocusIn);
    EXPECT_EQ(edit.backgroundColor(), QColor(255, 255, 255));
    // A second focus-in (a window switch) must not remember the focus colour.
    sendFocus(edit, QEvent::FocusIn);
    // Focus-out must bring back the palette colour set above, not white from either focus-in.
    sendFocus(edit, QEvent::FocusOut);
    EXPECT_EQ(edit.backgroundColor(), QColor(255, 255, 200));
}

TEST(EditEx, ColourOnEnterDefaultsToTheColourAtCreation)
{
    TEditEx edit;
    // A fresh edit changes no colour on focus, because its enter colour starts as its own
    // background. Enter keeps its normal meaning.
    EXPECT_EQ(edit.colorOnEnter(), edit.backgroundColor());
    EXPECT_FALSE(edit.tabOnEnter());
}

// The members are built in declaration order, so window exists before the two edits are allocated
// without a parent. Adding the edits to the layout reparents them to window, which then deletes
// them.
struct EditForm
{
    QWidget window;
    TEditEx *first = new TEditEx;
    TEditEx *second = new TEditEx;

    EditForm()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        QApplication::setActiveWindow(&window);
    }
};

// Sends only the key press, with no release. That press is what QLineEdit reacts to.
void pressEnter(QWidget &widget, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, modifiers);
    QCoreApplication::sendEvent(&widget, &press);
}

TEST(EditEx, EnterMovesTheFocusOnlyWhenAskedTo)
{
    EditForm form;
    form.first->setFocus();
    ASSERT_TRUE(form.first->hasFocus());

    int returns = 0;
    // The lambda captures returns by reference, so it must not outlive this test; the connection
    // dies with first.
    QObject::connect(form.first, &QLineEdit::returnPressed, [&] { ++returns; });
    pressEnter(*form.first);
    EXPECT_TRUE(form.first->hasFocus());
    EXPECT_EQ(returns, 1);

    // Both edits need the flag, because the Shift+Enter step below starts from second.
    form.first->setTabOnEnter(true);
    form.second->setTabOnEnter(true);
    pressEnter(*form.first);
    EXPECT_TRUE(form.second->hasFocus());
    EXPECT_EQ(returns, 1) << "the Enter key is swallowed";
    // Shift reverses the direction, so focus goes from second back to first.
    pressEnter(*form.second, Qt::ShiftModifier);
    EXPECT_TRUE(form.first->hasFocus());
}

} // namespace
} // namespace sonwick
