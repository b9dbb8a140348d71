// SPDX-License-Identifier: MIT
#include "appearance/style.h"

#include "appearance/deferredicon.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>

namespace appearance {
namespace {

class Style : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(icon, option, widget);
        // Made later, when option and widget may be gone: the look depends on neither
        // but the layout direction, which the application gives.
        return deferredIcon([style = QPointer<const Style>(this), icon] {
            return style ? style->QProxyStyle::standardIcon(icon, nullptr, nullptr) : QIcon();
        });
    }
};

}

void installStyle()
{
    QApplication::setStyle(new Style);
}

}
