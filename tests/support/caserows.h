// SPDX-License-Identifier: MIT
#pragma once

#include <QTest>

struct EveryCase
{
    template <typename Case>
    bool operator()(const Case &) const { return true; }
};

// A `_data()` table of named fixtures: a row for each case that keep takes, named after
// the case, holding its place in cases in the int column named column.
template <typename Cases, typename Keep = EveryCase>
void addCaseRows(const char *column, const Cases &cases, Keep keep = {})
{
    QTest::addColumn<int>(column);
    for (int i = 0; i < int(cases.size()); ++i) {
        if (keep(cases[i]))
            QTest::newRow(cases[i].name) << i;
    }
}
