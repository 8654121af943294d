#pragma once

namespace platform {
class View;
}

namespace chrome {

// Replaces the view's tracking areas with one over its bounds, owned by the view, that reports the
// pointer entering, leaving and moving while the window is key.
void trackHover(platform::View& view);

} // namespace chrome
