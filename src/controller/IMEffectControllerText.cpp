/*
 * Handles the text panel's controls for text objects on the canvas: it wires the buttons and the
 * alignment pop-up to this controller, adds a new text object, and copies typed text, a chosen
 * font or an alignment onto every selected text object. A text object is a node whose root view
 * has nphototype 3 and is selected; getSelectTextNodeView returns the first such node, and
 * selectedTextViews returns all of them. beginEditText saves the selected object's style into
 * textstyledic1, and btnCancelTextView puts it back. Font and alignment edits reach the mirror
 * through mirrorTakesPanelFont. setTextOutlets must run first, because every method here reads
 * text_.outlets.
 */
#include "controller/IMEffectController.h"

#include "controller/CanvasTextPanelLink.h"
#include "platform/PostScriptName.h"
#include "platform/ui/Button.h"
#include "platform/ui/FontManager.h"
#include "platform/ui/FontPanel.h"
#include "platform/ui/PopUpButton.h"
#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/MiddleTextView.h"
#include "text/SlideCarrierView.h"
#include "text/TextViewForFont.h"

#include <QWidget>

// The text panel's side of the text half: adding an object, the entry, the font and the alignment.

namespace {

// The nphototype value that both selection scans compare against to tell text nodes from other
// nodes.
constexpr int TextKind = 3;

// The alignment pop-up's titles; any value past 1 shows as right.
QString alignTitle(int align)
{
    if (align == 0)
        return QStringLiteral("LEFT");
    return align == 1 ? QStringLiteral("MIDDLE") : QStringLiteral("RIGHT");
}

// Reverses alignTitle; any title other than LEFT or MIDDLE gives 2.
int alignFromTitle(const QString& title)
{
    if (title == QLatin1String("LEFT"))
        return 0;
    return title == QLatin1String("MIDDLE") ? 1 : 2;
}

// Every selected text object's view, in stacking order.
std::vector<SlideCarrierView*> selectedTextViews(const AssetCollectionView* acv)
{
    std::vector<SlideCarrierView*> views;
    if (!acv)
        return views;
    // Visits every node, so several views are returned when several text objects are selected.
    for (const auto& node : acv->nodes()) {
        SlideCarrierView* view = node->rootView();
        if (view->nphototype() == TextKind && view->isselected())
            views.push_back(view);
    }
    return views;
}

// Selects the item whose title matches. If no title matches, the pop-up keeps its current
// selection; if titles repeat, the last match stays selected.
void showAlign(platform::PopUpButton* popUp, int align)
{
    if (!popUp)
        return;
    const QString title = alignTitle(align);
    for (int i = 0; i < popUp->numberOfItems(); ++i) {
        if (popUp->itemTitleAtIndex(i) == title)
            popUp->selectItemAtIndex(i);
    }
}

void showFontName(platform::Button* button, const QFont& font)
{
    if (button)
        button->setTitle(platform::postScriptName(font));
}

} // namespace

void IMEffectController::setTextOutlets(const IMEffectControllerTextOutlets& outlets)
{
    // The outlets are stored first, because the actions wired below call methods that read them
    // from text_.outlets.
    text_.outlets = outlets;
    if (platform::PopUpButton* popUp = outlets.fontaligntbtn) {
        // Titles are added only to an empty pop-up, so calling this again adds no duplicates. A
        // pop-up that already has items keeps them, and showAlign still finds the right item by
        // title.
        if (popUp->numberOfItems() == 0)
            popUp->addItemsWithTitles({alignTitle(0), alignTitle(1), alignTitle(2)});
        popUp->setAction([this](QObject* sender) { setAlignMent(sender); });
    }
    if (outlets.btntextfont)
        outlets.btntextfont->setAction([this](QObject* sender) { selectFont(sender); });
    if (outlets.btnaddtext)
        outlets.btnaddtext->setAction([this](QObject* sender) { btnAddText(sender); });
    if (outlets.btninspector) {
        outlets.btninspector->setAction([this](QObject* sender) { setUpTextObjectWindow(sender); });
        // The button is enabled only once an inspector maker is set; setInspectorMaker updates it
        // when the maker arrives later.
        outlets.btninspector->setEnabled(bool(text_.makeInspector));
    }
}

// Returns the first selected text node in node order, or null when acv is unset or no node
// matches; the mirror and the cancel snapshot work on this one node only.
AssetCollectionViewNode* IMEffectController::getSelectTextNodeView() const
{
    if (!text_.outlets.acv)
        return nullptr;
    for (const auto& node : text_.outlets.acv->nodes()) {
        SlideCarrierView* view = node->rootView();
        if (view->nphototype() == TextKind && view->isselected())
            return node.get();
    }
    return nullptr;
}

