#pragma once

#include <QImage>
#include <QString>
#include <QTemporaryDir>

// Small fixtures shared by the test programs.
namespace testsupport {

// A folder of its own under the test run's temporary folder, removed with the object.
QString makeTempFolder(QTemporaryDir& dir);

// A w x h opaque picture (Format_ARGB32_Premultiplied) whose four corners have distinct colours
// (top-left red, top-right green, bottom-left blue, bottom-right white) over a grey gradient.
QImage cornerImage(int w, int h);

// A w x h opaque colour gradient (red rising to the right, green downwards, blue falling) with the same
// distinct corners as cornerImage: for effects whose result depends on colour, not only on grey.
QImage colourImage(int w, int h);

// Where the test run keeps its scratch files (below the temporary XDG_DATA_HOME the test main sets).
QString scratchRoot();

} // namespace testsupport
