/*
 * Stands in for a web view by passing each URL to Workspace::openURL and showing a fixed, centred
 * note. Within one load call it emits loadStarted and then either loadFailed or loadFinished.
 */
#include "platform/services/BrowserWebArea.h"

#include "platform/services/Workspace.h"

#include <QLabel>
#include <QVBoxLayout>

namespace platform {

BrowserWebArea::BrowserWebArea(Workspace& workspace, QWidget* parent)
    : WebArea(parent), workspace_(workspace), note_(new QLabel(QStringLiteral("The page is open in your web browser.")))
{
    note_->setAlignment(Qt::AlignCenter);
    note_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note_);
}

void BrowserWebArea::load(const QUrl& url)
{
    emit loadStarted();
    if (!workspace_.openURL(url)) {
        emit loadFailed(NoBrowser, true);
        return;
    }
    // url_ changes only when the browser opened, so url() keeps the last page that succeeded.
    url_ = url;
    emit loadFinished(url);
}

} // namespace platform
