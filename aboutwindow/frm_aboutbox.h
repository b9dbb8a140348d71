// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {
class PictureBox;
}

// Credits and the version; shown by the main window's About command and
// hidden again by Done, never destroyed while the program runs.
class frm_aboutbox : public QDialog
{
    Q_OBJECT

public:
    explicit frm_aboutbox(QWidget *parent = nullptr);
    ~frm_aboutbox() override;

public slots:
    void Command1_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *addLabel(const char *name, const QString &text, const QRect &geometry);
    QLineEdit *addLink(const char *name, const QString &address, const QRect &geometry);

    controls::PictureBox *Picture1;
    QGroupBox *Frame1;
    QLabel *lblmadeby;
    QLabel *lblversion;
    QLineEdit *txtemail;
    QLineEdit *txthomepage;
    QLabel *lbldisclaimer;
    QPushButton *Command1;
};
