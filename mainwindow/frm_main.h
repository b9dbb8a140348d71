#pragma once

#include <QMainWindow>

#include <memory>

class QLabel;
class frm_aboutbox;
class frm_findfile;

namespace platform {
class IntervalTimer;
class PictureBox;
}

class frm_main : public QMainWindow
{
    Q_OBJECT

public:
    explicit frm_main(QWidget *parent = nullptr);
    ~frm_main() override;

    // The program's start: shows the window with Pirrow at rest, or the
    // folder dialog when the media cannot be found.
    void Form_Load();

    // Makes the character whose code is code current. Switching from the other
    // character stops a run and starts the next one from the first frame, so that
    // no run goes on with a frame number past the new character's last frame.
    void selectCharacter(qint16 code);

    frm_aboutbox *aboutbox();
    // Hides the about window without making it first.
    void hideAboutbox();
    frm_findfile *findfile();

    QLabel *Label1;
    platform::PictureBox *Picture1;
    platform::IntervalTimer *Timer1;
    // The frame the next tick shows.
    qint16 framenum = 0;

public slots:
    void showpirrow_Click();
    void showlundek_Click();
    void about_Click();
    void exit_Click();
    void Picture1_Click();
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenus();
    void describePicture(qint16 code);
    bool showRestPicture(qint16 code);
    void pictureFailed();

    std::unique_ptr<frm_aboutbox> m_aboutbox;
    std::unique_ptr<frm_findfile> m_findfile;
};
