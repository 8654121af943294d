/*
 * Builds the editor in three phases that must run in order: makeEditorInterface constructs every
 * object with its frame from the metrics, connectEditorInterface wires outlets, actions and the
 * canvas's subviews, and wakeEditorInterface calls each object's awakeFromNib in a fixed sequence,
 * reporting each name to `woke`. The EditorInterface owns everything through unique_ptrs, while
 * the objects reach one another through raw pointers, references and lambdas that capture them.
 * Every such link is valid only while the EditorInterface lives, and the services passed to the
 * builder must outlive it too.
 */
#include "app/EditorInterface.h"

#include "app/MainWindowController.h"
#include "app/PictureDropTarget.h"
#include "canvas/AllArgumetView.h"
#include "canvas/BigView.h"
#include "canvas/CanvasInterface.h"
#include "canvas/CompareTool.h"
#include "canvas/CropInterface.h"
#include "canvas/EffectArgumentView.h"
#include "canvas/OptionPanels.h"
#include "canvas/ShapeView.h"
#include "canvas/SuperView.h"
#include "canvas/TextModuleView.h"
#include "canvas/TextPanel.h"
#include "canvas/TiltShiftPanel.h"
#include "canvas/TiltShiftTool.h"
#include "canvas/TiltShitView.h"
#include "canvas/UndoMenuItems.h"
#include "canvas/VignetteView.h"
#include "controller/IMEffectController.h"
#include "effects/BrowserView.h"
#include "effects/DropDownButton.h"
#include "effects/EffectCarriedView.h"
#include "effects/EffectImageView.h"
#include "effects/MyView.h"
#include "platform/services/MailComposer.h"
#include "platform/services/Services.h"
#include "platform/services/UndoManager.h"
#include "platform/services/WebAreaFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/HostWidget.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "sharing/CustomSizeWindow.h"
#include "sharing/ExportSharing.h"
#include "sharing/ExportWindowController.h"
#include "sharing/PrintView.h"
#include "sharing/QualityView.h"
#include "sharing/flickr.h"
#include "sharing/sharefacebook.h"
#include "text/AssetCollectionView.h"
#include "text/MiddleTextView.h"
#include "text/TextObjectController.h"
#include "text/TextStyleGalleries.h"
#include "text/TextStyleWindow.h"

namespace {
// The crop bar is lower than the option panels: the picture keeps more room while it is cropped.
constexpr double CropBarHeight = 50;
} // namespace

// Defaulted here rather than in the header, so the unique_ptr members of the forward-declared
// types are created and destroyed where their full types are included.
EditorInterface::EditorInterface() = default;
EditorInterface::~EditorInterface() = default;

namespace {

// The galleries apply and save the style of the controller's selected text object; the controller
// keeps the current kind.
std::unique_ptr<TextStyleGalleries> makeTextStyleGalleries(platform::Services& services, EditorInterface& e)
{
    // Each lambda below captures the raw controller pointer, so the galleries must not outlive
    // `e.imec`. The builder also needs `acv` and the canvas made first, since their pointers are
    // read here.
    IMEffectController* imec = e.imec.get();
    TextStyleGalleries::Links links;
    links.acv = e.acv.get();
    links.getSelectTextNodeView = [imec] { return imec->getSelectTextNodeView(); };
    links.upTextNodeViewToMiddleTextView = [imec] {
        imec->upTextNodeViewToMiddleTextView();
        // The controller may have no inspector yet; the mirror is handed over only when one
        // exists.
        if (TextObjectController* inspector = imec->toc())
            inspector->setTextView2(imec->textview());
    };
    links.markChanged = [imec] { imec->setIsChanges(true); };
    links.canvas = e.canvas.get();
    links.ntextstyletype = [imec] { return imec->ntextstyletype(); };
    links.setNtextstyletype = [imec](int kind) { imec->setNtextstyletype(kind); };
    links.chosenPictures = [imec] {
        const TextObjectController* inspector = imec->toc();
        // With no inspector there are no chosen pictures, and the galleries get an empty list.
        return inspector ? inspector->chosenPictures() : QStringList();
    };
    auto galleries = std::make_unique<TextStyleGalleries>(services.notifications(), std::move(links));
    galleries->textWindow().attachHost();
    return galleries;
}

} // namespace

