#pragma once

#include <memory>

class SlideCarrierView;
class SlideImageView;

// One text object of the container: it owns the object's view, made and woken on first use.
class AssetCollectionViewNode {
public:
    AssetCollectionViewNode();
    ~AssetCollectionViewNode();
    AssetCollectionViewNode(const AssetCollectionViewNode&) = delete;
    AssetCollectionViewNode& operator=(const AssetCollectionViewNode&) = delete;

    SlideCarrierView* rootView();
    SlideImageView* imageView();

private:
    std::unique_ptr<SlideCarrierView> rootView_;
};
