/*
 * Draws a pixmap at its own size from the top-left corner and makes the widget act as a button.
 * setPicture stores the pixmap and schedules the paint that shows it. The mouse handlers share
 * m_pressed to recognise a click, while the accepted keys emit clicked() directly.
 */
#include "platform/picturebox.h"

#include "platform/loadpicture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent)
{
    // StrongFocus lets both Tab and a click give the widget the keys that keyPressEvent handles.
    setFocusPolicy(Qt::StrongFocus);
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

bool PictureBox::load(const QString &path)
{
    std::optional<QPixmap> picture = loadPicture(path);
    if (!picture)
        return false;
    setPicture(*picture);
    return true;
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    // On a scaled screen each picture pixel becomes a crisp block, not a blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(QPoint(0, 0), m_picture);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the widget cancels the click; m_pressed is cleared before the signal, so
    // a slot finds no press pending.
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

void PictureBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key clicks once; its repeats are swallowed.
        if (!event->isAutoRepeat())
            emit clicked();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

}
