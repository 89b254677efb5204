/*
 * Builds Qt menus from the game's items and leads a choice back to the item's command. The bar's
 * own entries are made by SetMenu, while a submenu is filled each time it is about to open, down
 * to any depth. The Chooser travels along through AddItem and Fill, and decides when the command
 * runs. Actions refer to the items, so these must outlive them.
 */
#include "platform/desktop/menus.h"

#include "platform/desktop/game_window.h"
#include "platform/desktop/toolkit.h"

#include <QApplication>

namespace velto::platform {
namespace {

using Chooser = std::function<void(const MenuItem&)>;

/// The shortcut is part of the text: given to Qt, it would take the key away from the game.
QString Label(const MenuItem& item)
{
    const QString caption = ToQString(item.Caption);
    return item.Shortcut.key == Key::None ? caption
                                          : caption + '\t' + ToKeySequence(item.Shortcut).toString();
}

void Fill(QMenu& target, const Menu& menu, const Chooser& choose);

/// Adds the item to a menu or the menu bar.
QAction* AddItem(QWidget& owner, const MenuItem& item, const Chooser& choose)
{
    QAction* action = nullptr;
    if (item.Submenu.empty()) {
        action = new QAction(&owner);
        QObject::connect(action, &QAction::triggered, [&item, choose] { choose(item); });
    } else {
        auto* submenu = new QMenu(&owner);
        // Filled only on opening, so captions, ticks and visibility are those of that moment.
        QObject::connect(submenu, &QMenu::aboutToShow,
                         [submenu, &item, choose] { Fill(*submenu, item.Submenu, choose); });
        action = submenu->menuAction();
    }
    action->setText(Label(item));
    action->setEnabled(item.Enabled);
    // Checkable only while ticked, so that a click on an unticked item does not make Qt tick it.
    action->setCheckable(item.Checked);
    action->setChecked(item.Checked);
    owner.addAction(action);
    return action;
}

void Fill(QMenu& target, const Menu& menu, const Chooser& choose)
{
    target.clear();
    // clear() leaves submenus alive, as they are child widgets, and they would pile up with each
    // opening.
    qDeleteAll(target.findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    for (const MenuItem* item : menu) {
        if (!item)
            target.addSeparator();
        else if (item->Visible)
            AddItem(target, *item, choose);
    }
}

/// Runs a copy, since a command may change its own item.
void RunCommand(const MenuItem& item)
{
    if (const auto command = item.OnClick)
        command();
}

} // namespace

MenuBar::MenuBar(QWidget* parent) : QMenuBar(parent)
{
    setNativeMenuBar(false);
    setAutoFillBackground(true); // In full screen it lies over the picture.
}

void MenuBar::SetMenu(const Menu& menu)
{
    clear();
    entries_.clear();
    const Chooser runAfterClosing = [](const MenuItem& item) { Post([&item] { RunCommand(item); }); };
    for (const MenuItem* item : menu) {
        if (item)
            entries_.push_back({item, AddItem(*this, *item, runAfterClosing), item->Caption});
    }
    // AddItem does not look at Visible. Hidden items get an action here too, which a later Refresh
    // can show.
    Refresh();
}

void MenuBar::Refresh()
{
    for (auto& [item, action, caption] : entries_) {
        action->setVisible(item->Visible);
        action->setEnabled(item->Enabled);
        if (caption != item->Caption) {
            caption = item->Caption;
            action->setText(Label(*item));
        }
    }
}

bool MenuBar::IsOpen() const
{
    // Both are needed: an entry can be active without an open menu, and a popup may belong to
    // something else.
    return activeAction() && QApplication::activePopupWidget();
}

void SetMenuBar(const Menu& menu)
{
    TheWindow->Menus().SetMenu(menu);
}

void ShowPopupMenu(const Menu& menu)
{
    const MenuItem* chosen = nullptr;
    {
        // The inner block destroys the popup before the command runs. `chosen` points to the
        // game's item, not into the popup, and stays null if the player dismisses it.
        QMenu popup(TheWindow);
        Fill(popup, menu, [&](const MenuItem& item) { chosen = &item; });
        popup.exec(QCursor::pos());
    }
    if (chosen)
        RunCommand(*chosen);
}

} // namespace velto::platform
