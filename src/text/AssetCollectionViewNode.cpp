#include "text/AssetCollectionViewNode.h"

#include "text/SlideCarrierView.h"

AssetCollectionViewNode::AssetCollectionViewNode() = default;
AssetCollectionViewNode::~AssetCollectionViewNode() = default;

SlideCarrierView* AssetCollectionViewNode::rootView()
{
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
