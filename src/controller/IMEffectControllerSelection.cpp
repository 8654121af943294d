/*
 * Keeps the browser's cell marks in step with the controller's per-tab selection, an index and a
 * name for each of the effect (0), light (1) and border (2) tabs, with nmodel_ naming the open
 * tab. Clicks arrive through updateSelectItemView, arrow steps through moveSelection and random
 * picks through btnRandom. Each one changes the cell marks, then calls updateSelectDictionary or
 * selectRandomItem to set the catalogue records' selected flags and the controller's index and
 * name, and then asks for a render with renderSelectionChange. Effects are lists of steps; lights
 * and borders share one record list, with the borders after the lights.
 */
#include "controller/IMEffectController.h"

#include "controller/CanvasLink.h"
#include "effects/BrowserEffectItemView.h"
#include "effects/BrowserEffectsScrollView.h"
#include "effects/EffectsViewController.h"
#include "render/EffectData.h"

namespace {

void mark(BrowserEffectItemView* cell)
{
    // A marked cell shows its layer and reports isselect(); unmark reverses both.
    cell->setLayerShow();
    cell->setIsselect(true);
}

void unmark(BrowserEffectItemView* cell)
{
    cell->setLayerHide();
    cell->setIsselect(false);
}

int firstMarked(const EffectsViewController& evc)
{
    // Returns the index of the first marked cell, or -1 when no cell is marked.
    for (int i = 0; i < evc.count(); ++i) {
        if (evc.itemAtIndex(i)->isselect())
            return i;
    }
    return -1;
}

} // namespace

bool IMEffectController::takesBrowserChoice() const
{
    // An open panel previews its own render, which a new choice would replace; and the document must
    // not change under a running load or save.
    return !superview_ || (!superview_->isCroppingOrComparing() && superview_->isthreadfinish());
}

void IMEffectController::updateSelectItemView(const void* object)
{
    if (!takesBrowserChoice())
        return;
    if (EffectsViewController* evc = selection_.evc) {
        for (int i = 0; i < evc->count(); ++i) {
            BrowserEffectItemView* cell = evc->itemAtIndex(i);
            // Clicking the marked cell clears that tab's selection and stops the loop; clicking
            // another cell marks it and unmarks every other marked cell.
            if (cell == object) {
                if (cell->isselect()) {
                    unmark(cell);
                    updateSelectDictionary(-1);
                    break;
                }
                mark(cell);
                updateSelectDictionary(i);
            } else if (cell->isselect()) {
                unmark(cell);
            }
        }
    }
    // This runs for a toggle-off too. If the object matches no cell, marked cells are unmarked
    // without changing the dictionary, and a render still follows.
    renderSelectionChange();
}

void IMEffectController::updateSelectDictionary(int position)
{
    // Tab numbers outside 0 to 2 are ignored.
    if (nmodel_ < 0 || nmodel_ > 2)
        return;
    QString name;
    // Position -1 leaves the name empty so that no record matches: all flags for the tab are
    // cleared and its index becomes -1. An out-of-range position changes nothing.
    if (position >= 0) {
        if (!selection_.evc || position >= int(selection_.evc->images().size()))
            return;
        name = selection_.evc->images()[std::size_t(position)].browse_name;
    }
    if (nmodel_ == 0) {
        int found = -1;
        const auto& effects = catalogue_.effectarray();
        for (std::size_t i = 0; i < effects.size(); ++i) {
            for (const EffectStepPtr& step : effects[i]) {
                // Every step of the matching effect is flagged, and the index kept is that of the
                // last effect whose step type equals the cell's browse name.
                const bool matches = position >= 0 && step->type() == name;
                step->setSelected(matches);
                if (matches)
                    found = int(i);
            }
        }
        neffectselectedindex_ = found;
        streffectname = name;
        return;
    }
    const bool lights = nmodel_ == 1;
    int found = -1;
    const auto& records = catalogue_.lightandborderarray();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const EffectStepPtr& record = records[i];
        // Only records of the open tab's kind are touched, so the other tab's flags stay. Indices
        // are positions in the shared list, so border indices start after the lights.
        if (lights ? !record->isLight() : !record->isBorder())
            continue;
        const bool matches = position >= 0 && record->name() == name;
        record->setSelected(matches);
        if (matches)
            found = int(i);
    }
    (lights ? nlightselectedindex_ : nborderselectedindex_) = found;
    (lights ? strlightname : strbordername) = name;
}

void IMEffectController::selectFrontItemView()
{
    moveSelection(-1);
}

void IMEffectController::selectNextItemView()
{
    moveSelection(+1);
}

void IMEffectController::moveSelection(int step)
{
    // Crop mode takes the step without a render (the crop's end renders the choice); an open panel, a
    // load or a save does not.
    if (superview_ && !superview_->isthreadfinish())
        return;
    EffectsViewController* evc = selection_.evc;
    const int marked = evc ? firstMarked(*evc) : -1;
    // Example: marked cell 3 with step +1 gives target 4; marked cell 0 with step -1 gives -1,
    // which the next check rejects.
    const int target = marked + step;
    // Nothing marked, or already at that end of the list.
    if (marked < 0 || target < 0 || target >= evc->count())
        return;
    // Only the first marked cell is unmarked; the target cell's item then drives the dictionary.
    unmark(evc->itemAtIndex(marked));
    mark(evc->itemAtIndex(target));
    updateSelectDictionary(target);
    renderSelectionChange();
    scrollToSelect();
}

