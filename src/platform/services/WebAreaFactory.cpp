/*
 * Chooses the web area when the program is built. With TAVRIN_WITH_WEBENGINE it is an
 * EngineWebArea, which takes no workspace. Otherwise it is a BrowserWebArea, which hands pages to
 * the workspace.
 */
#include "platform/services/WebAreaFactory.h"

#include "platform/services/BrowserWebArea.h"
#ifdef TAVRIN_WITH_WEBENGINE
#include "platform/services/EngineWebArea.h"
#endif

namespace platform {

std::unique_ptr<WebArea> makeWebArea([[maybe_unused]] Workspace& workspace)
{
#ifdef TAVRIN_WITH_WEBENGINE
    return std::make_unique<EngineWebArea>();
#else
    return std::make_unique<BrowserWebArea>(workspace);
#endif
}

} // namespace platform
