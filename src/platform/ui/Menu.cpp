/*
 * Keeps a QMenu's actions in the same order as the owned items, inserting each item's QAction
 * before the action of the item it precedes. The QMenu's show and hide signals run menuShown() and
 * menuHidden(), which pair Application::beginModal() and endModal() through the open_ flag. A
 * repeated signal or the destructor therefore never ends a depth the menu did not begin. popUp()
 * places the menu beside the view in screen pixels, runs it synchronously and maps the chosen
 * QAction back to its item.
 */
#include "platform/ui/Menu.h"

#include "platform/ui/Application.h"
#include "platform/ui/ControlsStyle.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <algorithm>

namespace platform {

Menu::Menu(const QString& title) : title_(title), menu_(std::make_unique<QMenu>(title))
{
    menu_->setStyleSheet(menuStyleSheet());
    // The QMenu is the connections' context, so they go away with it.
    QObject::connect(menu_.get(), &QMenu::aboutToShow, menu_.get(), [this] { menuShown(); });
    QObject::connect(menu_.get(), &QMenu::aboutToHide, menu_.get(), [this] { menuHidden(); });
}

Menu::~Menu()
{
    // Ends the modal depth if the menu is destroyed while still open.
    menuHidden();
}

std::unique_ptr<Menu> Menu::copy() const
{
    auto menu = std::make_unique<Menu>(title_);
    for (const auto& item : items_)
        menu->addItem(item->copy());
    return menu;
}

MenuItem* Menu::itemAtIndex(int index) const
{
    return index >= 0 && index < numberOfItems() ? items_[index].get() : nullptr;
}

MenuItem* Menu::itemWithTag(int tag) const
{
    // When several items share a tag, the first one is returned.
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return item->tag() == tag; });
    return it == items_.end() ? nullptr : it->get();
}

int Menu::indexOfItem(const MenuItem* item) const
{
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& own) { return own.get() == item; });
    return it == items_.end() ? -1 : int(it - items_.begin());
}

std::vector<MenuItem*> Menu::itemArray() const
{
    std::vector<MenuItem*> items;
    for (const auto& item : items_)
        items.push_back(item.get());
    return items;
}

MenuItem* Menu::addItem(std::unique_ptr<MenuItem> item)
{
    return insertItem(std::move(item), numberOfItems());
}

MenuItem* Menu::addItem(const QString& title, MenuItem::Action action, const QString& keyEquivalent)
{
    auto item = std::make_unique<MenuItem>(title, keyEquivalent);
    item->setAction(std::move(action));
    return addItem(std::move(item));
}

MenuItem* Menu::insertItem(std::unique_ptr<MenuItem> item, int index)
{
    // An index past the end appends: with 3 items, index 7 becomes 3 and the action is inserted
    // before nothing, at the end.
    index = std::clamp(index, 0, numberOfItems());
    QAction* before = index < numberOfItems() ? items_[index]->qAction() : nullptr;
    menu_->insertAction(before, item->qAction());
    items_.insert(items_.begin() + index, std::move(item));
    return items_[index].get();
}

void Menu::removeItemAtIndex(int index)
{
    if (index < 0 || index >= numberOfItems())
        return;
    menu_->removeAction(items_[index]->qAction());
    items_.erase(items_.begin() + index);
}

MenuItem* Menu::popUp(View* view, RectEdge edge)
{
    Window* window = view ? view->window() : nullptr;
    QWidget* host = window ? window->hostWidget() : nullptr;
    // A null view, a view without a window or host, or a hidden host returns null without showing
    // the menu.
    if (!host || !host->isVisible())
        return nullptr;
    const Rect r = view->convertRectTo(view->bounds(), nullptr);
    // Flipped with the host's height: in a 400-high host, a view from y 350 to 380 gets Qt top 20.
    const QRect local(qRound(r.minX()), qRound(host->height() - r.maxY()), qRound(r.width()), qRound(r.height()));
    const QRect onScreen(host->mapToGlobal(local.topLeft()), local.size());
    // The menu's own show and hide signals hold the modal depth while it runs.
    QAction* chosen = menu_->exec(popUpPosition(onScreen, menu_->sizeHint(), edge));
    // A dismissed menu returns a null action, which matches no item.
    const auto it = std::find_if(items_.begin(), items_.end(),
                                 [&](const auto& item) { return chosen && item->qAction() == chosen; });
    return it == items_.end() ? nullptr : it->get();
}

QPoint Menu::popUpPosition(const QRect& viewOnScreen, QSize menuSize, RectEdge edge)
{
    const QRect& v = viewOnScreen;
    switch (edge) {
    case RectEdge::MaxY:
        // MaxY is the top edge, so the menu sits above the view: a view at top 100 with a 60-high
        // menu puts it at y 40.
        return {v.left(), v.top() - menuSize.height()};
    case RectEdge::MinY:
        return {v.left(), v.top() + v.height()};
    case RectEdge::MinX:
        return {v.left() - menuSize.width(), v.top()};
    case RectEdge::MaxX:
        return {v.left() + v.width(), v.top()};
    }
    return v.topLeft();
}

void Menu::menuShown()
{
    if (open_)
        return;
    open_ = true;
    Application::beginModal();
}

void Menu::menuHidden()
{
    if (!open_)
        return;
    open_ = false;
    Application::endModal();
}

} // namespace platform