void IMEffectController::setAllItmeViewDrag(bool flag)
{
    if (!selection_.evc)
        return;
    // Sets the drag flag on every cell; does nothing without a browser.
    for (int i = 0; i < selection_.evc->count(); ++i)
        selection_.evc->itemAtIndex(i)->setIsdrag(flag);
}

void IMEffectController::markCellsNamed(const QString& name)
{
    if (!selection_.evc)
        return;
    for (int i = 0; i < selection_.evc->count(); ++i) {
        BrowserEffectItemView* cell = selection_.evc->itemAtIndex(i);
        // Every cell with this browse name is marked, so duplicate names all end up marked.
        if (cell->representedObject().browse_name == name)
            mark(cell);
        else
            unmark(cell);
    }
}

void IMEffectController::scrollToSelect()
{
    EffectsViewController* evc = selection_.evc;
    if (nmodel_ < 0 || nmodel_ > 2 || !evc)
        return;
    // The selected name of the open tab decides which cells are marked.
    const QString name = selectedName(nmodel_);
    BrowserEffectsScrollView* scroll = evc->scrollview();
    for (int i = 0; i < evc->count(); ++i) {
        BrowserEffectItemView* cell = evc->itemAtIndex(i);
        if (cell->representedObject().browse_name != name) {
            unmark(cell);
            continue;
        }
        mark(cell);
        // Two cells to a row; the document counts y from its top.
        const double y = cell->frame().height() * (i / 2);
        const platform::Rect visible = scroll->documentVisibleRect();
        // The effects tab scrolls straight to y; the other tabs keep the visible rect's x and size
        // and scroll it into view. When several cells match, the last one decides the scroll.
        if (nmodel_ == 0)
            scroll->scrollToPoint(y);
        else
            scroll->scrollRectToVisible(platform::Rect(visible.minX(), y, visible.width(), visible.height()));
    }
    // All cells are redrawn so that the mark changes show.
    for (int i = 0; i < evc->count(); ++i)
        evc->itemAtIndex(i)->display();
}

void IMEffectController::btnRandom(QObject*)
{
    const auto& records = catalogue_.lightandborderarray();
    // n counts the light records and m the border records in the shared list.
    int n = 0;
    int m = 0;
    for (const EffectStepPtr& record : records) {
        n += record->isLight() ? 1 : 0;
        m += record->isBorder() ? 1 : 0;
    }
    // Each tab with entries gets a pick, whichever tab is open; a tab with none is skipped, which
    // also keeps % from dividing by zero.
    if (const int e = int(catalogue_.effectarray().size()); e > 0)
        selectRandomItem(0, selection_.rand() % e);
    if (!records.empty()) {
        if (n > 0)
            selectRandomItem(1, selection_.rand() % n);
        if (m > 0)
            selectRandomItem(2, n + selection_.rand() % m);
    }
    renderSelectionChange();
    scrollToSelect();
}

void IMEffectController::randomEffectImageItem(int position)
{
    // Picks for the open tab; position is an index into that tab's catalogue list.
    selectRandomItem(nmodel_, position);
}

void IMEffectController::selectRandomItem(int tab, int position)
{
    if (tab == 0) {
        const auto& effects = catalogue_.effectarray();
        // An empty effect is refused because its name is taken from its last step.
        if (position < 0 || position >= int(effects.size()) || effects[std::size_t(position)].empty())
            return;
        for (std::size_t i = 0; i < effects.size(); ++i) {
            for (const EffectStepPtr& step : effects[i])
                step->setSelected(int(i) == position);
        }
        // The name is the last step's type, which is what updateSelectDictionary compares with
        // cell names.
        streffectname = effects[std::size_t(position)].back()->type();
        neffectselectedindex_ = position;
        return;
    }
    const auto& records = catalogue_.lightandborderarray();
    // For both the light and border tabs, position indexes the shared record list.
    if ((tab != 1 && tab != 2) || position < 0 || position >= int(records.size()))
        return;
    // Borders follow the lights in the list; a border pick leaves the lights alone.
    int first = 0;
    if (tab == 2) {
        // first ends at the index of the first non-light record.
        while (first < int(records.size()) && records[std::size_t(first)]->isLight())
            ++first;
    }
    // For a light pick first stays 0, so the loop runs over the whole list.
    for (std::size_t i = std::size_t(first); i < records.size(); ++i)
        records[i]->setSelected(int(i) == position);
    const QString name = records[std::size_t(position)]->name();
    if (tab == 1) {
        nlightselectedindex_ = position;
        strlightname = name;
    } else {
        nborderselectedindex_ = position;
        strbordername = name;
    }
}
