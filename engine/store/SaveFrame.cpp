#include "engine/store/SaveFrame.h"

namespace engine {

SaveFrame::SaveFrame() {
    if (SaveStore::HasCurrent()) {
        m_Store = &SaveStore::Current();
        m_Transaction.emplace(*m_Store);
    }
}

void SaveFrame::End(bool inBackground) {
    if (m_Store == nullptr) {
        return;
    }
    m_Transaction.reset();
    if (inBackground || m_Store->LogIsLong()) {
        m_Store->Checkpoint();
    }
}

} // namespace engine