std::unique_ptr<EditorInterface> makeEditorInterface(platform::Services& services, const Metrics& m,
                                                     PrintPresenter& print)
{
    // The order of construction matters: later constructors take references to objects made
    // earlier (the tilt-shift panel needs canvas, `myview` and its panel; sharing needs the two
    // upload objects and mail). Moving one up would dereference an empty pointer.
    auto e = std::make_unique<EditorInterface>();
    e->canvas = std::make_unique<SuperView>(m.windowContent(), services);
    e->ecview = std::make_unique<EffectCarriedView>(m.pictureAreaFrame(), services.presenters());
    e->imageview = std::make_unique<EffectImageView>(platform::Rect(0, 0, m.pictureWidth, m.pictureHeight));
    e->browserview = std::make_unique<BrowserView>(m.browserFrame(), services);
    // All three kind buttons start with the same frame, the browser's kind-button frame.
    for (auto* button : {&e->ibkindmenueffect, &e->ibkindmenulight, &e->ibkindmenuborder})
        *button = std::make_unique<DropDownButton>(e->browserview->kindButtonFrame());
    // In the band above the tabs, at their right end.
    const platform::Rect kinds = e->browserview->kindButtonFrame();
    // The button is 64 wide with its right edge on the kind frame's right edge, and 30 below the
    // browser's top edge at height 24. For example, a browser 200 high puts it from y 170 to 194.
    e->btnchoosekind = std::make_unique<platform::Button>(
        platform::Rect(kinds.maxX() - 64, m.browserFrame().size.height - 30, 64, 24));
    e->btnchoosekind->setTitle(QStringLiteral("Note"));
    e->calloutview = std::make_unique<platform::View>(platform::Rect(0, 0, 220, 28));
    e->callouttext = std::make_unique<platform::TextField>(platform::Rect(0, 0, 220, 28));
    e->calloutview->addSubview(e->callouttext.get());
    e->canvasParts = makeCanvasInterface(m.toolbarFrame().size);
    e->cropParts = makeCropInterface(*e->canvas, services, {m.panelSlotFrame().size.width, CropBarHeight});
    e->acv = std::make_unique<AssetCollectionView>(m.pictureAreaFrame());
    e->vignetteargmentview = std::make_unique<VignetteView>(m.vignettePanelFrame());
    e->effectargumentview = std::make_unique<AllArgumetView>(m.adjustmentPanelFrame());
    e->myview = std::make_unique<MyView>(m.pictureAreaFrame());
    e->tiltshiftargmentview = std::make_unique<TiltShitView>(m.tiltShiftPanelFrame());
    e->textargmentview = std::make_unique<TextModuleView>(m.textPanelFrame());
    e->textview = std::make_unique<MiddleTextView>();

    e->imec = std::make_unique<IMEffectController>(services);
    // `services` is captured by reference, so it must outlive the controller; each call of the
    // maker makes a new inspector.
    e->imec->setInspectorMaker([&services] { return std::make_unique<TextObjectController>(services); });
    e->qualityview = std::make_unique<QualityView>();
    e->printview = std::make_unique<PrintView>(print);
    e->customSizeWindow = std::make_unique<CustomSizeWindow>(services.presenters());
    e->epwController = std::make_unique<ExportWindowController>(services);
    e->mail = std::make_unique<platform::MailComposer>(services.presenters());
    // Each upload object gets a web area of its own from the same workspace.
    e->flk = std::make_unique<flickr>(services, platform::makeWebArea(services.workspace()));
    e->fb = std::make_unique<sharefacebook>(services, platform::makeWebArea(services.workspace()));
    e->sharing = std::make_unique<ExportSharing>(*e->flk, *e->fb, *e->mail, services);
    e->tiltShiftPanel = std::make_unique<TiltShiftPanel>(*e->canvas, *e->myview, *e->tiltshiftargmentview);
    e->tiltShiftTool = std::make_unique<TiltShiftTool>(*e->myview, e->imageview.get());
    e->undoManager = std::make_unique<platform::UndoManager>();
    e->textPanel = std::make_unique<TextPanel>(*e->canvas, *e->acv, *e->textargmentview);
    e->textStyles = makeTextStyleGalleries(services, *e);

    // The controller learns of the galleries only now, after they exist; they were made with links
    // back into the controller.
    e->imec->setTextStyleGalleries(e->textStyles.get());
    e->dropTarget = std::make_unique<PictureDropTarget>(*e->imageview);
    e->comparetool = std::make_unique<CompareTool>(*e->canvas, services.clock());
    e->panels =
        std::make_unique<OptionPanels>(*e->canvas, *e->vignetteargmentview, *e->effectargumentview, *e->comparetool);
    return e;
}

