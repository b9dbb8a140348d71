#include "platform/services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// The real platform services, which the other tests replace with a recording.
class tst_services : public QObject
{
    Q_OBJECT

private slots:
    void messageBoxHasNoIconOneOkAndTheTitle();
};

void tst_services::messageBoxHasNoIconOneOkAndTheTitle()
{
    struct Seen
    {
        bool shown = false;
        bool modal = false;
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QMessageBox::StandardButtons standard;
    } seen;

    // Looks at the box once it is up, then presses its button; gives up after five
    // seconds, closing whatever is open, so that a box without a button cannot hang.
    QTimer look;
    int looks = 0;
    connect(&look, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            if (++looks > 500)
                QApplication::closeAllWindows();
            return;
        }
        look.stop();
        seen = {true, box->isModal(), box->windowTitle(), box->text(), box->icon(), {},
                box->standardButtons()};
        for (QAbstractButton *button : box->buttons())
            seen.buttons.append(button->text());
        if (box->buttons().isEmpty())
            box->close();
        else
            box->buttons().first()->click();
    });
    look.start(10);

    platform::messageBox(QStringLiteral("Incorrect path. Please select the correct folder."));

    QVERIFY(seen.shown);
    QVERIFY(seen.modal);
    QCOMPARE(seen.title, "Dornavey Animation");
    QCOMPARE(seen.text, "Incorrect path. Please select the correct folder.");
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QStringList{"OK"});
    QCOMPARE(seen.standard, QMessageBox::StandardButtons(QMessageBox::Ok));
}

QTEST_MAIN(tst_services)
#include "tst_services.moc"