void IMEffectController::btnAddText(QObject*)
{
    AssetCollectionView* acv = text_.outlets.acv;
    if (!acv)
        return;
    // Clearing every selection first makes the new node the only one the selection scans will
    // find.
    for (const auto& node : acv->nodes())
        node->rootView()->setIsselected(false);
    if (CanvasTextPanelLink* panel = text_.outlets.textPanel) {
        panel->setIsbtnaddtext(true);
        panel->btnTextView();
    }
    // The layout call runs before the new node is selected further down.
    acv->addNewOneNodewithDic();
    layoutWhenChangeNodeFrame();
    acv->setSelectMode(1);
    // The new node is taken to be the last one in the collection.
    SlideCarrierView* added = acv->nodes().back()->rootView();
    added->setIsselected(true);
    if (text_.outlets.textPanel)
        text_.outlets.textPanel->updateShapeViewState();
    if (TextViewForFont* entry = text_.outlets.tvtext) {
        entry->setEditable(true);
        entry->makeFirstResponder();
        entry->setTextColor(Qt::white);
    }
    // The snapshot is taken after the new object is selected, so a cancel restores this object's
    // starting style.
    beginEditText();
    setIsChanges(true);
    platform::FontManager::shared().setSelectedFont(added->font_t(), false);
    showFontName(text_.outlets.btntextfont, added->font_t());
}

// Loads the selected object's text and alignment into the entry. With no selected text object, the
// entry keeps its contents and only takes focus.
void IMEffectController::makeTextViewFocus()
{
    TextViewForFont* entry = text_.outlets.tvtext;
    if (!entry)
        return;
    if (AssetCollectionViewNode* node = getSelectTextNodeView()) {
        SlideCarrierView* view = node->rootView();
        showAlign(text_.outlets.fontaligntbtn, view->align_t());
        entry->setString(view->textstring());
    }
    entry->makeFirstResponder();
}

void IMEffectController::layoutWhenChangeNodeFrame()
{
    AssetCollectionViewNode* node = getSelectTextNodeView();
    // With no selected text object, the panel runs its OK handler and nothing else is refreshed.
    if (!node) {
        if (text_.outlets.textPanel)
            text_.outlets.textPanel->btnOKTextView();
        return;
    }
    SlideCarrierView* view = node->rootView();
    // The font manager gets a font rebuilt from the stored name and point size, while the button
    // shows the name of font_t.
    QFont shown(view->fontname());
    shown.setPointSizeF(view->nfontsize());
    platform::FontManager::shared().setSelectedFont(shown, false);
    showFontName(text_.outlets.btntextfont, view->font_t());
    showAlign(text_.outlets.fontaligntbtn, view->align_t());
    if (TextViewForFont* entry = text_.outlets.tvtext) {
        entry->setString(view->textstring());
        entry->makeFirstResponder();
    }
    if (text_.outlets.textPanel)
        text_.outlets.textPanel->updateShapeViewState();
    // Last, the mirror reloads if the selection has moved to a node other than the one it holds.
    mirrorFollowsSelection();
}

void IMEffectController::beginEditText()
{
    // The record is reset first, so with no selected text node the snapshot is a
    // default-constructed record.
    text_.textstyledic1 = TextStyleRecord();
    if (AssetCollectionViewNode* node = getSelectTextNodeView())
        text_.outlets.acv->setDicAttribute(text_.textstyledic1, *node);
}

void IMEffectController::btnCancelTextView()
{
    AssetCollectionViewNode* node = getSelectTextNodeView();
    if (!node)
        return;
    SlideCarrierView* view = node->rootView();
    // The frame is read before the snapshot is applied and set back afterwards, so cancelling
    // restores the style while the object keeps its current position and size.
    const platform::Rect frame = view->frame();
    text_.outlets.acv->setTextNodeAttribute(*node, text_.textstyledic1);
    view->setvRect(frame);
    view->setNeedsDisplay();
    setIsChanges(true);
}

void IMEffectController::textDidChangeCustom(TextViewForFont& entry)
{
    // Only the panel's own entry is taken; changes reported by any other TextViewForFont are
    // ignored.
    if (&entry == text_.outlets.tvtext)
        inputText(entry.string());
}

