#pragma once

#include "engine/store/SaveStore.h"

namespace engine {

// One frame's saves on the current store (when one is open): every Save of the frame joins one
// transaction, committed by End, so each change is committed in the frame it happens, with one commit a
// frame. After the commit, End folds the log into the save file when the game is in the background (it
// may be closed there without notice); when the log has grown long during play, it is folded on a thread
// of its own, so that no frame waits for the fold's writes and syncs; that thread is started at the end
// of the first frame played, so that a fold later asks the heap for nothing. A frame left by an exception
// commits nothing. Nested Transactions of the game join the frame's.
class SaveFrame {
public:
    SaveFrame();
    // Takes back the frame's saves when End was not reached.
    ~SaveFrame();
    SaveFrame(const SaveFrame&) = delete;
    SaveFrame& operator=(const SaveFrame&) = delete;
    // Commits the frame (throws StoreError when that fails) and checkpoints when due.
    void End(bool inBackground);

private:
    SaveStore* m_Store = nullptr;
    bool m_Open = false;
};

} // namespace engine
