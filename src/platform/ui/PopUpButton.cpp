/*
 * Builds a pop-up or pull-down button on a QToolButton whose menu is the owned Menu. Each added
 * item's action calls choose, which records the item's index and sends the action. refresh
 * rewrites every item's hidden flag and check mark, and the button's text, from pullsDown_ and
 * selected_. Selecting from code goes through selectItemAtIndex and sends nothing.
 */
#include "platform/ui/PopUpButton.h"

#include "platform/ui/ControlsStyle.h"

#include <QSignalBlocker>

namespace platform {

PopUpButton::PopUpButton(const Rect& frame, bool pullsDown)
    : NativeView<QToolButton>(frame), menu_(std::make_unique<Menu>()), pullsDown_(pullsDown)
{
    native()->setProperty("popUp", true);
    styleControl(native());
    native()->setToolButtonStyle(Qt::ToolButtonTextOnly);
    native()->setPopupMode(QToolButton::InstantPopup);
    native()->setMenu(menu_->qMenu());
}

PopUpButton::~PopUpButton()
{
    // The Menu is destroyed after this body but before the base deletes the button, so detaching
    // it first leaves the button no pointer to a destroyed QMenu.
    if (native())
        native()->setMenu(nullptr);
}

void PopUpButton::setPullsDown(bool pullsDown)
{
    pullsDown_ = pullsDown;
    refresh();
}

void PopUpButton::addItemWithTitle(const QString& title)
{
    auto item = std::make_unique<MenuItem>(title);
    MenuItem* raw = item.get();
    raw->setAction([this, raw](QObject*) { choose(raw); });
    menu_->addItem(std::move(item));
    // The first item added to an empty pop-up becomes the selection; a pull-down keeps -1, because
    // its first item is the title.
    if (selected_ < 0 && !pullsDown_)
        selected_ = 0;
    refresh();
}

void PopUpButton::addItemsWithTitles(const QStringList& titles)
{
    for (const QString& title : titles)
        addItemWithTitle(title);
}

void PopUpButton::removeAllItems()
{
    while (menu_->numberOfItems() > 0)
        menu_->removeItemAtIndex(0);
    selected_ = -1;
    refresh();
}

QString PopUpButton::itemTitleAtIndex(int index) const
{
    MenuItem* item = menu_->itemAtIndex(index);
    return item ? item->title() : QString();
}

QString PopUpButton::titleOfSelectedItem() const
{
    return itemTitleAtIndex(selected_);
}

void PopUpButton::selectItemAtIndex(int index)
{
    const QSignalBlocker blocker(native());
    // An index with no item, such as -1 or one past the end, clears the selection.
    selected_ = menu_->itemAtIndex(index) ? index : -1;
    refresh();
}

bool PopUpButton::selectItemWithTag(int tag)
{
    MenuItem* item = menu_->itemWithTag(tag);
    if (!item)
        return false;
    selectItemAtIndex(menu_->indexOfItem(item));
    return true;
}

void PopUpButton::choose(MenuItem* item)
{
    selected_ = menu_->indexOfItem(item);
    refresh();
    sendAction();
}

void PopUpButton::refresh()
{
    for (int i = 0; i < menu_->numberOfItems(); ++i) {
        MenuItem* item = menu_->itemAtIndex(i);
        item->setHidden(pullsDown_ && i == 0);
        item->setState(!pullsDown_ && i == selected_ ? 1 : 0);
    }
    native()->setText(pullsDown_ ? itemTitleAtIndex(0) : titleOfSelectedItem());
}

} // namespace platform
