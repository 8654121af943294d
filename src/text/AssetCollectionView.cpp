/*
 * Holds the text objects placed over a picture, each an AssetCollectionViewNode whose
 * SlideCarrierView is a subview here. A new object gets a 220 by 80 frame at a random place;
 * followPicture turns and moves type-3 objects when the picture turns or resizes. The style
 * setters read a TextStyleRecord into a view's fields, and snapshot records each object's type,
 * place, turn, size and art. nodes_ owns the nodes; their views leave this view when a node is
 * deleted or this view is destroyed.
 */
#include "text/AssetCollectionView.h"

#include "text/AssetCollectionViewNode.h"
#include "text/PictureTurn.h"
#include "text/SlideCarrierView.h"
#include "text/SlideImageView.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kNewWidth = 220;
constexpr int kNewHeight = 80;

// A non-negative place below `extent - size`, or 0 when the object does not fit.
double randomPlace(long value, double extent, int size)
{
    // Extents that are not finite or are huge give no room. Example: extent 500.7 and size 220
    // give room 280, and value 1000 gives place 160; a negative value v maps to -(v+1), so -1
    // gives 0 and the negation cannot overflow.
    const long room = std::isfinite(extent) && std::fabs(extent) < 1e15 ? long(std::trunc(extent)) - size : 0;
    if (room <= 0)
        return 0;
    const long v = value < 0 ? -(value + 1) : value;
    return double(v % room);
}

} // namespace

AssetCollectionView::AssetCollectionView(const platform::Rect& frame)
    : platform::View(frame), random_([] { return ::random(); })
{}

AssetCollectionView::~AssetCollectionView()
{
    for (auto& node : nodes_)
        node->rootView()->removeFromSuperview();
}

void AssetCollectionView::awakeFromNib()
{
    nodes_.clear();
}

platform::View* AssetCollectionView::hitTest(platform::Point inSuperview)
{
    platform::View* hit = View::hitTest(inSuperview);
    // Touches on the empty space of this view fall through to what lies below; only its objects
    // catch them.
    return hit == this ? nullptr : hit;
}

void AssetCollectionView::addNewOneNodewithDic(const QVariantMap&)
{
    auto node = std::make_unique<AssetCollectionViewNode>();
    SlideCarrierView* view = node->rootView();
    // New objects start selected and of type 3, the only type followPicture moves.
    view->setIsselected(true);
    view->setNphototype(3);
    const platform::Size size = frame().size;
    // random_ is called once for x and once for y, so each axis gets its own place.
    const double x = randomPlace(random_(), size.width, kNewWidth);
    const double y = randomPlace(random_(), size.height, kNewHeight);
    view->setvRect(platform::Rect(x, y, kNewWidth, kNewHeight));
    view->imageView()->setImage(QImage());
    addSubview(view);
    view->setNeedsDisplay();
    nodes_.push_back(std::move(node));
}

void AssetCollectionView::setSelectMode(int mode)
{
    // An unchanged mode redraws nothing.
    if (mode == selectMode_)
        return;
    selectMode_ = mode;
    for (const auto& node : nodes_)
        node->rootView()->setNeedsDisplay();
}

void AssetCollectionView::deleteNodeAtIndex(int index)
{
    // Indices out of range are ignored.
    if (index < 0 || index >= nodeCount())
        return;
    nodes_[size_t(index)]->rootView()->removeFromSuperview();
    nodes_.erase(nodes_.begin() + index);
}

void AssetCollectionView::followPicture(platform::Size before, const PictureTurn& turn)
{
    const platform::Size after = frame().size;
    // The old size divides the centre below, so a zero or negative one moves nothing.
    if (before.width <= 0 || before.height <= 0)
        return;
    for (const auto& node : nodes_) {
        SlideCarrierView* view = node->rootView();
        if (view->nphototype() != 3)
            continue;
        // Turned about its centre first, then the whole turned frame moves with the centre.
        view->setFrameCenterRotation(turn.angle(view->frameCenterRotation()));
        const platform::Size size = view->bounds().size;
        const platform::Point centre = view->pointToSuperview({size.width / 2, size.height / 2});
        // Example: a centre at (100, 50) in a 400 by 200 picture is the fraction (0.25, 0.25); the
        // turn maps that fraction, the mapped fraction times the new size is the new centre, and
        // the origin shifts by the same amount as the centre.
        const platform::Point f = turn.fraction({centre.x / before.width, centre.y / before.height});
        const platform::Point origin = view->frame().origin;
        view->setFrameOrigin({origin.x + f.x * after.width - centre.x, origin.y + f.y * after.height - centre.y});
        view->setNeedsDisplay();
    }
}

void AssetCollectionView::setDicAttribute(TextStyleRecord& record, AssetCollectionViewNode& node) const
{
    writeTextStyleRecord(node.rootView()->styleFields(), record);
}

void AssetCollectionView::applyRecord(AssetCollectionViewNode& node, const TextStyleRecord& record,
                                      TextStyleReader reader) const
{
    SlideCarrierView* view = node.rootView();
    TextStyleFields fields = view->styleFields();
    readTextStyleRecord(record, reader, fields);
    // Only the Whole reader passes true to applyStyleFields; Fill and Outline pass false.
    view->applyStyleFields(fields, reader == TextStyleReader::Whole);
}

void AssetCollectionView::setTextNodeAttribute(AssetCollectionViewNode& node, const TextStyleRecord& record) const
{
    applyRecord(node, record, TextStyleReader::Whole);
}

void AssetCollectionView::setTextNodeAttributeIn(AssetCollectionViewNode& node, const TextStyleRecord& record) const
{
    applyRecord(node, record, TextStyleReader::Fill);
}

void AssetCollectionView::setTextNodeAttributeOut(AssetCollectionViewNode& node, const TextStyleRecord& record) const
{
    applyRecord(node, record, TextStyleReader::Outline);
}

TextObjectsSnapshot AssetCollectionView::snapshot() const
{
    TextObjectsSnapshot s;
    s.frameWidth = frame().size.width;
    for (const auto& node : nodes_) {
        const SlideCarrierView* view = node->rootView();
        TextObjectSnapshot o;
        o.nphototype = view->nphototype();
        o.origin = view->frame().origin;
        o.frameRotation = view->frameRotation();
        o.boundSize = view->boundRect_t().size;
        o.art = view->snapshot();
        s.nodes.push_back(std::move(o));
    }
    return s;
}
