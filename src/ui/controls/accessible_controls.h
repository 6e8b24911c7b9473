#pragma once

#include <QRadioButton>

namespace sonwick {

// A radio button the program keeps exclusive itself, so that stored settings
// may clear every option of its group. The toolkit would announce a radio
// button that is not exclusive on its own as a check box; this one is
// announced as the radio button it is.
class TRadioOption : public QRadioButton
{
    Q_OBJECT

public:
    TRadioOption(const QString &text, QWidget *parent);
};

// Screen readers see the program's controls as what they are:
// - a TRadioOption is a radio button, not a check box;
// - a slider whose label shows a multiple of its position (the Simple
//   page's quality: position 8 shows "80") reports the value the label shows.
// Installs the interfaces that say so; the first call does, later calls do
// nothing. Must run before the controls are first asked for.
void InstallAccessibleInterfaces();

// `caption` (a label, check box or radio button beside `control`) names
// `control` for screen readers. A label in the same container becomes the
// control's buddy, which follows every text it gets; other captions are put
// on the control now and by RefreshCaptionNames.
void NameByCaption(QWidget &control, QWidget &caption);

// Puts the current text of each caption given to NameByCaption on its
// control again; after every language change.
void RefreshCaptionNames(QWidget &window);

} // namespace sonwick
