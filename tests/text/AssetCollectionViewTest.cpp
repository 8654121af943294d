/*
 * Tests the canvas that holds text objects. They cover where a new object lands when the random
 * source is scripted, the state a new object starts in, deleting by index, and passing style
 * records through the object's setters. They also cover hit testing and the responder chain, and
 * how the select mode decides whether a selected object draws its own outline. Each test builds
 * its own view and calls awakeFromNib before adding objects.
 */
#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/SlideCarrierView.h"
#include "text/SlideImageView.h"

#include <gtest/gtest.h>

#include "platform/ui/Graphics.h"
#include <QFontDatabase>
#include <QPainter>
#include <deque>

namespace {

// Plays back the given numbers, then zeros.
AssetCollectionView::RandomSource scripted(std::deque<long> values)
{
    // The deque is captured by value and the lambda is mutable, so each call pops one value; after
    // the last one every draw gives 0.
    return [values]() mutable {
        if (values.empty())
            return 0L;
        const long v = values.front();
        values.pop_front();
        return v;
    };
}

} // namespace

TEST(AssetCollectionView, PlacesNewObjectsInsideTheContainer)
{
    struct Case {
        platform::Size container;
        long rx, ry;
        platform::Point expected;
    };
    // The expected place is each random number taken modulo the free room, which is the container
    // side minus the 220×80 object. For 500×300 the room is 280×220, so 1000 gives (160, 120). A
    // room of 1 gives 0, and no room at all keeps the origin.
    const Case cases[] = {
        {{221, 81}, 12345, 777, {0, 0}}, // room for one place only
        {{500, 300}, 1000, 1000, {1000 % 280, 1000 % 220}},
        {{500, 300}, 279, 219, {279, 219}}, // the far edge: still inside
        {{220, 300}, 99, 5, {0, 5}},        // no room across
        {{100, 50}, 7, 7, {0, 0}},          // smaller than an object
    };
    for (const Case& c : cases) {
        // A fresh view for each case, so objects from earlier cases cannot take part.
        AssetCollectionView acv(platform::Rect({0, 0}, c.container));
        acv.awakeFromNib();
        acv.setRandomSource(scripted({c.rx, c.ry}));
        acv.addNewOneNodewithDic();
        ASSERT_EQ(acv.nodeCount(), 1);
        const SlideCarrierView* view = acv.nodes().back()->rootView();
        // The container width is streamed to show which case failed.
        EXPECT_EQ(view->frame(), platform::Rect(c.expected.x, c.expected.y, 220, 80)) << c.container.width;
        // The bounds check only applies where the object fits; in the last case the object is
        // larger than the container and still sits at the origin.
        if (c.container.width > 220 && c.container.height > 80) {
            EXPECT_LE(view->frame().maxX(), c.container.width);
            EXPECT_LE(view->frame().maxY(), c.container.height);
        }
    }
}

