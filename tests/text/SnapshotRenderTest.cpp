/*
 * Checks that a node's art, captured once in a snapshot, renders the same on a worker thread while
 * the main thread edits the live node and then deletes it. The first render is the reference, and
 * the worker counts any later render that differs.
 */
#include "render/TextArtRenderer.h"
#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/SlideCarrierView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(TextSnapshot, RendersTheSameWhileTheObjectChanges)
{
    AssetCollectionView acv(platform::Rect(0, 0, 600, 400));
    acv.awakeFromNib();
    acv.addNewOneNodewithDic();
    const TextObjectsSnapshot snapshot = acv.snapshot();
    ASSERT_EQ(snapshot.nodes.size(), 1u);
    const QImage reference = renderTextArt(snapshot.nodes[0].art, 2, 2);
    ASSERT_FALSE(reference.isNull());

    std::atomic<int> mismatches{0};
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i) {
            if (renderTextArt(snapshot.nodes[0].art, 2, 2) != reference)
                ++mismatches;
        }
    });
    // Each pass changes text, stroke width and frame of the live view, and the loop stops early if
    // the node is gone.
    for (int i = 0; i < 20 && acv.nodeCount() > 0; ++i) {
        SlideCarrierView* view = acv.nodes()[0]->rootView();
        view->setString_t(QStringLiteral("edit %1").arg(i));
        view->setStrokeWidth_t(float(i));
        view->setvRect(platform::Rect(i, i, 200 + i, 90));
    }
    acv.deleteNodeAtIndex(0);
    worker.join();
    EXPECT_EQ(mismatches.load(), 0);
}
