#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/NativeView.h"

#include <QToolButton>
#include <memory>

// A button that opens a menu of titled items. As a pop-up it shows the selected item's title and a
// check mark beside that item; as a pull-down its first item is its fixed title and is not listed.
// Choosing an item selects it and sends the action; selecting from code sends nothing.
namespace platform {

class PopUpButton : public Control, public NativeView<QToolButton> {
    Q_OBJECT
public:
    explicit PopUpButton(const Rect& frame = {}, bool pullsDown = false);
    ~PopUpButton() override;

    bool pullsDown() const { return pullsDown_; }
    void setPullsDown(bool pullsDown);
    Menu* menu() const { return menu_.get(); }

    void addItemWithTitle(const QString& title);
    void addItemsWithTitles(const QStringList& titles);
    void removeAllItems();
    int numberOfItems() const { return menu_->numberOfItems(); }
    MenuItem* itemAtIndex(int index) const { return menu_->itemAtIndex(index); }
    QString itemTitleAtIndex(int index) const;

    // -1 when nothing is selected.
    int indexOfSelectedItem() const { return selected_; }
    MenuItem* selectedItem() const { return menu_->itemAtIndex(selected_); }
    QString titleOfSelectedItem() const;
    void selectItemAtIndex(int index);
    bool selectItemWithTag(int tag);
    QString title() const { return native()->text(); }

private:
    void choose(MenuItem* item);
    void refresh();

    std::unique_ptr<Menu> menu_;
    bool pullsDown_;
    int selected_ = -1;
};

} // namespace platform
