// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace bench {

// The benchmark's one table: each figure beside its reference, ratio and target, and
// notes under it. Laid out as Markdown, so that it can go into the README as it is.
class Table
{
public:
    void row(const QString &figure, const QString &value, const QString &reference,
             const QString &ratio, const QString &target, const QString &meets);
    // A row against a target that a ratio must not pass.
    void ratioRow(const QString &figure, const QString &value, const QString &reference,
                  double ratio, double most);
    void note(const QString &text);
    // Takes the rows and notes that a measuring program printed: a row a line, its cells
    // separated by tabs, and notes beginning with "# ".
    void take(const QByteArray &printed);

    bool allMet() const;
    QString layOut() const;

private:
    QList<QStringList> m_rows;
    QStringList m_notes;
};

QString ratioText(double ratio);
QString verdict(bool meets);

}
