#pragma once

#include <QLatin1String>

// The keys of a browser cell's record (BrowserItem).
namespace browserkey {

inline constexpr QLatin1String browse_image{"browse_image"};
inline constexpr QLatin1String browse_name{"browse_name"};
inline constexpr QLatin1String browse_index{"browse_index"};
inline constexpr QLatin1String xmlkind{"xmlkind"};

// The name and category of the first cell of every list: no effect, light or border.
inline constexpr QLatin1String original{"Original"};

} // namespace browserkey
