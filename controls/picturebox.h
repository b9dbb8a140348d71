// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QWidget>

class QAccessibleInterface;

namespace controls {

// Draws its picture at the picture's own size from the top-left corner,
// never stretched and clipped by the box, and reports clicks: by the mouse,
// by Space or Enter while it has the focus, and by a screen reader's Press.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    // Shows the picture in the file at path, read afresh. False when it does not
    // load, and the picture before stays.
    bool load(const QString &path);
    QPixmap picture() const { return m_picture; }

    // A box that is not pressable is a plain picture: it takes no focus, and
    // screen readers hear of no way to press it. Boxes are pressable at first.
    void setPressable(bool pressable);
    bool isPressable() const { return m_pressable; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPixmap m_picture;
    bool m_pressed = false;
    bool m_pressable = true;
};

#if QT_CONFIG(accessibility)
// What a screen reader meets for a picture box: a button it can press, or a plain
// picture. A factory for QAccessible::installFactory, which the program's start calls.
QAccessibleInterface *pictureBoxAccessible(const QString &className, QObject *object);
#endif

}
