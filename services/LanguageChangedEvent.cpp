#include "services/LanguageChangedEvent.h"

#include <algorithm>

int LanguageChangedEvent::Add(Callback callback) {
    m_Callbacks.emplace_back(m_NextId, std::move(callback));
    return m_NextId++;
}

void LanguageChangedEvent::Remove(int id) {
    std::erase_if(m_Callbacks, [id](const auto& entry) { return entry.first == id; });
}

void LanguageChangedEvent::Invoke(Language language) const {
    // A callback may unsubscribe itself or others; those removed on the way are not called.
    std::vector<int> ids;
    for (const auto& entry : m_Callbacks)
        ids.push_back(entry.first);
    for (int id : ids) {
        auto it = std::find_if(m_Callbacks.begin(), m_Callbacks.end(),
                               [id](const auto& entry) { return entry.first == id; });
        if (it != m_Callbacks.end()) {
            Callback callback = it->second;
            callback(language);
        }
    }
}
