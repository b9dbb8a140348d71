// SPDX-License-Identifier: MIT
#include "controls/directorylist.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <QTest>

#include <algorithm>

// The folder list on a system with more drives than C: and Z:, mapped after them
// (tests/wine/qtest.sh --drives): the drives come in the order of their letters.
class tst_windowsdrives : public QObject
{
    Q_OBJECT

private slots:
    void drivesInOrder();
};

void tst_windowsdrives::drivesInOrder()
{
    controls::DirectoryList list;
    list.show();
    QAbstractItemModel *model = list.model();
    QVERIFY(model);
    const auto drives = [model] {
        QStringList names;
        for (int row = 0; row < model->rowCount(); ++row)
            names.append(model->index(row, 0).data().toString());
        return names;
    };
    QTRY_VERIFY_WITH_TIMEOUT(drives().size() >= 4, 10000);
    QStringList sorted = drives();
    std::sort(sorted.begin(), sorted.end());
    // The model sorts a moment after it lists.
    QTRY_COMPARE_WITH_TIMEOUT(drives(), sorted, 10000);
}

QTEST_MAIN(tst_windowsdrives)
#include "tst_windowsdrives.moc"
