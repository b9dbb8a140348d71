// SPDX-License-Identifier: MIT
#include "table.h"

#include <QByteArray>

#include <algorithm>

namespace bench {

QString ratioText(double ratio)
{
    return QString::number(ratio, 'f', 3);
}

// allMet() looks for this exact "NO" in a row's last cell, so the text has to change in both
// places at once.
QString verdict(bool meets)
{
    return meets ? QStringLiteral("yes") : QStringLiteral("NO");
}

void Table::row(const QString &figure, const QString &value, const QString &reference,
                const QString &ratio, const QString &target, const QString &meets)
{
    m_rows.append({figure, value, reference, ratio, target, meets});
}

// The limit itself still passes. The unrounded ratio is compared, so 1.1004 against 1.1 prints as
// 1.100 yet gets "NO"; a NaN fails as well.
void Table::ratioRow(const QString &figure, const QString &value, const QString &reference,
                     double ratio, double most)
{
    row(figure, value, reference, ratioText(ratio), QStringLiteral("<= %1").arg(most),
        verdict(ratio <= most));
}

void Table::note(const QString &text)
{
    m_notes.append(text);
}

void Table::take(const QByteArray &printed)
{
    // Notes are tested first, so a "# " line stays a note even with tabs in it. Five tabs make the
    // six cells of a row; a line with any other count, such as the empty one after the last
    // newline, is dropped.
    for (const QByteArray &line : printed.split('\n')) {
        if (line.startsWith("# "))
            note(QString::fromUtf8(line.mid(2)));
        else if (line.count('\t') == 5)
            m_rows.append(QString::fromUtf8(line).split(QLatin1Char('\t')));
    }
}

bool Table::allMet() const
{
    // An empty table passes, and so does a row ending in "-". last() needs a non-empty row, which
    // row() and take() both ensure.
    return std::none_of(m_rows.begin(), m_rows.end(),
                        [](const QStringList &row) { return row.last() == QLatin1String("NO"); });
}

QString Table::layOut() const
{
    const QStringList head{QStringLiteral("Figure"), QStringLiteral("Value"),
                           QStringLiteral("Reference"), QStringLiteral("Ratio"),
                           QStringLiteral("Target"), QStringLiteral("Meets")};
    QList<qsizetype> widths;
    for (const QString &cell : head)
        widths.append(cell.size());
    for (const QStringList &row : m_rows) {
        for (qsizetype column = 0; column < widths.size(); ++column)
            widths[column] = std::max(widths[column], row.value(column).size());
    }
    const auto line = [&](const QStringList &cells) {
        QString text = QStringLiteral("|");
        for (qsizetype column = 0; column < widths.size(); ++column)
            text += QLatin1Char(' ') + cells.value(column).leftJustified(widths[column]) + QStringLiteral(" |");
        return text + QLatin1Char('\n');
    };
    QStringList rule;
    // Each dash run is exactly as wide as its column, so line() adds no padding that would break
    // the Markdown rule.
    for (qsizetype width : widths)
        rule.append(QString(width, QLatin1Char('-')));

    QString text = line(head) + line(rule);
    for (const QStringList &row : m_rows)
        text += line(row);
    if (!m_notes.isEmpty())
        text += QLatin1Char('\n');
    for (const QString &note : m_notes)
        text += QStringLiteral("- ") + note + QLatin1Char('\n');
    return text;
}

}
