// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <memory>

class QAccessibleInterface;
class QLabel;
class QMenuBar;
class QPixmap;
class frm_aboutbox;
class frm_findfile;

namespace controls {
class IntervalTimer;
class PictureBox;
}

// The start-up window: a character under a prompt, the menus, and the frame
// sequencer that plays the character's animation (frm_main_sequencer.cpp).
class frm_main : public QWidget
{
    Q_OBJECT

public:
    explicit frm_main(QWidget *parent = nullptr);
    ~frm_main() override;

    // The program's start: shows the window with Pirrow at rest, or the
    // folder dialog when the media cannot be found.
    void Form_Load();

    // The other two windows, or nullptr while they have not been needed yet.
    frm_aboutbox *aboutbox() const { return m_aboutbox.get(); }
    frm_findfile *findfile() const { return m_findfile.get(); }

    // The frame the next tick shows.
    qint16 nextFrame() const { return framenum; }

#if QT_CONFIG(accessibility)
    // What a screen reader meets for the window and its client area. A factory for
    // QAccessible::installFactory, which the program's start calls.
    static QAccessibleInterface *accessibleInterface(const QString &className, QObject *object);
#endif

public slots:
    // Run by the toolkit; tests, benchmarks and the long-run tool call them directly too.
    void showpirrow_Click();
    void showlundek_Click();
    void about_Click();
    void exit_Click();
    void Picture1_Click();
    void Timer1_Timer();
    // The folder dialog's OK has found the media where mediapath now points: the window
    // comes back with Pirrow.
    void findfile_MediaFolderFound(const QPixmap &restPicture);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *createLabel(QWidget *client);
    controls::PictureBox *createPicture(QWidget *client);
    void createMenus();
    frm_aboutbox &ensureAboutbox();
    frm_findfile &ensureFindfile();
    void hideAboutbox();
    void hideFindfile();
    // Makes the character whose code is code current. A change of character, by a
    // command or by OK in the folder dialog after a failed Lundek run, stops the
    // timer and sets the frame counter back to 0: the other character's frame number
    // may lie past this one's last frame, and a run from there would fail at once.
    void selectCharacter(qint16 code);
    void setPictureAccessibleTexts(qint16 code);
    bool showRestPicture(qint16 code);
    void pictureFailed();

    QLabel *Label1 = nullptr;
    controls::PictureBox *Picture1 = nullptr;
    controls::IntervalTimer *Timer1 = nullptr;
    qint16 framenum = 0;
    int menuBarHeight(int width) const;

    QMenuBar *m_menuBar = nullptr;
    QWidget *m_client = nullptr;
    std::unique_ptr<frm_aboutbox> m_aboutbox;
    std::unique_ptr<frm_findfile> m_findfile;
};
