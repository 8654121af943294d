/*
 * Keeps the canvas's selection state in step with the objects in acv. inde_ is the selected
 * object's index or -1, mode_ mirrors acv's select mode, and numCount_ counts presses. quertRect
 * maps points to objects and pointInSubView maps them to outline handles. updateShapeViewState
 * rebuilds that state and the outline from the objects' own selected flags. selectObjectAtPress
 * changes the selection from a press and then runs the action of the handle under it.
 */
#include "canvas/SuperView.h"

#include "canvas/CanvasTextObjects.h"
#include "canvas/CropCursor.h"
#include "canvas/ObjectGeometry.h"
#include "canvas/OptionPanels.h"
#include "canvas/ShapeView.h"
#include "controller/IMEffectController.h"
#include "text/AssetCollectionView.h"
#include "text/SlideCarrierView.h"

// Selecting one object, or all: the hit tests, the outline around the selected object and the
// object part of a press with its handle actions.

using platform::Point;
using platform::Rect;
namespace geo = objectgeometry;
using canvastext::object;

// Returns the last object whose bounds contain the point, so where objects overlap the highest
// index wins. Returns -1 when none does. The point is in acv's coordinates and is converted into
// each object's own before the test.
int SuperView::quertRect(Point inContainer) const
{
    int found = -1;
    for (int i = 0; i < canvastext::count(acv); ++i) {
        const platform::View* view = object(acv, i);
        if (view && platform::pointInRect(view->pointFromSuperview(inContainer), view->bounds()))
            found = i;
    }
    return found;
}

int SuperView::pointInSubView(Point inWindow) const
{
    // Without an outline view no handle can be hit.
    if (!shapeView)
        return -1;
    return shapeView->handleAt(shapeView->convertPoint(inWindow, nullptr));
}

void SuperView::placeOutline(int index)
{
    // Needs a non-null shapeView and a valid index, since view is used unchecked.
    const platform::View* view = object(acv, index);
    // The outline keeps to the picture, off the header and the browser around it.
    shapeView->setVisibleArea(acv ? acv->frame() : Rect());
    shapeView->setFrameCenterRotation(float(view->frameCenterRotation()));
    // The outline is the object's bounds grown by OutlineMargin on each side, placed through the
    // object's coordinates so it follows its rotation. Example: a 100 x 40 object with margin m
    // gives an outline of 100+2m by 40+2m whose origin is the object's (-m, -m).
    const Point origin = convertPoint({-geo::OutlineMargin, -geo::OutlineMargin}, view);
    const platform::Size size = view->bounds().size;
    shapeView->setFrame(
        Rect(origin.x, origin.y, size.width + 2 * geo::OutlineMargin, size.height + 2 * geo::OutlineMargin));
}

void SuperView::updateShapeViewState()
{
    const auto hideOutline = [this] {
        if (shapeView)
            shapeView->setHidden(true);
    };
    // With no objects, all selection state resets: one press counted, no index, mode 0, outline
    // hidden.
    if (canvastext::count(acv) == 0) {
        numCount_ = 1;
        inde_ = -1;
        mode_ = 0;
        hideOutline();
        return;
    }
    bool anySelected = false;
    for (int i = 0; i < acv->nodeCount(); ++i)
        anySelected = anySelected || object(acv, i)->isselected();
    // With no object flagged, acv's mode is forced to 0, so mode_ never claims a selection without
    // an object.
    if (!anySelected)
        acv->setSelectMode(0);
    mode_ = acv->selectMode();
    if (mode_ == 0) {
        numCount_ = 1;
        inde_ = -1;
        hideOutline();
        return;
    }
    if (shapeView)
        shapeView->setWj(false);
    // For any non-zero mode the outline starts hidden; only mode 1 with a selected text object
    // shows it again below.
    hideOutline();
    // Any other mode, such as the 2 set by nodeSelectAll, keeps no single index.
    if (mode_ != 1) {
        inde_ = -1;
        return;
    }
    if (shapeView)
        shapeView->setColorChange(true);
    // If several objects carry the flag, the last becomes inde_ and the outline ends on the last
    // selected text object.
    int found = -1;
    for (int i = 0; i < acv->nodeCount(); ++i) {
        if (!object(acv, i)->isselected())
            continue;
        found = i;
        if (canvastext::isTextObject(acv, i) && shapeView) {
            shapeView->setWj(true);
            shapeView->setColorChange(true);
            placeOutline(i);
            shapeView->setHidden(false);
        }
    }
    inde_ = found;
}

