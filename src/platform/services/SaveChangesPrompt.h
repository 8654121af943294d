#pragma once

// The program's one save-changes question, asked before quitting, opening another picture or loading
// a dropped file: 1 Save (AlertDefault), 0 Don't Save (AlertAlternate), -1 Cancel (AlertOther).
namespace platform {

class Presenters;
struct AlertSpec;

AlertSpec saveChangesAlert();
int runSaveChangesPrompt(Presenters& presenters);

} // namespace platform
