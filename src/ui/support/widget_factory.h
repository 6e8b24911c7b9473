#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>

#include "localization/string_catalogue.h"
#include "settings/encoder_settings.h"
#include "ui/controls/accessible_controls.h"
#include "ui/controls/edit_ex.h"

namespace sonwick {

// Small helpers that create a named control showing its built-in text. The
// object name is the control's name everywhere else (language files, rules,
// settings), so every control of the main window is created through them.
// Without a text of its own a control takes its caption from the text
// catalogue, and a settings list its items from the settings table, so each
// text is written in one place.
template <typename W> W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

inline QCheckBox *makeCheck(QWidget *parent, const QString &name)
{
    return named(new QCheckBox(BuiltInCaption(name), parent), name);
}

inline QRadioButton *makeRadio(QWidget *parent, const QString &name)
{
    return named(new QRadioButton(BuiltInCaption(name), parent), name);
}

// A radio button that does not clear the others of its group by itself (the
// program does), so that every option of the group may be cleared.
inline QRadioButton *makeRadioOption(QWidget *parent, const QString &name)
{
    return named(new TRadioOption(BuiltInCaption(name), parent), name);
}

inline QLabel *makeLabel(QWidget *parent, const QString &name)
{
    return named(new QLabel(BuiltInCaption(name), parent), name);
}

// A label with a text of its own (units, names that are never translated).
inline QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

inline QGroupBox *makeGroup(QWidget *parent, const QString &name)
{
    return named(new QGroupBox(BuiltInCaption(name), parent), name);
}

// A group with a title of its own (names that are never translated).
inline QGroupBox *makeGroup(QWidget *parent, const QString &name, const QString &text)
{
    return named(new QGroupBox(text, parent), name);
}

inline QLineEdit *makeEdit(QWidget *parent, const QString &name, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *edit = named(new TEditEx(parent), name);
    edit->setColorOnEnter(edit->palette().color(QPalette::Base));
    edit->setAlignment(alignment | Qt::AlignVCenter);
    return edit;
}

// The drop-down list of a list setting: the items the settings table gives
// it, the same the command line reads; the index is the setting.
inline QComboBox *makeSettingList(QWidget *parent, const QString &name)
{
    auto *combo = named(new QComboBox(parent), name);
    combo->addItems(SettingItems(name));
    combo->setCurrentIndex(SettingValue(FirstStartSettings(), name).toInt());
    // Another language brings other item texts: the width follows them.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

// An editable drop-down: the text is the value, the items are suggestions.
inline QComboBox *makeEditableList(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *combo = named(new QComboBox(parent), name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setMaxVisibleItems(18);
    return combo;
}

} // namespace sonwick
