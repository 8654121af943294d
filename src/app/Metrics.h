#pragma once

#include "platform/Geometry.h"

// Every size of the main window that its design leaves open, in points, y up. The text panel's
// fixed editing area (0, 156, 740, 450) must coincide with the picture area and its margins while
// that panel is open; the asserts below hold the numbers to it.
struct Metrics {
    // The window has a fixed size, and its content (the canvas) fills it.
    double windowWidth = 1000;
    double windowHeight = 650;
    // Header strip along the top: the 40-point drag band, the menu bar and the window buttons.
    double headerHeight = 44;
    // Tool bar strip along the bottom.
    double toolbarHeight = 46;
    // Effect browser along the right side: two 120-point thumbnail columns and their gaps.
    double browserWidth = 248;
    // Space between the picture area and the browser.
    double pictureMargin = 12;
    // The option panels' slot above the tool bar, at the text panel's height.
    double textPanelHeight = 110;
    // The vignette panel (one row of controls) and the adjustment panel (two rows of sliders), as wide
    // as the picture area.
    double vignettePanelHeight = 64;
    double adjustmentPanelHeight = 96;
    // The tilt-shift panel: one row of controls, as wide as the picture area.
    double tiltShiftPanelHeight = 56;
    // The band at the top of the window that drags it.
    double dragBandHeight = 40;
    // The window's own minimise and close buttons, at the header's right end.
    double windowButtonSize = 24;
    double windowButtonGap = 6;
    double windowButtonInset = 12;
    // The menu bar at the header's left end.
    double menuBarLeft = 10;
    double menuBarWidth = 360;
    double menuBarHeight = 26;
    // The largest picture shown: the picture area less its margins.
    double pictureWidth = 724;
    double pictureHeight = 544;

    platform::Rect windowContent() const { return platform::Rect(0, 0, windowWidth, windowHeight); }
    platform::Rect headerFrame() const
    {
        return platform::Rect(0, windowHeight - headerHeight, windowWidth, headerHeight);
    }
    platform::Rect toolbarFrame() const { return platform::Rect(0, 0, windowWidth, toolbarHeight); }
    platform::Rect browserFrame() const
    {
        return platform::Rect(windowWidth - browserWidth, toolbarHeight, browserWidth,
                              windowHeight - headerHeight - toolbarHeight);
    }
    // Where the picture is shown: left of the browser, between the tool bar and the header.
    platform::Rect pictureAreaFrame() const
    {
        return platform::Rect(0, toolbarHeight, windowWidth - browserWidth - pictureMargin,
                              windowHeight - headerHeight - toolbarHeight);
    }
    platform::Rect vignettePanelFrame() const
    {
        return platform::Rect(0, 0, windowWidth - browserWidth - pictureMargin, vignettePanelHeight);
    }
    platform::Rect adjustmentPanelFrame() const
    {
        return platform::Rect(0, 0, windowWidth - browserWidth - pictureMargin, adjustmentPanelHeight);
    }
    platform::Rect tiltShiftPanelFrame() const
    {
        return platform::Rect(0, 0, windowWidth - browserWidth - pictureMargin, tiltShiftPanelHeight);
    }
    platform::Rect textPanelFrame() const
    {
        return platform::Rect(0, 0, windowWidth - browserWidth - pictureMargin, textPanelHeight);
    }
    platform::Rect panelSlotFrame() const
    {
        return platform::Rect(0, toolbarHeight, windowWidth - browserWidth - pictureMargin, textPanelHeight);
    }
};

inline constexpr Metrics defaultMetrics{};

static_assert(defaultMetrics.windowWidth - defaultMetrics.browserWidth - defaultMetrics.pictureMargin == 740,
              "the picture area is as wide as the text panel's editing area");
static_assert(defaultMetrics.toolbarHeight + defaultMetrics.textPanelHeight == 156,
              "the text panel's editing area starts right above the open panel");
static_assert(defaultMetrics.windowHeight - defaultMetrics.headerHeight == 606,
              "the text panel's editing area reaches the header");
static_assert(defaultMetrics.headerHeight >= defaultMetrics.dragBandHeight, "the header holds the drag band");
static_assert(defaultMetrics.vignettePanelHeight <= defaultMetrics.textPanelHeight &&
                  defaultMetrics.adjustmentPanelHeight <= defaultMetrics.textPanelHeight &&
                  defaultMetrics.tiltShiftPanelHeight <= defaultMetrics.textPanelHeight,
              "every option panel fits the slot");
