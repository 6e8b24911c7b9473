/*
 * Builds the overwrite question as a fixed-size dialog with a question icon, a wrapping text label
 * and a centred row of four answer buttons, and hands the answer to a callback instead of
 * blocking. ask stores the reply and shows the window. The buttons, Esc and withdraw all end it
 * through QDialog::done, whose finished signal takes the stored reply out and calls it with
 * m_answer. TFormQueryHost passes the job engine's question on to ask and does not use the output
 * path.
 */
#include "ui/run/form_query.h"

#include "platform/product.h"
#include "ui/support/catalogue_texts.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace sonwick {

namespace {

using namespace Qt::StringLiterals;

constexpr int kClientWidth = 459;
constexpr int kClientHeight = 108;
constexpr int kButtonWidth = 97;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 8;

} // namespace

TFormQuery::TFormQuery(QWidget *owner) : QDialog(owner)
{
    setObjectName(u"FormQuery"_s);
    setWindowTitle(productTitle());
    setFixedSize(kClientWidth, kClientHeight);

    auto *img = new QLabel(this);
    img->setObjectName(u"img"_s);
    img->setGeometry(8, 8, 32, 32);
    img->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));

    m_lblText = new QLabel(this);
    m_lblText->setObjectName(u"lblText"_s);
    m_lblText->setGeometry(50, 8, 402, 57);
    m_lblText->setWordWrap(true);
    m_lblText->setTextFormat(Qt::PlainText);
    m_lblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const struct
    {
        QPushButton **button;
        QString name;
        OverwriteAnswer answer;
    } buttons[] = {
        {&m_btnYes, u"btnYes"_s, OverwriteAnswer::Yes},
        {&m_btnNo, u"btnNo"_s, OverwriteAnswer::No},
        {&m_btnYesToAll, u"btnYesToAll"_s, OverwriteAnswer::YesToAll},
        {&m_btnNoToAll, u"btnNoToAll"_s, OverwriteAnswer::NoToAll},
    };
    // Worked through: 4*97 + 3*8 = 412 wide, so the first button starts at (459-412)/2 = 23, and
    // the others at 128, 233 and 338; every button's top is 108-25-8 = 75.
    const int rowWidth = 4 * kButtonWidth + 3 * kButtonGap;
    int left = (kClientWidth - rowWidth) / 2;
    for (const auto &entry : buttons) {
        auto *button = new QPushButton(this);
        button->setObjectName(entry.name);
        button->setGeometry(left, kClientHeight - kButtonHeight - 8, kButtonWidth, kButtonHeight);
        // Moving focus between the buttons does not change which one Enter presses, so Enter stays
        // with Yes.
        button->setAutoDefault(false);
        // Copied out of the constructor's local array, so each lambda keeps its own answer after
        // the array is gone.
        const OverwriteAnswer answer = entry.answer;
        connect(button, &QPushButton::clicked, this, [this, answer] { answerWith(answer); });
        *entry.button = button;
        left += kButtonWidth + kButtonGap;
    }
    m_btnYes->setDefault(true);

    connect(this, &QDialog::finished, this, [this] {
        // The reply may ask the next question at once; it must find the
        // window free.
        auto reply = std::move(m_reply);
        // A moved-from std::function is valid but unspecified, so it is cleared explicitly; ask
        // then sees no pending reply.
        m_reply = nullptr;
        if (reply)
            reply(m_answer);
    });
    LoadStrings();
}

void TFormQuery::LoadStrings()
{
    // The caption stays the product's.
    applyWindowTexts(*this, CatalogueWindow::Query);
}

void TFormQuery::ask(const QString &questionText, std::function<void(OverwriteAnswer)> reply)
{
    // A pending reply or a visible window means a question is open. The newcomer gets Cancel at
    // once and the open question stays untouched; a null reply gets nothing.
    if (m_reply || isVisible()) {
        if (reply)
            reply(OverwriteAnswer::Cancel);
        return;
    }
    QString text = questionText;
    text.replace(u"\r\n"_s, u"\n"_s);
    m_lblText->setText(text);
    // Reset so that an answer to the previous question cannot carry over when this one ends
    // without a button.
    m_answer = OverwriteAnswer::Cancel;
    m_reply = std::move(reply);
    m_btnYes->setFocus();
    show();
    raise();
    activateWindow();
}

void TFormQuery::withdraw()
{
    // Dropped before done, so the finished handler finds nothing to call.
    m_reply = nullptr;
    if (isVisible()) {
        m_answer = OverwriteAnswer::Cancel;
        done(QDialog::Rejected);
    }
}

void TFormQuery::answerWith(OverwriteAnswer answer)
{
    m_answer = answer;
    // Accepted for every button; callers tell the answers apart by m_answer, not by the dialog
    // result.
    done(QDialog::Accepted);
}

void TFormQuery::keyPressEvent(QKeyEvent *event)
{
    // Esc is the No button, as in the classic question box.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Only a bare Esc. With a modifier the key goes to QDialog, whose Esc handling rejects and
        // leaves the Cancel set by ask.
        answerWith(OverwriteAnswer::No);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormQuery::closeEvent(QCloseEvent *event)
{
    // Closed without an answer: the caller skips the file.
    m_answer = OverwriteAnswer::Cancel;
    // QDialog rejects a visible dialog on close, which emits finished and delivers the Cancel just
    // set.
    QDialog::closeEvent(event);
}

void TFormQueryHost::askOverwrite(const QString &questionText, const QString &,
                                  std::function<void(OverwriteAnswer)> reply)
{
    // The output path is not shown; the question text alone is.
    m_form.ask(questionText, std::move(reply));
}

} // namespace sonwick
