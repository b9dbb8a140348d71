// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;
class QRect;

namespace controls {
class DirectoryList;
}

// Asks for the media folder once a picture has failed to load, and says when
// the folder chosen holds Pirrow's rest picture.
class frm_findfile : public QDialog
{
    Q_OBJECT

public:
    explicit frm_findfile(QWidget *parent = nullptr);

    // Shown at the program's start, the text box names the folder the list starts at;
    // shown by show() after a failed frame, it keeps what it last showed.
    void showAtStart();

public slots:
    void Dir1_Change();
    void Command1_Click();
    void Command2_Click();
    // Escape must not hide the only window the program shows.
    void reject() override {}

signals:
    // OK found the media where mediapath now points; restPicture is Pirrow's rest
    // picture as read from there.
    void mediaFolderFound(const QPixmap &restPicture);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPushButton *createButton(const QString &text, const QString &name, const QRect &geometry,
                              const QString &description);
    // Sets Text1 to the path of Dir1 as a person reads it, or says that there is none.
    void showDir1Path();

    QLineEdit *Text1;
    controls::DirectoryList *Dir1;
    QLabel *Label1;
    QPushButton *Command1;
    QPushButton *Command2;
};
