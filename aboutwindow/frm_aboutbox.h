#pragma once

#include <QDialog>

class QPushButton;

// Credits and the version; shown by the main window's About command and
// hidden again by Done, never destroyed while the program runs.
class frm_aboutbox : public QDialog
{
    Q_OBJECT

public:
    explicit frm_aboutbox(QWidget *parent = nullptr);
    ~frm_aboutbox() override;

    QPushButton *Command1;

public slots:
    void Command1_Click();
};
