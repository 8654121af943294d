/*
 * Builds the canvas's tool bar parts in two steps. makeCanvasInterface creates the buttons,
 * indicator, Cancel button, Edit menu and overlays without any canvas. connectCanvasInterface
 * later hands raw pointers to them to a SuperView and its tool view. The CanvasInterface keeps
 * ownership, so it must outlive the canvas's use of those outlets. The Buttons table and the
 * outlet list in connectCanvasInterface are matched by index, so their orders must agree.
 */
#include "canvas/CanvasInterface.h"

#include "canvas/BigView.h"
#include "canvas/RectView.h"
#include "canvas/ShapeView.h"
#include "canvas/SuperView.h"
#include "canvas/ToolIcon.h"
#include "platform/ui/Button.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ProgressIndicator.h"

#include <QString>

using platform::Rect;

namespace {
constexpr double ButtonSize = 36;
constexpr double ButtonGap = 6;
constexpr double GroupGap = 22;
constexpr double IndicatorSize = 32;
constexpr double CancelWidth = 80;
constexpr double CancelHeight = 26;

// The icons of the fourteen buttons in their order; a group break comes before the named ones.
struct ButtonSpec {
    const char* icon;
    bool startsGroup;
};
const ButtonSpec Buttons[] = {
    {"open", false}, {"compare", true},    {"crop", false},     {"rotate", false}, {"flip", false},
    {"flop", false}, {"save", true},       {"share", false},    {"print", false},  {"random", true},
    {"text", true},  {"tiltshift", false}, {"vignette", false}, {"adjust", false},
};
} // namespace

CanvasInterface::CanvasInterface() = default;
CanvasInterface::~CanvasInterface() = default;

std::unique_ptr<CanvasInterface> makeCanvasInterface(platform::Size toolbarSize)
{
    auto parts = std::make_unique<CanvasInterface>();
    // Both start at the origin, and their placement is left to whoever lays out the window.
    parts->ibprogress = std::make_unique<platform::ProgressIndicator>(Rect(0, 0, IndicatorSize, IndicatorSize));
    parts->ibcancel = std::make_unique<platform::Button>(Rect(0, 0, CancelWidth, CancelHeight));

    // Buttons are centred vertically in the tool bar: a 48-point bar gives y = (48 - 36) / 2 = 6.
    const double y = (toolbarSize.height - ButtonSize) / 2;
    double x = 12;
    for (const ButtonSpec& spec : Buttons) {
        if (spec.startsGroup)
            x += GroupGap - ButtonGap;
        auto button = std::make_unique<platform::Button>(Rect(x, y, ButtonSize, ButtonSize));
        const QString name = QString::fromLatin1(spec.icon);
        button->setImage(toolIcon(name));
        button->setAlternateImage(toolIcon(name + QStringLiteral("_hover")));
        parts->buttons.push_back(std::move(button));
        x += ButtonSize + ButtonGap;
    }

    parts->editMenu = std::make_unique<platform::Menu>(QStringLiteral("Edit"));
    parts->shapeView = std::make_unique<ShapeView>();
    parts->rectView = std::make_unique<RectView>();
    parts->bigView = std::make_unique<BigView>();
    return parts;
}

void connectCanvasInterface(CanvasInterface& parts, SuperView& c, platform::View* toolview)
{
    // Same order as the Buttons table: the button of entry i goes into outlet i.
    platform::Button** outlets[] = {&c.btnload, &c.btncontrast,  &c.btncrop,     &c.btnrotation, &c.btnflip,
                                    &c.btnflop, &c.btnsave,      &c.btnshare,    &c.btnprint,    &c.btnrandom,
                                    &c.btnText, &c.btnTilfShift, &c.btnVignette, &c.btnArgument};
    for (size_t i = 0; i < parts.buttons.size(); ++i) {
        *outlets[i] = parts.buttons[i].get();
        if (toolview)
            toolview->addSubview(parts.buttons[i].get());
    }

    // Items start without an action, so disabled, until the canvas gives the tools out.
    const std::pair<const char*, platform::MenuItem**> items[] = {
        {"Crop", &c.ibmenueditcrop}, {"Rotate", &c.ibmenueditrotation}, {"Flip", &c.ibmenueditflip},
        {"Flop", &c.ibmenueditflop}, {"Compare", &c.ibmenueditcompare}, {"Random", &c.ibmenueditrandom},
        {"Save", &c.ibmenueditsave}, {"Share", &c.ibmenueditshare},     {"Print", &c.ibmenueditprint},
    };
    for (const auto& [title, outlet] : items)
        *outlet = parts.editMenu->addItem(QString::fromLatin1(title));

    c.ibprogress = parts.ibprogress.get();
    c.ibcancel = parts.ibcancel.get();
    c.shapeView = parts.shapeView.get();
    c.rectView = parts.rectView.get();
    c.bigView = parts.bigView.get();
    // Ctrl+A stays with the text entry; selecting every object takes the shift key too.
    platform::MenuItem* selectAll = parts.editMenu->addItem(
        QStringLiteral("Select All Text"), [&c](QObject* sender) { c.nodeSelectAll(sender); }, QStringLiteral("A"));
    selectAll->setKeyEquivalentModifierMask(platform::EventModifier::Command);
    // Called only after every outlet above is assigned, so the canvas's action wiring finds the
    // buttons, items and overlays in place.
    c.connectActions();
}
