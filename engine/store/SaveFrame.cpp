#include "engine/store/SaveFrame.h"

namespace engine {

SaveFrame::SaveFrame() {
    if (SaveStore::HasCurrent()) {
        m_Store = &SaveStore::Current();
        m_Store->Begin();
        m_Open = true;
    }
}

SaveFrame::~SaveFrame() {
    if (m_Open) {
        m_Store->RollBack();
    }
}

void SaveFrame::End(bool inBackground) {
    if (!m_Open) {
        return;
    }
    m_Open = false;
    m_Store->CommitFrame();
    if (inBackground) {
        m_Store->Checkpoint();
    }
}

} // namespace engine
