#pragma once

#include <QString>

namespace platform {

// The program's scratch folder "tempimage" (in the program folder): the copies of the picture that are
// mailed or uploaded are written there. Their content is the user's picture, so only the user may
// enter it. Each running copy of the program works in a folder of its own inside it, and each copy of
// the picture in a folder of its own inside that one, so no job removes or replaces another's file.
class TempImageFolder {
public:
    // "<program folder>/tempimage".
    static QString path();
    // Makes the folder, with missing parents, when it is not a folder yet, and makes it private. A link,
    // a file or another user's folder in its place is not used. Returns false with a sentence for the
    // user in `error` when it cannot be made.
    static bool make(QString* error = nullptr);
    // A new, empty folder for one copy of the picture, inside this run's own folder; empty with a
    // sentence for the user in `error` when it cannot be made.
    static QString newCopyFolder(QString* error = nullptr);
    // Removes the copy folder that holds `file` with everything in it, when it is one this run made.
    static void removeCopy(const QString& file);
    // At start-up: removes what runs of the program that have ended left, and nothing that a running
    // one uses. A link in the folder's place is removed as a link.
    static void removeUnowned();
    // Removes the folder and everything in it, whoever uses it.
    static void remove();
};

} // namespace platform
