// The parents' corner's copies of the save in a browser: "keep a copy" is a
// download of a copy of the save file; "bring back a copy" opens the
// browser's file chooser, checks the chosen file (a Kivora Kids save this
// version reads, whole: eng::lookAtSqliteStore) before anything is replaced,
// and only then puts it in the save's place: the save it replaces is kept
// aside under another name, and the game starts again on the copy.
//
// Lifetime: one per launch (the game owns it); a file chosen after the
// launch that asked for it has ended is dropped.
#pragma once

#include <memory>
#include <string>

#include "platform/save_copies.h"

namespace app::web {

class WebApp;

std::unique_ptr<platform::SaveCopies> makeBrowserSaveCopies(WebApp& app);

// Puts a copy brought back in the save's place, keeping the save it replaces
// aside ("save.db.replaced-<time>"): called with the game's save closed,
// before it is opened again. The line to log, or "" when no copy waits.
std::string putBackBroughtCopy();

}  // namespace app::web
