#include "aboutwindow/frm_aboutbox.h"

#include "platform/services.h"
#include "platform/twips.h"

#include <QPushButton>

frm_aboutbox::frm_aboutbox(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frm_aboutbox"));
    setWindowTitle(tr("About"));

    Command1 = new QPushButton(tr("Done"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(platform::twipsRect(2160, 4200, 3015, 375));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &frm_aboutbox::Command1_Click);

    setFixedSize(platform::twipsSize(5190, 5040));
    move(platform::pixels(2130), platform::pixels(1995));
}

frm_aboutbox::~frm_aboutbox()
{
    platform::endProgram();
}

void frm_aboutbox::Command1_Click()
{
    hide();
}
