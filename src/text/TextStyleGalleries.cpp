/*
 * Builds and wires the In, Out and All text-style galleries, the floating In/Out panel and its
 * controls. The constructor only makes the objects; upWhenAppLoadFinish puts their views in place,
 * starts listening for icon presses and lists every folder, so it must run before any gallery is
 * used. The current kind is read and written either through the Links callbacks or through a
 * member. It picks the gallery that presses, the panel and the actions act on. The destructor
 * drops the observer that upWhenAppLoadFinish registered.
 */
#include "text/TextStyleGalleries.h"

#include "modal/MyLog.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/SystemLog.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Button.h"
#include "platform/ui/SegmentedControl.h"
#include "text/TextStyleCollectionView.h"
#include "text/TextStyleLibrary.h"
#include "text/TextStyleViewController.h"
#include "text/TextStyleWindow.h"
#include "text/TextViewBox.h"

#include <QCoreApplication>

namespace {

// The panel: the gallery, three whole rows of icons, above a row of controls.
constexpr double kPanelWidth = 340;
constexpr double kPanelHeight = 270;
constexpr double kMargin = 8;
constexpr double kButtonHeight = 26;
// Above the 8-point bottom margin and the 26-point button row: (8, 42, 324, 220), and 220 is
// exactly 3 × 74 − 2, three whole rows.
const platform::Rect kPanelGallery(kMargin, 2 * kMargin + kButtonHeight, kPanelWidth - 2 * kMargin,
                                   kPanelHeight - 3 * kMargin - kButtonHeight);
// In the text panel: the All gallery, then a column of Save, Add, Remove and the In button.
constexpr double kAllX = 375;
constexpr double kAllWidth = 220;
// The side column starts 4 points right of the All gallery, at x 599.
constexpr double kSideX = kAllX + kAllWidth + 4;
constexpr double kSideButtonWidth = 56;
constexpr double kSideButtonHeight = 22;
constexpr double kPanelButtonWidth = 64;

// The translation context is this class's name for every title made here.
QString tr(const char* text)
{
    return QCoreApplication::translate("TextStyleGalleries", text);
}

std::unique_ptr<platform::Button> titledButton(const platform::Rect& frame, const QString& title,
                                               platform::Control::Action action)
{
    auto button = std::make_unique<platform::Button>(frame);
    button->setTitle(title);
    button->setAction(std::move(action));
    return button;
}

} // namespace

// Save, Add and Remove: one set in the panel, one beside the All gallery.
struct TextStyleGalleries::Buttons {
    // Index 0 of each pair is the panel's button, index 1 the one beside the All gallery.
    std::unique_ptr<platform::Button> save[2];
    std::unique_ptr<platform::Button> add[2];
    std::unique_ptr<platform::Button> remove[2];
};

TextStyleGalleries::TextStyleGalleries(platform::NotificationCenter& notifications, Links links)
    : notifications_(notifications), links_(std::move(links)),
      textWindow_(std::make_unique<TextStyleWindow>(platform::Rect(0, 0, kPanelWidth, kPanelHeight))),
      textsvcin_(std::make_unique<TextStyleViewController>(kPanelGallery, notifications)),
      textsvcout_(std::make_unique<TextStyleViewController>(kPanelGallery, notifications)),
      textsvcall_(std::make_unique<TextStyleViewController>(platform::Rect(kAllX, 2, kAllWidth, 0), notifications)),
      buttons_(std::make_unique<Buttons>())
{
    typeSwitch_ = std::make_unique<platform::SegmentedControl>(platform::Rect(kMargin, kMargin, 110, kButtonHeight),
                                                               QStringList{tr("In"), tr("Out")});
    // The panel's switch starts on In, the gallery showPanelGallery(0) shows later.
    typeSwitch_->setSelectedSegment(0);
    typeSwitch_->setAction([this](QObject* sender) { btnChangeTextStyleType(sender); });
    btntextin_ = titledButton(platform::Rect(kSideX, 0, kSideButtonWidth, kSideButtonHeight), tr("In/Out"),
                              [this](QObject* sender) { btnTextStyleIn(sender); });
    const char* titles[] = {"Save", "Add", "Remove"};
    std::unique_ptr<platform::Button>* sets[] = {buttons_->save, buttons_->add, buttons_->remove};
    const platform::Control::Action actions[] = {[this](QObject* s) { saveTextStyle(s); },
                                                 [this](QObject* s) { addTextStyle(s); },
                                                 [this](QObject* s) { removeTextStyle(s); }};
    for (int i = 0; i < 3; ++i) {
        // Panel buttons sit at x 128, 196 and 264, right of the switch; the last ends at 328,
        // inside the 8-point margin.
        const double panelX = 128 + i * (kPanelButtonWidth + 4);
        sets[i][0] =
            titledButton(platform::Rect(panelX, kMargin, kPanelButtonWidth, kButtonHeight), tr(titles[i]), actions[i]);
        // The side copy shares the panel copy's action; its origin is set in upWhenAppLoadFinish.
        sets[i][1] =
            titledButton(platform::Rect(kSideX, 0, kSideButtonWidth, kSideButtonHeight), tr(titles[i]), actions[i]);
    }
}

TextStyleGalleries::~TextStyleGalleries()
{
    notifications_.removeObserver(this);
}

