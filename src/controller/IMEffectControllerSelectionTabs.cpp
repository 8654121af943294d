/*
 * Builds each tab's category menu from the catalogue, switches the browser between the effect,
 * light and border tabs, and runs the thumbnail rebuild. setBrowserView wires the tab buttons and
 * subscribes to cell-click notifications; setKindButtons builds the menus and hides the category
 * buttons. A reload runs prepareReloadImageDate on the main thread, then the polled job runs
 * reloadImageDate or the scripted work off the main thread, and its completion stores the lists
 * and calls `ended`; reloadImageFinish then installs them and opens the effects tab. popupAction
 * narrows the open tab to one category. In the tab helpers any number other than 0 or 1 means the
 * border tab.
 */
#include "controller/IMEffectController.h"

#include "effects/BrowserEffectImageView.h"
#include "effects/BrowserEffectItemView.h"
#include "effects/BrowserEffectsScrollView.h"
#include "effects/BrowserView.h"
#include "effects/DropDownButton.h"
#include "effects/EffectsViewController.h"
#include "modal/IMEffectModule.h"
#include "platform/services/ProgramPaths.h"
#include "platform/services/Services.h"
#include "platform/services/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/MenuItem.h"
#include "render/BrowserLists.h"
#include "render/EffectData.h"
#include "render/EffectKinds.h"

#include <QStringList>
#include <mutex>

namespace {

// How often the main thread looks whether the thumbnails are built.
constexpr double kReloadPollSeconds = 0.5;

// "All" first, then each category the entries use, in catalogue order: the menu's titles are the
// catalogue's own "xmlkind" values.
std::unique_ptr<platform::Menu> makeKindMenu(const QStringList& kinds, const platform::MenuItem::Action& action)
{
    // Empty and repeated kinds are skipped, and order of first use is kept: kinds {A, "", B, A}
    // give the all title, then A, then B.
    auto menu = std::make_unique<platform::Menu>();
    QStringList titles{effectkinds::all};
    for (const QString& kind : kinds) {
        if (!kind.isEmpty() && !titles.contains(kind))
            titles << kind;
    }
    for (const QString& title : titles)
        menu->addItem(title, action);
    return menu;
}

// The tab's cells of one category.
void showCategory(EffectsViewController& evc, int tab, const QString& category)
{
    // Any tab other than 0 or 1 is treated as the border tab.
    if (tab == 0)
        evc.upBrowseViewForEffect(category);
    else if (tab == 1)
        evc.upBrowseViewForLight(category);
    else
        evc.upBrowseViewForBorder(category);
}

void switchOnFirst(platform::Menu* menu)
{
    // A null menu is ignored; otherwise only the first item, the all entry, is checked.
    if (!menu)
        return;
    for (int i = 0; i < menu->numberOfItems(); ++i)
        menu->itemAtIndex(i)->setState(i == 0 ? 1 : 0);
}

} // namespace

void IMEffectController::setBrowserView(BrowserView* view)
{
    selection_.browserview = view;
    // A null view also clears the items controller.
    selection_.evc = view ? view->getEvc() : nullptr;
    platform::NotificationCenter& center = services_.notifications();
    // addObserver runs before reset, and reset removes the previous registration, so repeated
    // calls leave only one observer. This happens even when the view is null.
    selection_.observer.reset(
        &center, center.addObserver(this, QString::fromLatin1(BrowserEffectItemView::UPDTESELECTITEMVIEW), nullptr,
                                    [this](const platform::Notification& note) { updateSelectItemView(note.object); }));
    if (!view)
        return;
    // The tab buttons' actions are set only when a view is given.
    view->btneffects()->setAction([this](QObject* sender) { clickBtnEffect(sender); });
    view->btnlights()->setAction([this](QObject* sender) { clickBtnLight(sender); });
    view->btnborders()->setAction([this](QObject* sender) { clickBtnBorder(sender); });
}