namespace {

// The canvas's outlets are filled first, then its subviews are added. Adding order is z-order, so
// the carrier is lowest, and the tool bar, browser and head view follow it in that order.
void connectCanvas(EditorInterface& e, const EditorHost& shell)
{
    SuperView& c = *e.canvas;
    shell.background->addSubview(&c);
    c.toolview = shell.toolview;
    c.browserview = e.browserview.get();
    c.headview = shell.headview;
    c.ecview = e.ecview.get();
    c.epwController = e.epwController.get();
    c.acv = e.acv.get();
    c.vignetteargmentview = e.vignetteargmentview.get();
    c.effectargumentview = e.effectargumentview.get();
    c.panels = e.panels.get();
    c.comparetool = e.comparetool.get();
    // Called only once the canvas knows the panels and the compare tool.
    e.panels->connectActions();
    c.myview = e.myview.get();
    c.tiltshiftargmentview = e.tiltshiftargmentview.get();
    c.tiltshiftpanel = e.tiltShiftPanel.get();
    c.tiltshifttool = e.tiltShiftTool.get();
    c.textargmentview = e.textargmentview.get();
    c.textpanel = e.textPanel.get();
    e.panels->setTextPanel(e.textPanel.get());
    // The Edit menu's undo items work on the one undo manager that the text outlets are given in
    // connectEffects.
    addUndoMenuItems(*e.canvasParts->editMenu, *e.undoManager);
    // The canvas holds, bottom to top: the carrier, then (as they join) the text container `acv`, the
    // crop views, the panels, `shapeView`, `rectView`, `bigView` and the tilt-shift editor `myview`.
    // The canvas's wake lays the tool bar and the browser over the carrier and adds those that exist.
    c.addSubview(e.ecview.get());
    c.addSubview(shell.toolview);
    c.addSubview(e.browserview.get());
    c.addSubview(shell.headview);
    // The tool bar parts and crop parts are connected after the base subviews are in place on the
    // canvas.
    connectCanvasInterface(*e.canvasParts, c, shell.toolview);
    connectCropInterface(*e.cropParts, c);
}

// Links the carrier, the image view and the effect controller to one another in both directions,
// then gives the controller the browser, its buttons, the callout and the text controls.
void connectEffects(EditorInterface& e)
{
    e.ecview->setImageview(e.imageview.get());
    e.ecview->setSuperView(e.canvas.get());
    e.imageview->setScview(e.ecview.get());

    IMEffectController& imec = *e.imec;
    imec.setSuperview(e.canvas.get());
    imec.setEcview(e.ecview.get());
    imec.setTextObjectsSource([acv = e.acv.get()] { return acv->snapshot(); });
    imec.setMyview(e.myview.get());
    // At this point the controller gets only the tilt-shift panel; the call further down replaces
    // this with all four panels.
    imec.setOptionPanels(nullptr, nullptr, e.tiltshiftargmentview.get(), nullptr);
    imec.setBrowserView(e.browserview.get());
    for (DropDownButton* button : {e.ibkindmenueffect.get(), e.ibkindmenulight.get(), e.ibkindmenuborder.get()})
        e.browserview->addSubview(button);
    imec.setKindButtons(e.ibkindmenueffect.get(), e.ibkindmenulight.get(), e.ibkindmenuborder.get());
    e.browserview->addSubview(e.btnchoosekind.get());
    // The action captures the controller by reference, so it may fire only while `e.imec` lives.
    e.btnchoosekind->setAction([&imec](QObject* sender) { imec.btnChooseKind(sender); });
    imec.setCalloutOutlets(e.calloutview.get(), e.callouttext.get());
    // A turn refits the canvas only while no option panel is open.
    imec.setOptionPanels(e.effectargumentview.get(), e.textargmentview.get(), e.tiltshiftargmentview.get(),
                         e.vignetteargmentview.get());
    TextModuleView& text = *e.textargmentview;
    // The outlets gather the text panel's controls, the container, the hidden mirror and the
    // shared undo manager for the controller in one call.
    IMEffectControllerTextOutlets outlets;
    outlets.acv = e.acv.get();
    outlets.textPanel = e.textPanel.get();
    outlets.tvtext = text.tvtext();
    outlets.btntextfont = text.btntextfont();
    outlets.fontaligntbtn = text.fontaligntbtn();
    outlets.btnaddtext = text.btnaddtext();
    outlets.btninspector = text.btninspector();
    outlets.textview = e.textview.get();
    outlets.undoManager = e.undoManager.get();
    imec.setTextOutlets(outlets);
}

void connectExport(EditorInterface& e, MainWindowController* mwc)
{
    ExportWindowController& epw = *e.epwController;
    epw.qualityview = e.qualityview.get();
    epw.printview = e.printview.get();
    epw.customSizeWindow = e.customSizeWindow.get();
    epw.sharing = e.sharing.get();
    // The lambda holds the raw main window controller pointer; it must still exist whenever a
    // sheet ends.
    epw.sheetDidEnd = [mwc](int returnCode) { mwc->sheetDidEnd(returnCode); };
}

} // namespace

