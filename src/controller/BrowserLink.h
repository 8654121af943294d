#pragma once

// The effect browser's controller as the effect controller uses it.
class BrowserLink {
public:
    virtual ~BrowserLink() = default;
    // Empties the thumbnail lists (a new picture is coming).
    virtual void clearAllData() = 0;
};