void IMEffectController::setKindButtons(DropDownButton* effect, DropDownButton* light, DropDownButton* border)
{
    selection_.ibkindmenueffect = effect;
    selection_.ibkindmenulight = light;
    selection_.ibkindmenuborder = border;
    // One action serves all three menus; popupAction works out the tab from nmodel_, not from the
    // menu.
    const platform::MenuItem::Action choose = [this](QObject* sender) { popupAction(sender); };
    QStringList effectKinds, lightKinds, borderKinds;
    // An effect's category is its last step's kind; empty effects add none.
    for (const Effect& steps : catalogue_.effectarray()) {
        if (!steps.empty())
            effectKinds << steps.back()->kind();
    }
    for (const EffectStepPtr& record : catalogue_.lightandborderarray())
        (record->isLight() ? lightKinds : borderKinds) << record->kind();
    selection_.kindmenueffect = makeKindMenu(effectKinds, choose);
    selection_.kindmenulight = makeKindMenu(lightKinds, choose);
    selection_.kindmenuborder = makeKindMenu(borderKinds, choose);
    for (int tab = 0; tab < 3; ++tab) {
        // The menus start with the all entry checked, matching the title the buttons show.
        switchOnFirst(kindMenu(tab));
        if (DropDownButton* button = kindButton(tab)) {
            button->setMenu(kindMenu(tab));
            button->setStritemname(effectkinds::all);
            // No tab is open before the first picture.
            button->setHidden(true);
        }
    }
}

QString IMEffectController::selectedName(int tab) const
{
    // Tab 0 gives the effect name, tab 1 the light name, and any other number the border name.
    return tab == 0 ? streffectname : tab == 1 ? strlightname : strbordername;
}

QString& IMEffectController::kind(int tab)
{
    // Returns a reference, so callers can store the tab's category through it.
    return tab == 0 ? streffectkind : tab == 1 ? strlightkind : strborderkind;
}

DropDownButton* IMEffectController::kindButton(int tab) const
{
    return tab == 0 ? selection_.ibkindmenueffect : tab == 1 ? selection_.ibkindmenulight : selection_.ibkindmenuborder;
}

platform::Menu* IMEffectController::kindMenu(int tab) const
{
    return (tab == 0   ? selection_.kindmenueffect
            : tab == 1 ? selection_.kindmenulight
                       : selection_.kindmenuborder)
        .get();
}

void IMEffectController::showTabControls(int tab)
{
    if (BrowserView* view = selection_.browserview) {
        // The open tab's button gets state 0 and the other two get 1.
        view->btneffects()->setState(tab == 0 ? 0 : 1);
        view->btnlights()->setState(tab == 1 ? 0 : 1);
        view->btnborders()->setState(tab == 2 ? 0 : 1);
    }
    for (int t = 0; t < 3; ++t) {
        DropDownButton* button = kindButton(t);
        if (!button)
            continue;
        // Only the open tab's button is shown, titled with its stored category.
        if (t == tab)
            button->setStritemname(kind(t));
        button->setHidden(t != tab);
        button->display();
    }
}

void IMEffectController::showTab(int tab)
{
    EffectsViewController* evc = selection_.evc;
    if (!evc)
        return;
    evc->setNeffectype(tab);
    // The tab controls are updated only when the browser already holds items.
    const bool holdsItems = !evc->images().empty();
    if (holdsItems)
        showTabControls(tab);
    nmodel_ = tab;
    // Opening the effects tab calls the module's setDefaultValue each time.
    if (tab == 0)
        IMEffectModule::sharedIMEffectModule().setDefaultValue();
    const QString& category = kind(tab);
    // The all category, or an effects tab with no items yet, loads the full list; any other
    // category loads only that category's cells.
    if (category == effectkinds::all || (tab == 0 && !holdsItems)) {
        if (tab == 0)
            evc->loadEffectsview();
        else if (tab == 1)
            evc->loadLightview();
        else
            evc->loadBorderview();
    } else {
        showCategory(*evc, tab, category);
    }
    // Cells were rebuilt, so marks and scroll are restored from the tab's stored name.
    markCellsNamed(selectedName(tab));
    scrollToSelect();
}

void IMEffectController::clickBtnEffect(QObject*)
{
    showTab(0);
}

void IMEffectController::clickBtnLight(QObject*)
{
    showTab(1);
}

void IMEffectController::clickBtnBorder(QObject*)
{
    showTab(2);
}

void IMEffectController::prepareReloadImageDate()
{
    for (int tab = 0; tab < 3; ++tab) {
        // Every category goes back to the all title and the three names are cleared; the selected
        // indices are left as they were.
        kind(tab) = QString(effectkinds::all);
        if (DropDownButton* button = kindButton(tab))
            button->setStritemname(effectkinds::all);
    }
    streffectname.clear();
    strlightname.clear();
    strbordername.clear();

    const platform::UserDefaults& defaults = services_.defaults();
    // The job is taken here on the main thread, with the thumbnail size read from the defaults
    // now, so the worker reads only the job.
    selection_.job = browserlists::rebuildJob(
        catalogue_, defaults.integerForKey(BrowserEffectImageView::BrowseImageWidth),
        defaults.integerForKey(BrowserEffectImageView::BrowseImageHeight), platform::resourcesPath());
}

