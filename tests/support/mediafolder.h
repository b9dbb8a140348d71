// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QString>
#include <QTemporaryDir>

class QImage;
class QPixmap;
class QWidget;

// A program folder in a temporary directory, with a media folder beside the
// "program" whose frames are solid colours that tell which frame is shown.
class MediaFolder
{
public:
    MediaFolder();

    QString programFolder() const { return m_root.path(); }
    QString mediaFolder() const;
    // The media folder as the program's paths spell it, ending in a separator.
    QString mediapath() const;

    void writeFrames(qint16 character);
    void writeSound(qint16 character);
    void writeAll();
    void remove(const QString &fileName);

    static QColor frameColour(qint16 character, int frame);
    // The frame a picture shows, or -1 when it is none of character's frames.
    static int frameShown(const QPixmap &picture, qint16 character);
    // Empty when box, as its window draws it, shows picture at the picture's own size from
    // the box's top-left corner, cut by the box, and elsewhere what lies behind the box;
    // otherwise the first pixel where it does not.
    static QString misdrawn(QWidget *box, const QImage &picture);

private:
    QTemporaryDir m_root;
};
