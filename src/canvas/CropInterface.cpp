/*
 * Builds the crop mode's views, bar, ratio menu and tool in one owned bundle, then hands the
 * canvas raw pointers to them. makeCropInterface must run first, because the tool takes references
 * to the views it made. connectCropInterface only copies pointers out of the bundle, and the
 * bundle keeps ownership.
 */
#include "canvas/CropInterface.h"

#include "canvas/CropShapeView.h"
#include "canvas/CropTool.h"
#include "canvas/EffectArgumentView.h"
#include "canvas/ShapeBgView.h"
#include "canvas/SizeView.h"
#include "canvas/SuperView.h"
#include "effects/DropDownButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"

CropInterface::CropInterface() = default;
CropInterface::~CropInterface() = default;

namespace {
// Positions 0 and 2 to 6 of the menu; position 1 is the separator.
const std::pair<const char*, int> RatioItems[] = {
    {"Original", 0}, {"Free", 1}, {"1:1", 2}, {"3:2", 3}, {"4:3", 4}, {"16:9", 5},
};
} // namespace

std::unique_ptr<CropInterface> makeCropInterface(SuperView& canvas, platform::Services& services,
                                                 platform::Size barSize)
{
    auto parts = std::make_unique<CropInterface>();
    parts->cropshapeview = std::make_unique<CropShapeView>();
    parts->shapebgview = std::make_unique<ShapeBgView>();
    parts->sizeview = std::make_unique<SizeView>();
    parts->eaview = std::make_unique<EffectArgumentView>(platform::Rect(0, 0, barSize.width, barSize.height));
    parts->ratiomenu = std::make_unique<platform::Menu>();
    // The tool is made last because it binds references to the four views, the menu and the bar's
    // ratio button, so all of them must already exist.
    parts->tool =
        std::make_unique<CropTool>(canvas, services,
                                   CropTool::Views{*parts->cropshapeview, *parts->shapebgview, *parts->sizeview,
                                                   *parts->eaview, *parts->ratiomenu, *parts->eaview->ibratio()});

    CropTool* tool = parts->tool.get();
    // A separator follows tag 0, so the menu reads Original, separator, Free, 1:1, 3:2, 4:3, 16:9
    // at positions 0 to 6.
    for (const auto& [title, tag] : RatioItems) {
        // Every item calls the same tool method with itself as sender, so the tag set below is
        // what tells the choices apart.
        platform::MenuItem* item = parts->ratiomenu->addItem(QString::fromLatin1(title),
                                                             [tool](QObject* sender) { tool->popupAction(sender); });
        item->setTag(tag);
        if (tag == 0)
            parts->ratiomenu->addItem(platform::MenuItem::separatorItem());
    }
    parts->eaview->ibratio()->setMenu(parts->ratiomenu.get());
    return parts;
}

void connectCropInterface(CropInterface& parts, SuperView& canvas)
{
    canvas.cropshapeview = parts.cropshapeview.get();
    canvas.shapebgview = parts.shapebgview.get();
    canvas.sizeview = parts.sizeview.get();
    canvas.eaview = parts.eaview.get();
    canvas.ibratiomenu = parts.eaview->ibratio();
    // Both outlets get the same tool.
    canvas.crop = parts.tool.get();
    canvas.croptool = parts.tool.get();
}
