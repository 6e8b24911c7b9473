#pragma once

#include "frame/output_options.h"

#include <QObject>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace sonwick {

// The controls that show the output options.
struct OutputOptionsControls
{
    QRadioButton *rbOutIn = nullptr;
    QRadioButton *rbUseBelow = nullptr;
    QLineEdit *edOutDir = nullptr;
    QCheckBox *chKeepFolderStructure = nullptr;
    QLineEdit *edOutNamePattern = nullptr;
    QCheckBox *chSkipConverted = nullptr;
    QCheckBox *chCopyPictures = nullptr;
    QCheckBox *chDeleteInput = nullptr;
    QCheckBox *chRemoveFromList = nullptr;
    QCheckBox *chOverwrite = nullptr;
    QCheckBox *chClose = nullptr;
};

// Keeps the output options record and its controls in step: a user's change
// goes into the record at once, and showOptions() puts the record on the
// controls. A name pattern goes in once its box is left, and only when it
// can be used: otherwise the box shows the record's pattern again.
class TOutputOptionsBinder : public QObject
{
    Q_OBJECT

public:
    TOutputOptionsBinder(const OutputOptionsControls &controls, OutputOptions &options,
                         QObject *parent = nullptr);

    void showOptions();

signals:
    // The record changed, or the pattern box shows a pattern being typed.
    void changed();
    // A typed pattern was refused; message says why.
    void patternRefused(const QString &message);

private:
    void patternEditingFinished();
    QAbstractButton *button(bool OutputOptions::*flag) const;
    void readControls();

    OutputOptionsControls m_controls;
    OutputOptions &m_options;
    bool m_showing = false;
};

} // namespace sonwick
