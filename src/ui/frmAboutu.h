// The about box: picture, name, version and two lines on the program; modeless, a new one for
// every About click, hidden (not freed) when closed.
#pragma once

#include <QWidget>

class QPushButton;

class TfrmAbout : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget *parent = nullptr);

    QPushButton *Button1 = nullptr;
};