// Flags every object and sets mode 2, then updateShapeViewState clears inde_ and hides the outline
// for that mode.
void SuperView::nodeSelectAll(QObject*)
{
    if (!acv)
        return;
    for (int i = 0; i < acv->nodeCount(); ++i)
        object(acv, i)->setIsselected(true);
    acv->setSelectMode(2);
    updateShapeViewState();
    if (imec_)
        imec_->mirrorFollowsSelection();
}

void SuperView::selectObjectAtPress(const platform::Event& event)
{
    // Needs both acv and shapeView.
    if (!acv || !shapeView)
        return;
    const Point location = event.locationInWindow;
    const bool insideOutline =
        platform::pointInRect(shapeView->convertPoint(location, nullptr),
                              platform::insetRect(shapeView->bounds(), geo::DoubleClickInset, geo::DoubleClickInset));
    // pressCount combines the stored count, the click count, whether an object is selected and
    // whether the press fell inside the outline inset by DoubleClickInset. Its numCount of 1
    // starts a fresh selection.
    const geo::PressCount count =
        geo::pressCount(numCount_, event.clickCount, object(acv, inde_) != nullptr, insideOutline);
    numCount_ = count.numCount;

    if (numCount_ == 1) {
        // A handle moved in to stay on the picture lies off the object's own handle squares.
        const bool onShownHandle = !shapeView->isHidden() && pointInSubView(location) != -1;
        // The old outline is hidden and zeroed before the hit test, so a press that hits nothing
        // leaves no outline shown.
        shapeView->setIsTansParent(false);
        shapeView->setColorChange(true);
        shapeView->setWj(true);
        shapeView->setHidden(true);
        shapeView->setFrame(Rect());

        const Point p = acv->convertPoint(location, nullptr);
        // A selected object is kept when the press was on a shown handle or keepsObject accepts
        // the point. Otherwise the object under the press is picked afresh.
        if (SlideCarrierView* view = object(acv, inde_)) {
            view->setIsselected(false);
            if (!onShownHandle && !geo::keepsObject(view->pointFromSuperview(p), view->bounds().size))
                inde_ = quertRect(p);
        } else {
            inde_ = quertRect(p);
        }
        // A press on no object returns with inde_ at -1 and the outline hidden.
        if (inde_ == -1)
            return;

        acv->setSelectMode(1);
        mode_ = 1;
        // Every flag is cleared and only the hit object set, keeping mode 1 to one selected
        // object.
        for (int i = 0; i < acv->nodeCount(); ++i)
            object(acv, i)->setIsselected(false);
        object(acv, inde_)->setIsselected(true);
        isChange_ = true;
        placeOutline(inde_);
        shapeView->setHidden(false);
        shapeView->setNeedsDisplay();

        // point_ keeps the press in outline coordinates; makeTrueDrag subtracts it so the outline
        // keeps its offset to the pointer.
        point_ = shapeView->convertPoint(location, nullptr);
        indexOfPoint_ = pointInSubView(location);
        // -1 means the body was pressed, so a drag moves the object.
        if (indexOfPoint_ == -1)
            cropCursor(QStringLiteral("closedHand")).set();
        else if (indexOfPoint_ == 7)
            cropCursor(QStringLiteral("5")).set();

        // Handle 5 opens the text panel for editing, handle 0 removes the text, and handle 2 sets
        // the first selected object's rotation to zero. Handles 0 and 2 mark the document changed.
        if (indexOfPoint_ == 5) {
            if (panels)
                panels->openTextPanel();
            if (imec_)
                imec_->beginEditText();
        } else if (indexOfPoint_ == 0) {
            if (panels)
                panels->btnRemoveText();
            if (imec_)
                imec_->setIsChanges(true);
        } else if (indexOfPoint_ == 2) {
            for (int i = 0; i < acv->nodeCount(); ++i) {
                if (object(acv, i)->isselected()) {
                    object(acv, i)->setFrameCenterRotation(0);
                    break;
                }
            }
            isChange_ = true;
            if (imec_)
                imec_->setIsChanges(true);
        }
        // isChange_ was set for every hit above, so each single-object press re-lays out when the
        // controller exists.
        if (isChange_ && imec_)
            imec_->layoutWhenChangeNodeFrame();
    }
    // Runs after any press, not only a first one: a text object with indicator 2 opens the text
    // panel.
    if (canvastext::isTextObject(acv, inde_) && count.indicator == 2 && panels)
        panels->openTextPanel();
}
