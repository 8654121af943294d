#pragma once

#include "platform/ui/MenuItem.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

class QMenu;

// A menu of items, shown as a QMenu. While it is open (popped up, pulled down from a button or from
// the menu bar) it holds the modal depth, so timers wait for the menu as they wait for a dialog.
namespace platform {

class View;

// The edge of a view a menu opens beside; the y edges are y-up (MaxY is the top).
enum class RectEdge { MinX = 0, MinY = 1, MaxX = 2, MaxY = 3 };

class Menu {
public:
    explicit Menu(const QString& title = {});
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // A new menu with a copy of every item.
    std::unique_ptr<Menu> copy() const;

    QString title() const { return title_; }
    int numberOfItems() const { return int(items_.size()); }
    MenuItem* itemAtIndex(int index) const;
    MenuItem* itemWithTag(int tag) const;
    int indexOfItem(const MenuItem* item) const; // -1 when absent
    std::vector<MenuItem*> itemArray() const;

    MenuItem* addItem(std::unique_ptr<MenuItem> item);
    MenuItem* addItem(const QString& title, MenuItem::Action action = {}, const QString& keyEquivalent = {});
    // `index` is clamped to 0..numberOfItems().
    MenuItem* insertItem(std::unique_ptr<MenuItem> item, int index);
    void removeItemAtIndex(int index);

    // Shows the menu beside `edge` of the view and returns once it has closed: the chosen item, whose
    // action has run, or null. Nothing happens for a view outside a shown window.
    MenuItem* popUp(View* view, RectEdge edge);
    // Where a menu of `menuSize` goes beside `edge` of `viewOnScreen` (Qt's y-down screen pixels).
    static QPoint popUpPosition(const QRect& viewOnScreen, QSize menuSize, RectEdge edge);

    QMenu* qMenu() const { return menu_.get(); }

private:
    void menuShown();
    void menuHidden();

    QString title_;
    std::unique_ptr<QMenu> menu_;
    std::vector<std::unique_ptr<MenuItem>> items_;
    bool open_ = false;
};

} // namespace platform
