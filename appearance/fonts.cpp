// SPDX-License-Identifier: MIT
#include "appearance/fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace appearance {

void installFontSubstitutes()
{
    // A system without the stand-ins below gets them from the program itself:
    // a build for such a system compiles them in under :/carried-fonts.
    const QDir carried(QStringLiteral(":/carried-fonts"));
    for (const QString &file : carried.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(carried.filePath(file));

    // Hand-lettered capitals, as a cartoonist writes a speech balloon; Comic
    // Neue is thin and pale at the prompt's small size.
    QFont::insertSubstitutions(QStringLiteral("Cartoonist Simple"),
                               {QStringLiteral("Humor Sans"), QStringLiteral("Comic Neue")});

    // Tahoma is a narrow Verdana, and DejaVu Sans grew out of a Verdana-like
    // face: its condensed cut comes nearest in shape and width. Wine's Tahoma
    // bold is drawn too thin to read as bold.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});

    // Tahoma took over from MS Sans Serif with the same letter widths, so the
    // same stand-in keeps the texts in the boxes made for them. Wine's MS Sans
    // Serif is a bitmap font: Qt cannot scale its letters, and on a scaled
    // screen they come out small and spread apart.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
}

QFont standInFont(const QString &family)
{
    const QStringList standIns = QFont::substitutes(family);
    QFont font;
    font.setFamilies(standIns.isEmpty() ? QStringList{family} : standIns);
    return font;
}

}
