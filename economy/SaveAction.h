#pragma once

#include "engine/store/SaveStore.h"

// The saves of one player action or award, committed together: a game killed at any moment keeps the
// whole action or none of it. Every save made while it lives joins it, and the outermost one commits
// when its scope ends (inside a frame, it joins the frame's commit); a scope left by an exception takes
// its saves back. Kept as a local variable of the function that makes the action.
class SaveAction {
public:
    SaveAction() : m_Transaction(engine::SaveStore::Current()) {}

private:
    engine::SaveStore::Transaction m_Transaction;
};
