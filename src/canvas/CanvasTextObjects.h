#pragma once

#include "platform/Geometry.h"

class AssetCollectionView;
class SlideCarrierView;

// The text container's objects as the canvas selects, places, hides and hit-tests them. Every
// function takes a null container as one without objects. Main thread only.
namespace canvastext {

// How many objects the container holds.
int count(const AssetCollectionView* acv);
// One object, by its index in stacking order; null for an index outside the list.
SlideCarrierView* object(const AssetCollectionView* acv, int index);
// Whether the object at `index` is a text (rather than a picture) object; false outside the list.
bool isTextObject(const AssetCollectionView* acv, int index);
// Each text object's centre keeps its fraction of the picture, whose size went from `before` to
// `after`.
void moveTextObjects(AssetCollectionView* acv, platform::Size before, platform::Size after);
// Every text object loses its selection.
void deselectAllText(AssetCollectionView* acv);
// Hides or shows every text object; the selection stays as it is.
void setTextHidden(AssetCollectionView* acv, bool hidden);

} // namespace canvastext
