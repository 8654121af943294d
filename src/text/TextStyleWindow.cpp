/*
 * A floating tool panel whose close becomes a hide. When the window posts its will-close
 * notification, windowShouldClose hides a visible panel and the observer vetoes the close; a
 * hidden panel is let close. Its content is a plain view painted in one fixed dark grey.
 */
#include "text/TextStyleWindow.h"

#include "platform/services/NotificationCenter.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/HostWidget.h"
#include "platform/ui/View.h"

#include <QCoreApplication>

namespace {

// The panel's face: the dark grey of the editor's own panels.
class PanelFace : public platform::View {
public:
    using platform::View::View;
    // Fills the whole bounds with a fixed colour and ignores the dirty rectangle.
    void draw(platform::Graphics& g, platform::Rect) override { g.fillRect(bounds(), QColor(42, 43, 48)); }
};

} // namespace

TextStyleWindow::TextStyleWindow(const platform::Rect& frame)
    : platform::Window(frame),
      view_(std::make_unique<PanelFace>(platform::Rect(0, 0, frame.size.width, frame.size.height)))
{
    setContentView(view_.get());
    // Listens only to notifications whose object is this window, and uses this window as observer
    // so the destructor can remove it.
    platform::NotificationCenter::defaultCenter().addObserver(this, platform::Window::WillCloseNotification, this,
                                                              [this](const platform::Notification&) {
                                                                  if (!windowShouldClose())
                                                                      vetoClose();
                                                              });
}

TextStyleWindow::~TextStyleWindow()
{
    // The observer is removed first, so no close callback reaches a window being torn down.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    setContentView(nullptr);
}

platform::HostWidget* TextStyleWindow::attachHost()
{
    platform::HostWidget* host = platform::HostWidget::attach(*this);
    // A Qt::Tool window floats as a tool panel rather than as a main window.
    host->setWindowFlags(Qt::Tool);
    host->setWindowTitle(QCoreApplication::translate("TextStyleWindow", "Text Styles"));
    return host;
}

bool TextStyleWindow::windowShouldClose()
{
    // With no host widget, the panel counts as hidden and may close.
    if (!isVisible())
        return true;
    orderOut();
    return false;
}

bool TextStyleWindow::isVisible() const
{
    const QWidget* host = hostWidget();
    return host && host->isVisible();
}

void TextStyleWindow::makeKeyAndOrderFront()
{
    orderFront();
    makeFirstResponder(nullptr);
    // A window without a backend only changes its order and responder.
    if (platform::WindowBackend* host = backend())
        host->focusHost();
}
