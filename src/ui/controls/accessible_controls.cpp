/*
 * Gives screen readers a truer picture of the program's controls. A factory, installed once with
 * the toolkit, hands out accessible interfaces for TRadioOption and TTickSlider. Captions name
 * controls in one of two ways: as a label's buddy, or through a stored property that
 * RefreshCaptionNames reads to copy the caption's current text onto the control.
 */
#include "ui/controls/accessible_controls.h"

#include "localization/menu_accelerators.h"
#include "ui/controls/tick_slider.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>

namespace sonwick {

namespace {

// A radio button the program keeps exclusive itself. The toolkit would call
// it a check box because it is not exclusive on its own.
class RadioOptionAccessible : public QAccessibleWidget
{
public:
    explicit RadioOptionAccessible(QRadioButton *option) : QAccessibleWidget(option, QAccessible::RadioButton)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // Without an explicit accessible name, the button's text is read with its accelerator
        // marker removed.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return WithoutAccelerator(option()->text());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // The checked state is read straight from the button, and the button is always reported as
        // checkable.
        state.checkable = true;
        state.checked = option()->isChecked();
        return state;
    }

    QStringList actionNames() const override
    {
        // Press is listed first, ahead of the base class's actions.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        // Both press and toggle click the button, so the same signals fire as for a mouse click.
        if (actionName == pressAction() || actionName == toggleAction())
            option()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    QRadioButton *option() const { return static_cast<QRadioButton *>(widget()); }
};

// A slider that reports the value its label shows.
class ShownValueSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit ShownValueSliderAccessible(TTickSlider *slider) : QAccessibleWidget(slider, QAccessible::Slider)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        // The value text and every number go through shownValue, so position 8 reads as the
        // label's 80.
        if (t == QAccessible::Value)
            return QString::number(slider()->shownValue(slider()->value()));
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return slider()->shownValue(slider()->value()); }
    void setCurrentValue(const QVariant &value) override
    {
        // A shown value is divided by shownValueFactor to get the position: with a factor of 10,
        // 80 sets 8, and 85 also sets 8 because the remainder is dropped.
        slider()->setValue(value.toInt() / slider()->shownValueFactor());
    }
    QVariant maximumValue() const override { return slider()->shownValue(slider()->maximum()); }
    QVariant minimumValue() const override { return slider()->shownValue(slider()->minimum()); }
    QVariant minimumStepSize() const override { return slider()->shownValue(slider()->singleStep()); }

private:
    TTickSlider *slider() const { return static_cast<TTickSlider *>(widget()); }
};

// The factory receives the object's class name; every other class gets nullptr and keeps the
// toolkit's own interface.
QAccessibleInterface *programInterfaces(const QString &className, QObject *object)
{
    if (className == QLatin1String("sonwick::TRadioOption")) {
        if (auto *option = qobject_cast<TRadioOption *>(object))
            return new RadioOptionAccessible(option);
    }
    if (className == QLatin1String("sonwick::TTickSlider")) {
        if (auto *slider = qobject_cast<TTickSlider *>(object))
            return new ShownValueSliderAccessible(slider);
    }
    return nullptr;
}

// The property under which NameByCaption keeps a guarded pointer to the caption widget.
constexpr char kCaption[] = "sonwickNamedBy";

// Reads the caption's text according to the widget's kind; any other widget yields an empty name.
QString captionText(const QWidget *caption)
{
    if (const auto *label = qobject_cast<const QLabel *>(caption))
        return WithoutAccelerator(label->text());
    if (const auto *button = qobject_cast<const QAbstractButton *>(caption))
        return WithoutAccelerator(button->text());
    if (const auto *group = qobject_cast<const QGroupBox *>(caption))
        return WithoutAccelerator(group->title());
    return {};
}

} // namespace

TRadioOption::TRadioOption(const QString &text, QWidget *parent) : QRadioButton(text, parent)
{
    // Installing here makes sure the factory exists before this button is asked for.
    InstallAccessibleInterfaces();
    // The program handles exclusivity itself, so all options of a group can be cleared.
    setAutoExclusive(false);
    // A screen reader that asked while the base class was being made got
    // the toolkit's answer; it must ask again.
    if (QAccessible::isActive()) {
        if (QAccessibleInterface *early = QAccessible::queryAccessibleInterface(this))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(early));
    }
}

void InstallAccessibleInterfaces()
{
    // A function-local static runs its initializer once, so only the first call installs the
    // factory.
    static const bool installed = [] {
        QAccessible::installFactory(programInterfaces);
        return true;
    }();
    (void)installed;
}

void NameByCaption(QWidget &control, QWidget &caption)
{
    auto *label = qobject_cast<QLabel *>(&caption);
    // A label becomes the buddy only if it has none yet and shares the control's parent; otherwise
    // the caption is stored and its text copied now.
    if (label && !label->buddy() && label->parentWidget() == control.parentWidget()) {
        label->setBuddy(&control);
        return;
    }
    // The QPointer turns null if the caption is deleted, and RefreshCaptionNames then skips it.
    control.setProperty(kCaption, QVariant::fromValue(QPointer<QObject>(&caption)));
    control.setAccessibleName(captionText(&caption));
}

void RefreshCaptionNames(QWidget &window)
{
    for (QWidget *control : window.findChildren<QWidget *>()) {
        const QVariant caption = control->property(kCaption);
        // Controls that never got a caption through NameByCaption are skipped.
        if (!caption.isValid())
            continue;
        if (auto *captionWidget = qobject_cast<QWidget *>(caption.value<QPointer<QObject>>().data()))
            control->setAccessibleName(captionText(captionWidget));
    }
}

} // namespace sonwick
