/*
 * Paints chrome views through paintView and checks their pixels: the translucent grey of MenuView,
 * the blue of FullMenuItemView, and the tilt-shift and text-module panels, which both take their
 * background from 2jiview.png again each time they paint.
 */
#include "ChromeFixture.h"

#include "canvas/FullMenuItemView.h"
#include "canvas/MenuView.h"
#include "canvas/TextModuleView.h"
#include "canvas/TiltShitView.h"

#include <gtest/gtest.h>

using platform::Rect;

TEST(ChromeViews, MenuFillsAreTranslucentGreyAndOpaqueBlueInsideTheirBounds)
{
    platform::View parent(Rect(0, 0, 20, 20));
    MenuView menu(Rect(0, 0, 10, 20));
    FullMenuItemView item(Rect(10, 0, 10, 10));
    parent.addSubview(&menu);
    parent.addSubview(&item);
    const QImage out = paintView(parent);

    // 0.5 grey at 0.9 over the (40, 40, 40) ground.
    const QColor menuPixel = out.pixelColor(5, 10);
    // 0.9 × 127.5 + 0.1 × 40 ≈ 118.75; the tolerance covers rounding.
    EXPECT_NEAR(menuPixel.red(), 0.9 * 127.5 + 0.1 * 40, 1.5);
    EXPECT_EQ(menuPixel.red(), menuPixel.blue());
    EXPECT_EQ(out.pixelColor(15, 15), QColor(Qt::blue));
    // The taller fill stays inside the item's own bounds.
    EXPECT_EQ(out.pixelColor(15, 5), QColor(40, 40, 40));
}

TEST(ChromeViews, PanelBackgroundsReadTheirPictureAtEveryRedraw)
{
    ChromeResources resources;
    TiltShitView tiltShift(Rect(0, 0, 30, 10));
    TextModuleView textPanel(Rect(0, 0, 30, 10));

    resources.put(QStringLiteral("/2jiview.png"), testsupport::solidImage(2, 2, Qt::red));
    EXPECT_EQ(paintView(tiltShift).pixelColor(29, 9), QColor(Qt::red));
    resources.put(QStringLiteral("/2jiview.png"), testsupport::solidImage(2, 2, Qt::green));
    EXPECT_EQ(paintView(tiltShift).pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(paintView(textPanel).pixelColor(15, 5), QColor(Qt::green));

    // With the file gone the panel paints nothing, and the ground shows.
    QFile::remove(resources.path() + QStringLiteral("/2jiview.png"));
    EXPECT_EQ(paintView(tiltShift).pixelColor(15, 5), QColor(40, 40, 40));
}
