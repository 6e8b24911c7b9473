/*
 * Builds number boxes, each an edit with TUpDown arrows beside it, and marks edit boxes whose text
 * will not be used. watchText runs a problem function on the current text and again on every
 * change. markBox turns a non-empty problem into red text, a tooltip and a true textUnused
 * property, and an empty problem back to the box's own look. Number boxes take their check and
 * range from the settings by the edit's object name, and the user-parameters box is checked with
 * UserParamsError.
 */
#include "ui/pages/number_box.h"

#include "localization/string_catalogue.h"
#include "settings/encoder_settings.h"
#include "settings/number_boxes.h"

#include "ui/controls/readable_color.h"
#include "ui/controls/up_down.h"
#include "ui/support/widget_factory.h"

#include <QHBoxLayout>
#include <QLineEdit>

#include <functional>

namespace sonwick {

QHBoxLayout *makeNumberBox(QWidget *parent, const QString &stem, int minimum, int maximum, int position,
                           int editWidth, Qt::Alignment alignment)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    // The names are "ed" and "ud" plus stem, so "Bitrate" gives edBitrate and udBitrate.
    // watchNumberBoxText looks the range up by that name, so the edit must be named before it is
    // watched.
    QLineEdit *edit = makeEdit(parent, QStringLiteral("ed") + stem, alignment);
    edit->setFixedWidth(editWidth);
    auto *arrows = new TUpDown(edit, minimum, maximum, parent);
    arrows->setObjectName(QStringLiteral("ud") + stem);
    arrows->setPosition(position);
    watchNumberBoxText(edit);
    row->addWidget(edit);
    row->addWidget(arrows);
    return row;
}

namespace {

// Red text and a tooltip while the box's text is not used; the box's own
// look otherwise.
void markBox(QLineEdit *box, const QString &problem)
{
    box->setProperty("textUnused", !problem.isEmpty());
    const QColor red = readableOn(QColor(192, 0, 0), box->palette().color(QPalette::Base));
    // An empty style sheet drops the red, giving the box back its palette colours.
    box->setStyleSheet(problem.isEmpty() ? QString()
                                         : QStringLiteral("QLineEdit { color: %1; }").arg(red.name()));
    box->setToolTip(problem);
}

QString numberProblem(const QString &box, const QString &text)
{
    if (NumberBoxTextUsed(box, text))
        return {};
    // Dereferenced without a check: this is reached only through watchNumberBoxText, which watches
    // a box only when its name has a range.
    const NumberRange range = *NumberBoxRange(box);
    const QString main = QStringLiteral("MAIN");
    // A box without an upper bound names none.
    if (range.maximum >= 1e9)
        return CatalogueString(main, range.wholeNumbers ? QStringLiteral("WholeNumberUnused")
                                                        : QStringLiteral("NumberUnused"));
    return CatalogueFormatArgs(main,
                               range.wholeNumbers ? QStringLiteral("WholeNumberOutOfRange")
                                                  : QStringLiteral("NumberOutOfRange"),
                               {QString::number(range.minimum), QString::number(range.maximum)});
}

// Marks the box now and whenever its text changes.
void watchText(QLineEdit *box, const std::function<QString(const QString &)> &problem)
{
    QObject::connect(box, &QLineEdit::textChanged, box,
                     [box, problem](const QString &text) { markBox(box, problem(text)); });
    // Marks the box at once, so text set before watching began is judged too.
    markBox(box, problem(box->text()));
}

} // namespace

void watchNumberBoxText(QLineEdit *box)
{
    const QString name = box->objectName();
    // Boxes whose name has no range get no handler and keep their look.
    if (NumberBoxRange(name))
        watchText(box, [name](const QString &text) { return numberProblem(name, text); });
}

void watchUserParamsText(QLineEdit *box)
{
    watchText(box, [](const QString &text) { return UserParamsError(text); });
}

} // namespace sonwick
