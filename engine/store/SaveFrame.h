#pragma once

#include "engine/store/SaveStore.h"

#include <optional>

namespace engine {

// One frame's saves on the current store (when one is open): every Save of the frame joins one
// transaction, committed by End, so each change is committed in the frame it happens, with one commit a
// frame. After the commit, End folds the log into the save file when the game is in the background (it
// may be closed there without notice) or when the log has grown long. A frame left by an exception
// commits nothing.
class SaveFrame {
public:
    SaveFrame();
    void End(bool inBackground);

private:
    SaveStore* m_Store = nullptr;
    std::optional<SaveStore::Transaction> m_Transaction;
};

} // namespace engine