// Canvas, effects and export are connected in that order. The main window controller is then given
// its pointers, and the host sends drops to the drop target. `shell.mwc` and `shell.host` are
// dereferenced and must not be null.
void connectEditorInterface(EditorInterface& e, const EditorHost& shell)
{
    connectCanvas(e, shell);
    connectEffects(e);
    connectExport(e, shell.mwc);
    shell.mwc->superview = e.canvas.get();
    shell.mwc->imec = e.imec.get();
    shell.mwc->textWindow = &e.textStyles->textWindow();
    shell.mwc->epwController = e.epwController.get();
    shell.host->setDropTarget(e.dropTarget.get());
}

// Each object is woken and then reported by name, so `woke` sees the names in exactly this order.
void wakeEditorInterface(EditorInterface& e, const std::function<void(const QString&)>& woke)
{
    e.browserview->awakeFromNib();
    woke(QStringLiteral("BrowserView"));
    const std::pair<DropDownButton*, const char*> kinds[] = {{e.ibkindmenueffect.get(), "DropDownButton:effect"},
                                                             {e.ibkindmenulight.get(), "DropDownButton:light"},
                                                             {e.ibkindmenuborder.get(), "DropDownButton:border"}};
    for (const auto& [button, name] : kinds) {
        button->awakeFromNib();
        woke(QString::fromLatin1(name));
    }
    // The crop parts' argument view is reported under the name "EffectArgumentView".
    e.cropParts->eaview->awakeFromNib();
    woke(QStringLiteral("EffectArgumentView"));
    e.ecview->awakeFromNib();
    woke(QStringLiteral("EffectCarriedView"));
    e.imageview->awakeFromNib();
    woke(QStringLiteral("EffectImageView"));
    // MyView wakes before the container and ShapeView after it, as it joins.
    e.myview->awakeFromNib();
    woke(QStringLiteral("MyView"));
    e.acv->awakeFromNib();
    woke(QStringLiteral("AssetCollectionView"));
    e.canvasParts->shapeView->awakeFromNib();
    woke(QStringLiteral("ShapeView"));
    // The canvas wakes after the views it lays out and adds, so they exist when it does.
    e.canvas->awakeFromNib();
    woke(QStringLiteral("SuperView"));
    // The text panel sits over the picture views and the other panels; the mirror, hidden, beside it.
    e.canvas->addSubview(e.textargmentview.get());
    e.canvas->addSubview(e.textview.get());
    e.textview->setHidden(true);
    e.textview->awakeFromNib();
    woke(QStringLiteral("MiddleTextView"));
    // The compare tool is installed before the controller wakes and before export.
    e.comparetool->install();
    e.imec->awakeFromNib(); // hands itself to the canvas (setImec), and on to export
    woke(QStringLiteral("IMEffectController"));
    e.epwController->awakeFromNib();
    woke(QStringLiteral("ExportWindowController"));
    e.customSizeWindow->awakeFromNib();
    woke(QStringLiteral("CustomSizeWindow"));
    // The arrows step through the browser before the first click: bigView takes the keys and passes
    // them on to the canvas.
    if (platform::Window* window = e.canvas->window())
        window->makeFirstResponder(e.canvasParts->bigView.get());
}
