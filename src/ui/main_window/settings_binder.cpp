/*
 * Binds the encoder settings controls to the settings record by walking the description table
 * twice. bind looks up each described control by object name, records any that are absent, and
 * connects its change signal to userSet. Check boxes and radio buttons go in through the click
 * rules and are then shown again, while lists, texts, numbers and sliders set their value
 * directly. showSettings walks the table again to push record values onto the controls, with
 * m_showing blocking userSet so that showing is never taken as a user change.
 */
#include "ui/main_window/settings_binder.h"

#include "ui/controls/up_down.h"
#include "ui/support/control_index.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

namespace sonwick {

TSettingsBinder::TSettingsBinder(const ControlIndex &controls, EncoderSettings &settings, QObject *parent)
    : QObject(parent), m_controls(controls), m_settings(settings)
{
    for (const SettingDescription &description : SettingDescriptions())
        bind(description);
    showSettings();
}

void TSettingsBinder::bind(const SettingDescription &d)
{
    // A name not found is added to m_missing and its control is left unconnected; a control found
    // with the wrong type is also left unconnected but is not recorded.
    const auto find = [this](const QString &name) -> QWidget * {
        auto *widget = m_controls.find<QWidget>(name);
        if (!widget)
            m_missing << name;
        return widget;
    };
    switch (d.kind) {
    case SettingKind::Check:
        if (auto *check = qobject_cast<QCheckBox *>(find(d.name)))
            connect(check, &QCheckBox::toggled, this,
                    [this, name = d.name](bool on) { userSet(name, on, true); });
        break;
    case SettingKind::Choice:
        // The mode is the page shown, not a control of its own.
        if (d.name == QLatin1String("Mode"))
            break;
        for (const QString &option : d.options) {
            if (auto *radio = qobject_cast<QRadioButton *>(find(option))) {
                // Each option of a choice is its own setting: turning one on goes through the
                // click rules under that option's name.
                connect(radio, &QRadioButton::toggled, this, [this, option, radio](bool on) {
                    if (on) {
                        userSet(option, true, true);
                    } else if (!m_showing && !radio->autoExclusive() &&
                               SettingValue(m_settings, option).toBool()) {
                        // Options outside a toolkit group: clicking the chosen
                        // one again must not leave the choice empty.
                        showSettings();
                    }
                });
            }
        }
        break;
    case SettingKind::List:
        if (auto *list = qobject_cast<QComboBox *>(find(d.name)))
            connect(list, &QComboBox::currentIndexChanged, this,
                    [this, name = d.name](int index) { userSet(name, index, false); });
        break;
    case SettingKind::Text:
        if (auto *edit = qobject_cast<QLineEdit *>(find(d.name)))
            connect(edit, &QLineEdit::textChanged, this,
                    [this, name = d.name](const QString &text) { userSet(name, text, false); });
        break;
    case SettingKind::Number:
        if (auto *edit = qobject_cast<QLineEdit *>(find(d.textControl)))
            connect(edit, &QLineEdit::textChanged, this,
                    [this, name = d.textControl](const QString &text) { userSet(name, text, false); });
        // The number's up-down control is only looked up so that its absence is recorded; its
        // changes reach the record through the text box.
        find(d.name);
        break;
    case SettingKind::Slider:
        if (auto *slider = qobject_cast<QSlider *>(find(d.name)))
            connect(slider, &QSlider::valueChanged, this,
                    [this, name = d.name](int position) { userSet(name, position, false); });
        break;
    }
}

void TSettingsBinder::userSet(const QString &name, const QVariant &value, bool asClick)
{
    if (m_showing)
        return;
    // The click rules apply only to check boxes and radio buttons; other kinds store the value as
    // given.
    if (asClick)
        ApplySettingAsClick(m_settings, name, value);
    else
        SetSettingValue(m_settings, name, value);
    // A click rule may have changed other settings, and a rejected value
    // (an option clicked off) must show the record again.
    if (asClick)
        showSettings();
    emit changed(name);
}

void TSettingsBinder::showSettings()
{
    // userSet and the radio lambda call this from inside other work; restoring the old flag,
    // rather than clearing it, keeps an outer showing call guarded.
    const bool wasShowing = m_showing;
    m_showing = true;
    for (const SettingDescription &description : SettingDescriptions())
        show(description);
    m_showing = wasShowing;
}

void TSettingsBinder::show(const SettingDescription &d)
{
    switch (d.kind) {
    case SettingKind::Check:
        if (auto *check = m_controls.find<QCheckBox>(d.name))
            check->setChecked(SettingValue(m_settings, d.name).toBool());
        break;
    case SettingKind::Choice:
        if (d.name == QLatin1String("Mode"))
            break;
        // Set the chosen option first, so exclusive groups never pass through
        // a state with nothing chosen; then clear the rest.
        for (const QString &option : d.options) {
            // Within a group, checking the chosen radio unchecks the others, so nothing is chosen
            // at no point.
            if (SettingValue(m_settings, option).toBool())
                if (auto *radio = m_controls.find<QRadioButton>(option))
                    radio->setChecked(true);
        }
        for (const QString &option : d.options) {
            // Also covers radios outside an exclusive group, which checking another option leaves
            // checked.
            if (!SettingValue(m_settings, option).toBool())
                if (auto *radio = m_controls.find<QRadioButton>(option))
                    radio->setChecked(false);
        }
        break;
    case SettingKind::List:
        if (auto *list = m_controls.find<QComboBox>(d.name)) {
            const int index = SettingValue(m_settings, d.name).toInt();
            // A stored index past the list's end shows no item: index 5 in a three-item list gives
            // -1.
            list->setCurrentIndex(index < list->count() ? index : -1);
        }
        break;
    case SettingKind::Text:
        if (auto *edit = m_controls.find<QLineEdit>(d.name)) {
            const QString text = SettingValue(m_settings, d.name).toString();
            // Skipping equal text avoids a textChanged and keeps the cursor where it is.
            if (edit->text() != text)
                edit->setText(text);
        }
        break;
    case SettingKind::Number: {
        if (auto *edit = m_controls.find<QLineEdit>(d.textControl)) {
            const QString text = SettingValue(m_settings, d.textControl).toString();
            if (edit->text() != text)
                edit->setText(text);
        }
        if (auto *arrows = m_controls.find<TUpDown>(d.name))
            arrows->setPositionKeepingText(SettingValue(m_settings, d.name).toInt());
        break;
    }
    case SettingKind::Slider:
        // setValue within showSettings fires valueChanged, which userSet ignores while m_showing
        // is set.
        if (auto *slider = m_controls.find<QSlider>(d.name))
            slider->setValue(SettingValue(m_settings, d.name).toInt());
        break;
    }
}

} // namespace sonwick
