/*
 * Gives each node a serial from a file-wide counter and builds its carrier view lazily, waking it
 * once before first use.
 */
#include "text/AssetCollectionViewNode.h"

#include "text/SlideCarrierView.h"

namespace {
quint64 lastSerial = 0;
}

AssetCollectionViewNode::AssetCollectionViewNode() : serial_(++lastSerial) {}
AssetCollectionViewNode::~AssetCollectionViewNode() = default;

SlideCarrierView* AssetCollectionViewNode::rootView()
{
    // Only the first call creates and wakes the view; later calls return it.
    if (!rootView_) {
        rootView_ = std::make_unique<SlideCarrierView>();
        rootView_->awakeFromNib();
    }
    return rootView_.get();
}

SlideImageView* AssetCollectionViewNode::imageView()
{
    return rootView()->imageView();
}
