#pragma once

#include "engine/store/SaveStore.h"

namespace engine {

// One frame's saves on the current store (when one is open): every Save of the frame joins one
// transaction, so each change is committed in the frame it happens, with one commit a frame. End leaves
// the commit for the store's thread, which writes it into the log within SaveStore::WriteInterval (in a
// web page, which has no threads, End writes it at once); so a frame waits for no file. A frame in the
// background also folds the log into the save file, at once, since the game may be closed there without
// notice. A frame left by an exception commits nothing. Nested Transactions of the game join the frame's.
class SaveFrame {
public:
    SaveFrame();
    // Takes back the frame's saves when End was not reached.
    ~SaveFrame();
    SaveFrame(const SaveFrame&) = delete;
    SaveFrame& operator=(const SaveFrame&) = delete;
    // Commits the frame (throws StoreError when an earlier commit has failed) and checkpoints in the
    // background.
    void End(bool inBackground);

private:
    SaveStore* m_Store = nullptr;
    bool m_Open = false;
};

} // namespace engine
