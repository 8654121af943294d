#pragma once

#include "app/Metrics.h"

#include <QStringList>
#include <functional>
#include <memory>

class AllArgumetView;
class AssetCollectionView;
class BrowserView;
class CompareTool;
class CustomSizeWindow;
class DropDownButton;
class EffectCarriedView;
class EffectImageView;
class ExportSharing;
class ExportWindowController;
class IMEffectController;
class MyView;
class MainWindowController;
class OptionPanels;
class PictureDropTarget;
class PrintPresenter;
class PrintView;
class QualityView;
class SuperView;
class MiddleTextView;
class TextModuleView;
class TextPanel;
class TextStyleGalleries;
class flickr;
class sharefacebook;
class VignetteView;
class TiltShiftPanel;
class TiltShiftTool;
class TiltShitView;
struct CanvasInterface;
struct CropInterface;

namespace platform {
class Button;
class HostWidget;
class MailComposer;
class UndoManager;
class Services;
class TextField;
class View;
} // namespace platform

// The editor inside the main window: the canvas with its tool bar buttons and Edit menu, the image
// carrier, the effect controller, the browser with its category buttons, and export with its save
// panel accessory, printing and custom size sheet. Made, connected and woken in the builder's phases;
// it owns what it made. Members go views first, then the controllers and the objects that point at
// views (sharing, undo, galleries, the drop target), so those are destroyed before the views they use.
struct EditorInterface {
    // Views.
    std::unique_ptr<SuperView> canvas;
    std::unique_ptr<EffectCarriedView> ecview;
    std::unique_ptr<EffectImageView> imageview;
    std::unique_ptr<BrowserView> browserview;
    std::unique_ptr<DropDownButton> ibkindmenueffect;
    std::unique_ptr<DropDownButton> ibkindmenulight;
    std::unique_ptr<DropDownButton> ibkindmenuborder;
    // The callout's button above the browser's tabs, and the callout's content with its text field.
    std::unique_ptr<platform::Button> btnchoosekind;
    std::unique_ptr<platform::View> calloutview;
    std::unique_ptr<platform::TextField> callouttext;
    std::unique_ptr<CanvasInterface> canvasParts;
    std::unique_ptr<CropInterface> cropParts;
    std::unique_ptr<AssetCollectionView> acv;
    std::unique_ptr<VignetteView> vignetteargmentview;
    std::unique_ptr<AllArgumetView> effectargumentview;
    std::unique_ptr<MyView> myview;
    std::unique_ptr<TiltShitView> tiltshiftargmentview;
    std::unique_ptr<TextModuleView> textargmentview;
    // The editing mirror: hidden, in the main window.
    std::unique_ptr<MiddleTextView> textview;

    // Controllers.
    std::unique_ptr<IMEffectController> imec;
    std::unique_ptr<QualityView> qualityview;
    std::unique_ptr<PrintView> printview;
    std::unique_ptr<CustomSizeWindow> customSizeWindow;
    std::unique_ptr<ExportWindowController> epwController;
    // Mail and the two upload objects, and the sheet's way to them.
    std::unique_ptr<platform::MailComposer> mail;
    std::unique_ptr<flickr> flk;
    std::unique_ptr<sharefacebook> fb;
    std::unique_ptr<ExportSharing> sharing;
    std::unique_ptr<TiltShiftPanel> tiltShiftPanel;
    std::unique_ptr<TiltShiftTool> tiltShiftTool;
    // The one undo list of the text style, and the text panel's actions.
    std::unique_ptr<platform::UndoManager> undoManager;
    std::unique_ptr<TextPanel> textPanel;
    // The text-style galleries and their panel.
    std::unique_ptr<TextStyleGalleries> textStyles;

    // Where drops go.
    std::unique_ptr<PictureDropTarget> dropTarget;
    std::unique_ptr<CompareTool> comparetool;
    std::unique_ptr<OptionPanels> panels;

    EditorInterface();
    ~EditorInterface();
};

// Construct: every object of the editor, with its frame from `metrics`; printing runs through `print`.
std::unique_ptr<EditorInterface> makeEditorInterface(platform::Services& services, const Metrics& metrics,
                                                     PrintPresenter& print);

// The shell's views the editor joins.
struct EditorHost {
    platform::View* background;
    platform::View* toolview;
    platform::View* headview;
    platform::HostWidget* host;
    MainWindowController* mwc;
};

// Connect: outlets both ways (canvas, carrier, controller, browser, export), actions, and the
// canvas's subviews in z-order.
void connectEditorInterface(EditorInterface& editor, const EditorHost& shell);

// Wake, in the editor's part of the fixed order (after the shell's chrome, before the main window
// controller); `woke` records each name. Then the picture takes the keys.
void wakeEditorInterface(EditorInterface& editor, const std::function<void(const QString&)>& woke);
