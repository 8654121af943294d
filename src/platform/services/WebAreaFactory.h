#pragma once

#include "platform/services/WebArea.h"

#include <memory>

namespace platform {

class Workspace;

// The web area this build has: a web view of our own when built with QtWebEngine, else the browser.
std::unique_ptr<WebArea> makeWebArea(Workspace& workspace);

} // namespace platform