void IMEffectController::startReloadImageDate(const QImage& currentimage, std::function<void()> ended)
{
    // Any earlier rebuild is dropped before the new job is prepared.
    selection_.rebuild.reset();
    prepareReloadImageDate();
    selection_.rebuild = std::make_unique<platform::PolledJob<BrowserLists>>(
        services_.clock(), kReloadPollSeconds,
        [this, work = selection_.work, currentimage] {
            return work ? work(currentimage) : reloadImageDate(currentimage);
        },
        [this, ended = std::move(ended)](BrowserLists built) {
            // The result is stored, the job object released, and only then is `ended` called.
            selection_.built = std::move(built);
            selection_.rebuild.reset();
            ended();
        });
}

void IMEffectController::waitForReloadImageDate()
{
    // Blocks until the rebuild's worker has ended; without a rebuild it returns at once.
    if (selection_.rebuild)
        selection_.rebuild->join();
}

BrowserLists IMEffectController::reloadImageDate(const QImage& currentimage)
{
    // Runs on the rebuild thread, reading the job and filling the thumbnail cache.
    return browserlists::build(selection_.job, currentimage, IMEffectModule::sharedIMEffectModule(),
                               selection_.thumbnails);
}

void IMEffectController::reloadImageFinish()
{
    BrowserLists built = std::move(selection_.built);
    // built is set empty explicitly after the move, so no old lists remain for a later install.
    selection_.built = {};
    EffectsViewController* evc = selection_.evc;
    if (evc)
        evc->setBuiltLists(std::move(built.effectimages), std::move(built.lightimages), std::move(built.borderimages));
    // The effects tab opens after a rebuild, with every menu back on its all entry.
    nmodel_ = 0;
    showTabControls(0);
    for (int tab = 0; tab < 3; ++tab)
        switchOnFirst(kindMenu(tab));
    if (evc) {
        evc->setNeffectype(0);
        evc->setEffects();
        evc->scrollview()->scrollToPoint(0);
        evc->view()->setHidden(false);
    }
    // After the load's own render, which marked the picture changed: a new picture starts unchanged.
    setIsChanges(false);
}

void IMEffectController::popupAction(QObject* sender)
{
    const auto* chosen = qobject_cast<const platform::MenuItem*>(sender);
    // A sender that is not a menu item, a tab outside 0 to 2, or no browser makes the call do
    // nothing.
    if (!chosen || nmodel_ < 0 || nmodel_ > 2 || !selection_.evc)
        return;
    // The menu shown was a copy: the choice is known by its title.
    const QString title = chosen->title();
    // Only the item with the chosen title is checked.
    if (platform::Menu* menu = kindMenu(nmodel_)) {
        for (int i = 0; i < menu->numberOfItems(); ++i)
            menu->itemAtIndex(i)->setState(menu->itemAtIndex(i)->title() == title ? 1 : 0);
    }
    kind(nmodel_) = title;
    if (DropDownButton* button = kindButton(nmodel_)) {
        button->setStritemname(title);
        button->display();
    }
    // The category is stored first, so a later showTab of this tab shows the same filter.
    showCategory(*selection_.evc, nmodel_, title);
    markCellsNamed(selectedName(nmodel_));
}

void IMEffectController::availableEffectBtn()
{
    if (selection_.browserview)
        selection_.browserview->availableEffectBtn();
    for (int tab = 0; tab < 3; ++tab) {
        if (DropDownButton* button = kindButton(tab)) {
            // Every category button is enabled along with the browser's own buttons.
            button->setEnabled(true);
            button->setUsesMenu(true);
        }
    }
}

void IMEffectController::invalidationEffectBtn()
{
    if (selection_.browserview)
        selection_.browserview->invalidationEffectBtn();
    for (int tab = 0; tab < 3; ++tab) {
        if (DropDownButton* button = kindButton(tab)) {
            // Every category button is disabled and stops opening its menu.
            button->setEnabled(false);
            button->setUsesMenu(false);
        }
    }
}
