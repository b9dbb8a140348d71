// SPDX-License-Identifier: MIT
#include "controls/picturebox.h"

#include "files/loadpicture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#if QT_CONFIG(accessibility)
#include <QAccessibleWidget>
#endif

namespace controls {

#if QT_CONFIG(accessibility)
// What a screen reader meets: a button it can press, or a plain picture. Qt would
// give a widget of its own making an unnamed filler with no action but the focus.
class PictureBoxAccessible : public QAccessibleWidget
{
public:
    explicit PictureBoxAccessible(PictureBox *box)
        : QAccessibleWidget(box)
    {
    }

    QAccessible::Role role() const override
    {
        // Worked out at each call, so a later setPressable changes the role without a new
        // interface object.
        return box()->isPressable() ? QAccessible::Button : QAccessible::Graphic;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // A disabled box keeps its button role but offers no press, the same condition that
        // doAction tests.
        if (box()->isPressable() && box()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &name) override
    {
        // Tested again here because the box may have been disabled since the client read the
        // names; a press that fails the test goes to the base class.
        if (name == pressAction() && box()->isPressable() && box()->isEnabled())
            emit box()->clicked();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    PictureBox *box() const { return static_cast<PictureBox *>(widget()); }
};

QAccessibleInterface *pictureBoxAccessible(const QString &className, QObject *object)
{
    // Qt asks with the object's class name and then those of its base classes, so a match means
    // the object is a PictureBox and the cast holds. A null answer lets Qt go on looking.
    if (className == QLatin1String(PictureBox::staticMetaObject.className()))
        return new PictureBoxAccessible(static_cast<PictureBox *>(object));
    return nullptr;
}
#endif

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent)
{
    // Agrees with m_pressable starting true; a plain QWidget takes no focus, and Space and Enter
    // would not reach the box.
    setFocusPolicy(Qt::StrongFocus);
}

void PictureBox::setPressable(bool pressable)
{
    m_pressable = pressable;
    setFocusPolicy(pressable ? Qt::StrongFocus : Qt::NoFocus);
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

bool PictureBox::load(const QString &path)
{
    std::optional<QPixmap> picture = files::loadPicture(path);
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
    // Any other button pressed while the left is held clears the mark: left down, right down, left
    // up gives no click.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the box that took the press even when the pointer has left it, so
    // dragging off before letting go cancels the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    // Emitted last, with m_pressed already cleared, so slots find the box ready for the next
    // press.
    if (click)
        emit clicked();
}

void PictureBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Holding a key down clicks once; its repeats are still accepted, so they don't travel on
        // to the parent.
        if (!event->isAutoRepeat())
            emit clicked();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

}
