// SPDX-License-Identifier: MIT
#include "files/loadpicture.h"

#include <QCoreApplication>
#include <QTest>

#include <windows.h>

// Windows opens devices and named pipes by path like files, and a read from them may
// never return: given as a picture's path, each must fail as a missing file does.
class tst_windowsdevices : public QObject
{
    Q_OBJECT

private slots:
    void refusedAtOnce_data();
    void refusedAtOnce();
};

void tst_windowsdevices::refusedAtOnce_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("listening");
    QTest::newRow("the NUL device") << QStringLiteral("\\\\.\\NUL") << false;
    QTest::newRow("the console") << QStringLiteral("CONIN$") << false;
    // A server that never writes: a read would wait for it for ever.
    QTest::newRow("a named pipe with a silent server")
        << QStringLiteral("\\\\.\\pipe\\dornavey-test-%1").arg(QCoreApplication::applicationPid()) << true;
}

void tst_windowsdevices::refusedAtOnce()
{
    QFETCH(QString, path);
    QFETCH(bool, listening);
    HANDLE server = INVALID_HANDLE_VALUE;
    if (listening) {
        server = CreateNamedPipeW(reinterpret_cast<const wchar_t *>(path.utf16()), PIPE_ACCESS_OUTBOUND,
                                  PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
        QVERIFY(server != INVALID_HANDLE_VALUE);
    }
    QVERIFY(!files::loadPicture(path));
    if (server != INVALID_HANDLE_VALUE)
        CloseHandle(server);
}

QTEST_MAIN(tst_windowsdevices)
#include "tst_windowsdevices.moc"
