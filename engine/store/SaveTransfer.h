#pragma once

#include "engine/store/SaveStore.h"

#include <string>

namespace engine {

// A save taken out of the game as one file, and a file taken in as the save. The file is the store's
// own SQLite file, so a save moves between the window and the browser.
class SaveTransfer {
public:
    // Writes what the store has committed to a new file at `target` (replacing one of that name).
    // Throws StoreError.
    static void Export(const SaveStore& store, const std::string& target);
    // Checks a copy of the file at `source` and, when it is a store the game can read, puts it in place
    // of the store's save. A damaged or foreign file throws StoreError with a message for the player,
    // and the save stays as it was. The game reads the new save when it starts again.
    static void Import(SaveStore& store, const std::string& source);
    // The name of an exported save made at `unixSeconds` (UTC): "<game>-save-YYYYMMDD-HHMMSS.db".
    static std::string ExportName(const std::string& game, double unixSeconds);
};

} // namespace engine
