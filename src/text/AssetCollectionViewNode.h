#pragma once

#include <QtGlobal>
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
    // Tells this node from every other node made in this run, also from one that later takes its
    // address.
    quint64 serial() const { return serial_; }

private:
    quint64 serial_;
    std::unique_ptr<SlideCarrierView> rootView_;
};
