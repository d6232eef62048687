#pragma once

#include "engine/store/SaveStore.h"

#include <string>

namespace engine {

// Why a file was not taken as the save: it cannot be read at all, it is no save of this game (not a
// database, or one without the saved values), or it is a save that is damaged.
enum class ImportRefusal { Unreadable, Foreign, Damaged };

// A refused import: the message is for the player, the reason for the game's own words.
class ImportError : public StoreError {
public:
    ImportError(ImportRefusal reason, const std::string& message) : StoreError(message), m_Reason(reason) {}
    ImportRefusal Reason() const { return m_Reason; }

private:
    ImportRefusal m_Reason;
};

// A save taken out of the game as one file, and a file taken in as the save. The file is the store's
// own SQLite file, so a save moves between the window and the browser.
class SaveTransfer {
public:
    // Writes what the store has committed to a new file at `target` (replacing one of that name).
    // Throws StoreError.
    static void Export(const SaveStore& store, const std::string& target);
    // Checks a copy of the file at `source`, beside the store's save, as Import would, and throws
    // ImportError when Import would refuse it. Neither the file nor the save is changed.
    static void Check(const SaveStore& store, const std::string& source);
    // Checks a copy of the file at `source` and, when it is a store the game can read, puts it in place
    // of the store's save. A damaged or foreign file throws ImportError with a message for the player,
    // and the save stays as it was. The game reads the new save when it starts again.
    static void Import(SaveStore& store, const std::string& source);
    // The name of an exported save made at `unixSeconds` (UTC): "<game>-save-YYYYMMDD-HHMMSS.db".
    static std::string ExportName(const std::string& game, double unixSeconds);
};

} // namespace engine