void IMEffectController::inputText(const QString& text)
{
    // The same text goes to every selected text object. The font manager ends up holding the last
    // one's font.
    const std::vector<SlideCarrierView*> views = selectedTextViews(text_.outlets.acv);
    for (SlideCarrierView* view : views) {
        view->setString_t(text);
        view->setNeedsDisplay();
        platform::FontManager::shared().setSelectedFont(view->font_t(), false);
    }
    // The changed flag is set only when at least one object received the text, but the panel state
    // is refreshed either way.
    if (!views.empty())
        setIsChanges(true);
    if (text_.outlets.textPanel)
        text_.outlets.textPanel->updateShapeViewState();
}

void IMEffectController::fontChange(const std::optional<QFont>& font)
{
    // With a font, it is applied to every selected object. Without one, the manager is set back to
    // each object's own font. The button then shows the last selected object's font; with no
    // selection nothing on the panel changes.
    if (font)
        fontChangeWithFont(*font);
    for (SlideCarrierView* view : selectedTextViews(text_.outlets.acv)) {
        if (!font)
            platform::FontManager::shared().setSelectedFont(view->font_t(), false);
        showFontName(text_.outlets.btntextfont, view->font_t());
    }
}

void IMEffectController::fontChangeWithFont(const QFont& font)
{
    const std::vector<SlideCarrierView*> views = selectedTextViews(text_.outlets.acv);
    for (SlideCarrierView* view : views) {
        view->setFont_t(font);
        // The pop-up is set from each view in turn, so it ends up showing the last selected
        // object's alignment.
        showAlign(text_.outlets.fontaligntbtn, view->align_t());
    }
    if (!views.empty()) {
        setIsChanges(true);
        // The mirror is updated only when some object actually changed.
        mirrorTakesPanelFont();
    }
    if (text_.outlets.textPanel)
        text_.outlets.textPanel->updateShapeViewState();
}

void IMEffectController::selectFont(QObject*)
{
    TextViewForFont* entry = text_.outlets.tvtext;
    // Selecting the whole entry first makes a font chosen in the panel apply to all of its text.
    if (entry) {
        entry->selectAll();
        entry->makeFirstResponder();
    }
    platform::FontManager& manager = platform::FontManager::shared();
    platform::FontPanel::shared().makeKeyAndOrderFront();
    for (SlideCarrierView* view : selectedTextViews(text_.outlets.acv))
        manager.setSelectedFont(view->font_t(), false);
    // Without an entry the font panel still opens, but no target is set for its changes.
    if (!entry)
        return;
    // From here on, font panel changes reach the entry through changeFont.
    manager.setTarget(entry, [entry](platform::FontManager& m) { entry->changeFont(m); });
    if (QWidget* editor = entry->nativeWidget())
        editor->activateWindow();
}

void IMEffectController::setAlignMent(QObject*)
{
    // The choice is read back by title rather than by index, so the order of the pop-up's items
    // does not matter.
    if (platform::PopUpButton* popUp = text_.outlets.fontaligntbtn)
        fontChangeAlignt(alignFromTitle(popUp->titleOfSelectedItem()));
}

void IMEffectController::fontChangeAlignt(int align)
{
    const std::vector<SlideCarrierView*> views = selectedTextViews(text_.outlets.acv);
    for (SlideCarrierView* view : views) {
        view->setAlign_t(align);
        view->setNeedsDisplay();
        // As in fontChangeWithFont, the pop-up ends up showing the last view's alignment.
        showAlign(text_.outlets.fontaligntbtn, view->align_t());
    }
    if (!views.empty()) {
        setIsChanges(true);
        mirrorTakesPanelFont();
    }
}

void IMEffectController::mirrorTakesPanelFont()
{
    // Only font and alignment go to the mirror, and only when the mirror holds this same node
    // (matching serial); otherwise the mirror is left alone.
    MiddleTextView* mirror = text_.outlets.textview;
    AssetCollectionViewNode* node = getSelectTextNodeView();
    // A closed gate means the mirror is loaded afresh when the inspector opens.
    if (!mirror || !node || !text_.btextviewdonotupdatetextnode || node->serial() != text_.mirrorNode)
        return;
    const SlideCarrierView* view = node->rootView();
    mirror->setFontAndAlign_t(view->font_t(), view->align_t());
}

// Called after the mirror changes the object's font or alignment. It only updates the panel's
// controls and writes nothing back to the view.
void IMEffectController::showPanelFont(const SlideCarrierView& view)
{
    showFontName(text_.outlets.btntextfont, view.font_t());
    showAlign(text_.outlets.fontaligntbtn, view.align_t());
    if (text_.outlets.textPanel)
        text_.outlets.textPanel->updateShapeViewState();
}
