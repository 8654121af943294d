/*
 * Runs the ratio menu and the orientation button. Choosing an item checks every item with its
 * title, names it on the drop-down, stores its ratio value when it has one, sets the canvas's
 * ratio and redraws the rectangle from the choice. upPopMenuForCrop puts back the title and ratio
 * of the last confirmed crop. cropDirection flips the stored orientation and inverts the ratio.
 */
#include "canvas/CropTool.h"

#include "canvas/CropDefaults.h"
#include "canvas/ShapeBgView.h"
#include "canvas/SuperView.h"
#include "effects/DropDownButton.h"
#include "effects/EffectCarriedView.h"
#include "platform/services/Services.h"
#include "platform/services/UserDefaults.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"

// The ratio menu and the orientation button.

namespace {
// Every item of `menu` titled `title` gets the check mark, the others lose it.
void checkItemsTitled(platform::Menu& menu, const QString& title)
{
    for (platform::MenuItem* item : menu.itemArray())
        item->setState(item->title() == title ? 1 : 0);
}
} // namespace

void CropTool::popupAction(QObject* sender)
{
    // Senders that are not menu items are ignored.
    const auto* chosen = qobject_cast<const platform::MenuItem*>(sender);
    if (!chosen)
        return;
    checkItemsTitled(views_.ratiomenu, chosen->title());
    views_.ibratiomenu.setStritemname(chosen->title());
    const CropGeometry::RatioChoice choice = geometry().ratioChoice(chosen->tag());
    // A choice without a ratio value leaves the stored default unchanged.
    if (choice.ratioValue)
        services_.defaults().setInteger(*choice.ratioValue, cropdefaults::RatioValue);
    canvas_.setDwh(choice.dwh);
    // The dimmed surround is reset to cover the whole carrier before the new rectangle is drawn.
    if (canvas_.ecview)
        views_.shapebgview.setvRect(canvas_.ecview->frame());
    updateOverlay(choice.rect);
}

void CropTool::upPopMenuForCrop()
{
    const QString& title = canvas_.strpopmenuforcrop();
    platform::Menu& menu = views_.ratiomenu;
    views_.ibratiomenu.setStritemname(title);
    // The ratio that goes with the title: a later choice that was cancelled must not stay in force.
    if (confirmedDwh_)
        canvas_.setDwh(*confirmedDwh_);
    // An empty menu resets the stored ratio value to 0 and checks nothing.
    if (menu.numberOfItems() == 0) {
        services_.defaults().setInteger(0, cropdefaults::RatioValue);
        return;
    }
    checkItemsTitled(menu, title);
    // When no item has the title, position stays 0; when several do, the last one wins.
    int position = 0;
    for (int i = 0; i < menu.numberOfItems(); ++i) {
        if (menu.itemAtIndex(i)->title() == title)
            position = i;
    }
    if (const std::optional<int> value = CropGeometry::ratioValueAtPosition(position))
        services_.defaults().setInteger(*value, cropdefaults::RatioValue);
}

void CropTool::cropDirection()
{
    platform::UserDefaults& defaults = services_.defaults();
    // Toggles the stored direction between 0 and 1: 0 gives 1, 1 gives 0.
    defaults.setInteger(1 - defaults.integerForKey(cropdefaults::RatioDirection), cropdefaults::RatioDirection);
    // A ratio of 0 stays 0 instead of being divided into.
    if (canvas_.dwh() != 0)
        canvas_.setDwh(1 / canvas_.dwh());
    updateOverlay(geometry().swapOrientation(rect()));
}