TEST(AssetCollectionView, ANewObjectIsASelectedTextObjectWithTheInitialStyle)
{
    AssetCollectionView acv(platform::Rect(0, 0, 600, 400));
    acv.awakeFromNib();
    acv.addNewOneNodewithDic();
    SlideCarrierView* view = acv.nodes().back()->rootView();
    EXPECT_EQ(view->nphototype(), 3);
    EXPECT_TRUE(view->isselected());
    EXPECT_EQ(view->superview(), &acv);
    EXPECT_EQ(acv.subviews().back(), view);
    EXPECT_TRUE(view->imageView()->image().isNull());
    EXPECT_EQ(view->textstring(), "Input Your Text");
    EXPECT_EQ(view->fontname(), "Arial Black");
    // The stored font name and the font actually used differ: the font used is the system's
    // general font.
    EXPECT_EQ(view->font_t().family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    EXPECT_EQ(view->nfontsize(), 36);
    // The working font size is the stored size times the vertical scale.
    EXPECT_FLOAT_EQ(view->fontSize_t(), 36 * view->yScale_t());
    EXPECT_EQ(view->boundRect_t().size, platform::Size(220, 80));
    EXPECT_EQ(view->style_t(), TextArtStyle());
    EXPECT_EQ(view->selectedIndex_t(), -1);
    EXPECT_EQ(view->numberofLines(), 1);
    EXPECT_FALSE(view->letters_t().isEmpty());
    EXPECT_TRUE(acv.isMove());
    EXPECT_EQ(acv.selectMode(), 0);
}

TEST(AssetCollectionView, DeletingKeepsTheOthersInOrder)
{
    AssetCollectionView acv(platform::Rect(0, 0, 600, 400));
    acv.awakeFromNib();
    for (int i = 0; i < 3; ++i)
        acv.addNewOneNodewithDic();
    SlideCarrierView* second = acv.nodes()[1]->rootView();
    SlideCarrierView* third = acv.nodes()[2]->rootView();
    // Indices outside 0..2 are ignored and leave all three objects in place.
    for (int outside : {-1, 3, 1000})
        acv.deleteNodeAtIndex(outside);
    EXPECT_EQ(acv.nodeCount(), 3);
    acv.deleteNodeAtIndex(0);
    ASSERT_EQ(acv.nodeCount(), 2);
    EXPECT_EQ(acv.nodes()[0]->rootView(), second);
    EXPECT_EQ(acv.nodes()[1]->rootView(), third);
    // The subviews are in the same order as the nodes after the removal.
    EXPECT_EQ(acv.subviews(), (std::vector<platform::View*>{second, third}));
}

TEST(AssetCollectionView, RecordsGoThroughTheObjectsSetters)
{
    AssetCollectionView acv(platform::Rect(0, 0, 600, 400));
    acv.awakeFromNib();
    acv.addNewOneNodewithDic();
    AssetCollectionViewNode& node = *acv.nodes().back();
    SlideCarrierView* view = node.rootView();
    view->setStrokeWidth_t(7);
    TextStyleRecord record;
    acv.setDicAttribute(record, node);
    // The record holds floats as text with six decimals.
    EXPECT_EQ(record.value("strokeWidth_t"), "7.000000");

    // An outline record leaves the fill alone; a whole record brings the scales through their setters.
    TextStyleRecord outline;
    outline.set("strokeColor_t", "255");
    outline.set("TextColor", "255");
    // Applying the outline record changes the stroke colour but leaves the fill colour and the
    // stroke width as they were.
    acv.setTextNodeAttributeOut(node, outline);
    EXPECT_EQ(view->strokeColor_t(), TextArtColor::rgb(1, 0, 0));
    EXPECT_EQ(view->noGradientColor_t(), TextArtColor::rgb(0, 0, 0));
    EXPECT_EQ(view->strokeWidth_t(), 7);

    record.set("xScale_t", "0");
    // A scale of 0 goes through the setter, which raises it to the 0.05 minimum and resizes the
    // frame to match the bound.
    acv.setTextNodeAttribute(node, record);
    EXPECT_FLOAT_EQ(view->xScale_t(), 0.05f);
    EXPECT_EQ(view->frame().size, view->boundRect_t().size);
}

TEST(AssetCollectionView, OnlyItsObjectsTakeThePointer)
{
    platform::View canvas(platform::Rect(0, 0, 800, 600));
    AssetCollectionView acv(platform::Rect(100, 100, 600, 400));
    canvas.addSubview(&acv);
    acv.awakeFromNib();
    // The object lands at (10, 20) inside the collection view, which itself sits at (100, 100) on
    // the canvas.
    acv.setRandomSource(scripted({10, 20}));
    acv.addNewOneNodewithDic();
    const SlideCarrierView* view = acv.nodes().back()->rootView();
    EXPECT_EQ(canvas.hitTest({150, 160}), view) << "on the object";
    // A point off the object falls through to the canvas, not to the collection view that lies
    // between them.
    EXPECT_EQ(canvas.hitTest({600, 500}), &canvas) << "beside it, the view below takes it";
    // Presses on the object travel up to the canvas.
    EXPECT_EQ(view->nextResponder(), &acv);
    EXPECT_EQ(acv.nextResponder(), &canvas);
}

// With every object selected (Select All Text), each shows an outline along its edge; with one
// selected, the canvas's own outline does that, and the object draws none.
TEST(AssetCollectionView, EveryObjectSelectedTogetherShowsItsOutline)
{
    AssetCollectionView acv(platform::Rect(0, 0, 600, 400));
    acv.awakeFromNib();
    acv.addNewOneNodewithDic();
    acv.addNewOneNodewithDic();
    // Draws one object alone into a transparent image the size of its bounds. It counts the
    // top-row pixels that are nearly opaque and dark, so more than a few of them means an outline
    // runs along that edge.
    const auto edgeDark = [&acv](int index) {
        SlideCarrierView* view = acv.nodes()[size_t(index)]->rootView();
        const platform::Size size = view->bounds().size;
        QImage image(int(size.width), int(size.height), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        {
            platform::Graphics g(painter, size.height);
            view->draw(g, view->bounds());
        }
        painter.end();
        int dark = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, 0);
            dark += c.alpha() > 200 && c.value() < 60;
        }
        return dark;
    };
    for (const auto& node : acv.nodes())
        node->rootView()->setIsselected(true);
    // In mode 1 a selected object draws no outline of its own, even with every object selected.
    acv.setSelectMode(1);
    EXPECT_EQ(edgeDark(0), 0);
    acv.setSelectMode(2);
    EXPECT_GT(edgeDark(0), 10);
    EXPECT_GT(edgeDark(1), 10);
    // In mode 2 only selected objects draw the outline, so deselecting one removes its outline.
    acv.nodes()[1]->rootView()->setIsselected(false);
    EXPECT_EQ(edgeDark(1), 0);
}