void TextStyleGalleries::upWhenAppLoadFinish(platform::View* tmview)
{
    saveMyLog(QStringLiteral("IMEffectController init some data for app load finish begin"));
    for (TextStyleViewController* gallery : {textsvcout_.get(), textsvcall_.get(), textsvcin_.get()})
        gallery->awakeFromNib();
    platform::View* panel = textWindow_->view();
    panel->addSubview(textsvcout_->getCollectionView());
    panel->addSubview(textsvcin_->getCollectionView());
    panel->addSubview(typeSwitch_.get());
    // Only the panel set (index 0) goes into the panel.
    for (auto* set : {buttons_->save, buttons_->add, buttons_->remove})
        panel->addSubview(set[0].get());
    // Without a text panel the All gallery and the side column are never added to any view.
    if (tmview) {
        const double height = tmview->bounds().height();
        textsvcall_->getCollectionView()->setFrame(platform::Rect(kAllX, 2, kAllWidth, height - 8));
        tmview->addSubview(textsvcall_->getCollectionView());
        // From the top down, as high as the gallery.
        const double top = height - 6 - kSideButtonHeight;
        int row = 0;
        for (platform::Button* button :
             {buttons_->save[1].get(), buttons_->add[1].get(), buttons_->remove[1].get(), btntextin_.get()}) {
            button->setFrameOrigin({kSideX, top - row++ * (kSideButtonHeight + 2)});
            tmview->addSubview(button);
        }
    }
    // Presses on icons arrive as this notification and go to updateSelectTextStyleItem.
    notifications_.addObserver(this, TextViewBox::SelectNotification, nullptr,
                               [this](const platform::Notification& n) { updateSelectTextStyleItem(n); });
    for (int kind : {1, 2, 0}) {
        // Kinds 1, 2 and 0 map to the Out, All and In galleries, each filled from its built-in and
        // user folder.
        TextStyleViewController& gallery = kind == 0 ? *textsvcin_ : kind == 1 ? *textsvcout_ : *textsvcall_;
        gallery.loadTextStyleTemplate(TextStyleLibrary::builtInFolder(kind), TextStyleLibrary::userFolder(kind));
    }
    showPanelGallery(0);
    // The panel shows In, yet All is made current, the kind used by presses in the text panel.
    setNtextstyletype(2);
    saveMyLog(QStringLiteral("IMEffectController init some data for app load finish end"));
}

int TextStyleGalleries::ntextstyletype() const
{
    // With no getter linked, the member, 2 at the start, holds the kind.
    return links_.ntextstyletype ? links_.ntextstyletype() : ntextstyletype_;
}

void TextStyleGalleries::setNtextstyletype(int kind)
{
    if (links_.setNtextstyletype)
        links_.setNtextstyletype(kind);
    else
        ntextstyletype_ = kind;
}

TextStyleViewController& TextStyleGalleries::getCurTsvc() const
{
    switch (ntextstyletype()) {
    case 0:
        return *textsvcin_;
    case 1:
        return *textsvcout_;
    default:
        return *textsvcall_;
    }
}

int TextStyleGalleries::getSelectTextStyleIndnex() const
{
    return getCurTsvc().selectedIndex();
}

void TextStyleGalleries::updateSelectTextStyleItem(const platform::Notification& notification)
{
    TextStyleViewController& gallery = getCurTsvc();
    // An empty current gallery ignores the press.
    if (gallery.count() == 0)
        return;
    int pressed = -1;
    for (int i = 0; i < gallery.count(); ++i) {
        TextViewBox* box = gallery.box(i);
        // A press from a box of another gallery matches none here, so the current gallery's
        // selection is cleared and nothing is applied.
        if (box == notification.object) {
            box->setLayerShow();
            box->setIsselect(true);
            box->setNeedsDisplay();
            pressed = i;
        } else if (box->isselect()) {
            box->setLayerHide();
            box->setIsselect(false);
            box->setNdoubleclick(0);
        }
    }
    if (pressed < 0)
        return;
    const int clicks = gallery.box(pressed)->ndoubleclick();
    // A click count of 1 or 2 applies the style; other counts only select the icon.
    if (clicks == 1 || clicks == 2)
        selectTextStylePath(gallery.getTexticons()[size_t(pressed)].textstyle_path);
}

void TextStyleGalleries::btnTextStyleIn(QObject*)
{
    setNtextstyletype(0);
    typeSwitch_->setSelectedSegment(0);
    showPanelGallery(0);
    // The panel is placed only when the canvas is in a window and the button is in a view;
    // otherwise it opens where it last stood.
    platform::Window* main = links_.canvas ? links_.canvas->window() : nullptr;
    platform::View* button = btntextin_.get();
    if (main && button->superview()) {
        // Centred above the button, which is placed in its window.
        const platform::Rect b = button->superview()->convertRectTo(button->frame(), nullptr);
        // Example: a 56 × 22 button at (599, 300) in a window at (100, 200) gives (599 + 28 + 100
        // − 170, 300 + 22 + 200 + 80) = (557, 602).
        const platform::Point origin(b.origin.x + b.size.width * 0.5 + main->frame().origin.x - kPanelWidth * 0.5,
                                     b.origin.y + b.size.height + main->frame().origin.y + 80);
        textWindow_->setFrameOrigin(origin);
    }
    textWindow_->makeKeyAndOrderFront();
}

void TextStyleGalleries::btnChangeTextStyleType(QObject* sender)
{
    const auto* control = dynamic_cast<platform::SegmentedControl*>(sender);
    // A sender that is not a segmented control, such as a direct call with none, falls back to the
    // panel's own switch.
    setNtextstyletype(control ? control->selectedSegment() : typeSwitch_->selectedSegment());
    // The kind is read back through the link, so the gallery shown follows what the store actually
    // holds.
    showPanelGallery(ntextstyletype());
}

void TextStyleGalleries::showPanelGallery(int kind)
{
    // Any kind other than 0 or 1, such as All, hides both panel galleries.
    textsvcin_->getCollectionView()->setHidden(kind != 0);
    textsvcout_->getCollectionView()->setHidden(kind != 1);
}

void TextStyleGalleries::fail(const QString& line)
{
    platform::beep();
    platform::systemLog(line);
}
