#pragma once

#include <QString>

// One fill image in the inspector's image browser, known by its file path (also its identity).
struct myTextImageObject {
    QString _path;
    bool operator==(const myTextImageObject&) const = default;
};
