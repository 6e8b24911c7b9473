#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>

#include "ui/controls/edit_ex.h"

namespace sonwick {

// Small helpers that create a named control showing its built-in text. The
// object name is the control's name everywhere else (language files, rules,
// settings), so every control of the main window is created through them.
template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

inline QCheckBox *makeCheck(QWidget *parent, const QString &name, const QString &text)
{
    return named(new QCheckBox(text, parent), name);
}

inline QRadioButton *makeRadio(QWidget *parent, const QString &name, const QString &text)
{
    return named(new QRadioButton(text, parent), name);
}

inline QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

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

// A drop-down list without free text; the index is the setting.
inline QComboBox *makeList(QWidget *parent, const QString &name, const QStringList &items, int index = 0)
{
    auto *combo = named(new QComboBox(parent), name);
    combo->addItems(items);
    combo->setCurrentIndex(index);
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
