#pragma once

#include "bus/Consts.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// Callbacks told of every language change, in subscription order. A subscriber that goes away
// unsubscribes with the id it was given.
class LanguageChangedEvent {
public:
    using Callback = std::function<void(Language)>;

    int Add(Callback callback);
    void Remove(int id);
    void Invoke(Language language) const;
    std::size_t Count() const { return m_Callbacks.size(); }

private:
    std::vector<std::pair<int, Callback>> m_Callbacks;
    int m_NextId = 1;
};
