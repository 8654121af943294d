#pragma once

#include "platform/ui/View.h"
#include "render/TextObjects.h"
#include "render/TextStyleRecord.h"

#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

class AssetCollectionViewNode;
struct PictureTurn;

// The transparent container of the text objects over the picture. Its nodes are in stacking order
// (index 0 lowest), their views its subviews in the same order. It draws nothing of its own; presses,
// drags and releases on the objects go on up to the canvas. Main thread only; snapshot() is what other threads read.
class AssetCollectionView : public platform::View {
public:
    // Where new objects take their pseudo-random places; the process's random() unless a test says.
    using RandomSource = std::function<long()>;

    explicit AssetCollectionView(const platform::Rect& frame = {});
    ~AssetCollectionView() override;

    void awakeFromNib() override;
    // Only the objects take the pointer: a press beside them falls through to the picture, which
    // hands it to the canvas as well, and keeps its double click.
    platform::View* hitTest(platform::Point inSuperview) override;

    const std::vector<std::unique_ptr<AssetCollectionViewNode>>& nodes() const { return nodes_; }
    int nodeCount() const { return int(nodes_.size()); }
    // Adds a new text object on top, selected, 220 x 80 at a random place inside the container.
    void addNewOneNodewithDic(const QVariantMap& dic = {});
    // Removes node `index` and its view; an index outside the list changes nothing.
    void deleteNodeAtIndex(int index);

    int selectMode() const { return selectMode_; }
    // Every object redraws: with all of them selected each shows its own outline.
    void setSelectMode(int mode);
    bool isMove() const { return true; }

    // The picture under the objects was turned or mirrored and the container went from `before` to its
    // present size: each text object's centre keeps its place in the picture and the object turns
    // with it, so none is left outside.
    void followPicture(platform::Size before, const PictureTurn& turn);

    void setRandomSource(RandomSource source) { random_ = std::move(source); }

    // Style records: the writer, and the readers of the whole style, its fill and its outline. The
    // readers neither lay the text out nor redraw; the caller sets the frame again (setvRect).
    void setDicAttribute(TextStyleRecord& record, AssetCollectionViewNode& node) const;
    void setTextNodeAttribute(AssetCollectionViewNode& node, const TextStyleRecord& record) const;
    void setTextNodeAttributeIn(AssetCollectionViewNode& node, const TextStyleRecord& record) const;
    void setTextNodeAttributeOut(AssetCollectionViewNode& node, const TextStyleRecord& record) const;

    // The container's width and every object's kind, place, turn, size and text art, by value.
    TextObjectsSnapshot snapshot() const;

private:
    void applyRecord(AssetCollectionViewNode& node, const TextStyleRecord& record, TextStyleReader reader) const;

    std::vector<std::unique_ptr<AssetCollectionViewNode>> nodes_;
    int selectMode_ = 0;
    RandomSource random_;
};
