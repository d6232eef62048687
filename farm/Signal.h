#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// A list of callbacks that a farm object calls with itself: a sheep that was shorn, a truck at its start.
template <class Arg> class Signal {
public:
    using Handler = std::function<void(Arg)>;

    void Add(Handler handler) { m_Handlers.push_back(std::move(handler)); }
    void Clear() { m_Handlers.clear(); }
    std::size_t Count() const { return m_Handlers.size(); }

    // A callback may clear the list while it runs; each runs from its own copy.
    void Invoke(Arg arg) const {
        for (std::size_t i = 0; i < m_Handlers.size(); ++i) {
            const Handler handler = m_Handlers[i];
            handler(arg);
        }
    }

private:
    std::vector<Handler> m_Handlers;
};
