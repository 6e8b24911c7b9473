#include "ui/form_main.h"

namespace sonwick {

TFormMain::TFormMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormMain"));
    setMinimumSize(474, 474);
}

TFormMain::~TFormMain() = default;

} // namespace sonwick
