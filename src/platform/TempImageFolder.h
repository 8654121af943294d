#pragma once

#include <QString>

namespace platform {

// The program's scratch folder "tempimage" (in the program folder): the copy of the picture that is
// mailed or uploaded is written there. Its content is the user's picture, so only the user may enter
// it; it is removed at every launch.
class TempImageFolder {
public:
    // "<program folder>/tempimage".
    static QString path();
    // Makes the folder, with missing parents, when it is not a folder yet. A link in its place is not
    // written through. Returns false with a sentence for the user in `error` when it cannot be made.
    static bool make(QString* error = nullptr);
    // Removes the folder and what it holds; a link in its place is removed as a link.
    static void remove();
};

} // namespace platform
