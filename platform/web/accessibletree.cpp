// SPDX-License-Identifier: MIT
#include "platform/web/accessibletree.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <private/qguiapplication_p.h>

#include <emscripten.h>

// accessibletree.js
extern "C" void dornavey_show_accessible_tree(const char *json);

namespace platform {
namespace {

// The ARIA role of each kind of control the windows are made of; those not
// named here are plain containers, which a screen reader passes through.
const char *ariaRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Window:
    case QAccessible::Dialog:
        return "dialog";
    case QAccessible::AlertMessage:
        return "alertdialog";
    case QAccessible::MenuBar:
        return "menubar";
    case QAccessible::PopupMenu:
        return "menu";
    case QAccessible::MenuItem:
        return "menuitem";
    case QAccessible::Button:
        return "button";
    case QAccessible::CheckBox:
        return "checkbox";
    case QAccessible::RadioButton:
        return "radio";
    case QAccessible::Graphic:
        return "img";
    case QAccessible::Link:
        return "link";
    case QAccessible::Tree:
        return "tree";
    case QAccessible::TreeItem:
        return "treeitem";
    case QAccessible::List:
        return "listbox";
    case QAccessible::ListItem:
        return "option";
    case QAccessible::EditableText:
        return "textbox";
    case QAccessible::Grouping:
        return "group";
    case QAccessible::StaticText:
        return "text";
    case QAccessible::ScrollBar:
        return "scrollbar";
    default:
        return "";
    }
}

bool leftOut(QAccessibleInterface *node)
{
    const QAccessible::State state = node->state();
    // A window's title bar is drawn by Qt on the web, not a control of the window.
    return state.invisible || state.offscreen || node->role() == QAccessible::TitleBar
        || node->role() == QAccessible::Separator;
}

QJsonObject describe(QAccessibleInterface *node, int depth)
{
    const QAccessible::State state = node->state();
    const QRect rect = node->rect();
    QJsonObject described {
        {QStringLiteral("id"), qint64(QAccessible::uniqueId(node))},
        {QStringLiteral("role"), QLatin1String(ariaRole(node->role()))},
        {QStringLiteral("name"), node->text(QAccessible::Name)},
        {QStringLiteral("rect"), QJsonArray {rect.x(), rect.y(), rect.width(), rect.height()}},
    };
    const QString description = node->text(QAccessible::Description);
    if (!description.isEmpty())
        described.insert(QStringLiteral("description"), description);
    if (node->role() == QAccessible::EditableText || node->role() == QAccessible::StaticText)
        described.insert(QStringLiteral("value"), node->text(QAccessible::Value));
    if (state.disabled)
        described.insert(QStringLiteral("disabled"), true);
    if (state.focused)
        described.insert(QStringLiteral("focused"), true);
    if (state.checkable)
        described.insert(QStringLiteral("checked"), bool(state.checked));
    if (state.expandable)
        described.insert(QStringLiteral("expanded"), bool(state.expanded));
    if (state.selectable)
        described.insert(QStringLiteral("selected"), bool(state.selected));
    if (state.readOnly)
        described.insert(QStringLiteral("readonly"), true);
    if (node->role() == QAccessible::MenuItem && node->childCount() > 0)
        described.insert(QStringLiteral("haspopup"), true);
    if (state.modal)
        described.insert(QStringLiteral("modal"), true);
    // Bounded, as a model's tree could loop.
    QJsonArray children;
    if (depth < 32) {
        for (int i = 0, count = node->childCount(); i < count; ++i) {
            QAccessibleInterface *child = node->child(i);
            if (child && child->isValid() && !leftOut(child))
                children.append(describe(child, depth + 1));
        }
    }
    if (!children.isEmpty())
        described.insert(QStringLiteral("children"), children);
    return described;
}

class AccessibleTree : public QObject
{
public:
    explicit AccessibleTree(QObject *parent)
        : QObject(parent)
    {
        m_update.setSingleShot(true);
        m_update.setInterval(0);
        connect(&m_update, &QTimer::timeout, this, &AccessibleTree::show);
    }

    // Whatever changed, the tree is described again once the program has done
    // what it is doing; the page changes only what differs.
    void changed() { m_update.start(); }

private:
    void show()
    {
        QJsonArray windows;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(window);
            if (node && node->isValid() && !leftOut(node))
                windows.append(describe(node, 0));
        }
        const QByteArray json = QJsonDocument(windows).toJson(QJsonDocument::Compact);
        if (json == m_shown)
            return;
        m_shown = json;
        dornavey_show_accessible_tree(json.constData());
    }

    QTimer m_update;
    QByteArray m_shown;
};

QPointer<AccessibleTree> tree;

void noteChange(QAccessibleEvent *)
{
    if (tree)
        tree->changed();
}

}

void mirrorAccessibleTree()
{
    tree = new AccessibleTree(QCoreApplication::instance());
    QAccessible::installUpdateHandler(noteChange);
    // Qt tells its accessibility handler of changes only once something listens;
    // a page cannot tell whether a screen reader does, so the mirror always listens.
    if (QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration()) {
        if (QPlatformAccessibility *accessibility = integration->accessibility())
            accessibility->setActive(true);
    }
    tree->changed();
}

}

// The page's element for the control id was pressed: the control does its own
// action for a press, or shows its menu, once the page's handler has returned.
extern "C" EMSCRIPTEN_KEEPALIVE void dornavey_press_accessible(unsigned id)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), [id] {
        QAccessibleInterface *node = QAccessible::accessibleInterface(QAccessible::Id(id));
        QAccessibleActionInterface *actions = node && node->isValid() ? node->actionInterface() : nullptr;
        if (!actions)
            return;
        const QStringList names = actions->actionNames();
        for (const QString &action : {QAccessibleActionInterface::pressAction(),
                                      QAccessibleActionInterface::showMenuAction(),
                                      QAccessibleActionInterface::toggleAction()}) {
            if (names.contains(action)) {
                actions->doAction(action);
                return;
            }
        }
    }, Qt::QueuedConnection);
}
