#pragma once

#include <QMainWindow>

namespace sonwick {

// The program's main window.
class TFormMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFormMain(QWidget *parent = nullptr);
    ~TFormMain() override;
};

} // namespace sonwick
