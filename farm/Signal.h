#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// A list of callbacks that a farm object calls with itself: a sheep that was shorn, a truck at its start.
// The first callback, mostly the only one, is kept in the object itself: a sheep, shorn every few seconds,
// finds it beside its path rather than in a block of the heap it last read a cycle ago.
template <class Arg> class Signal {
public:
    using Handler = std::function<void(Arg)>;

    void Add(Handler handler) {
        if (m_Count++ == 0)
            m_First = std::move(handler);
        else
            m_More.push_back(std::move(handler));
    }
    void Clear() {
        m_First = nullptr;
        m_More.clear();
        m_Count = 0;
    }
    std::size_t Count() const { return m_Count; }

    // A callback may clear the list while it runs; each runs from its own copy.
    void Invoke(Arg arg) const {
        for (std::size_t i = 0; i < m_Count; ++i) {
            const Handler handler = i == 0 ? m_First : m_More[i - 1];
            handler(arg);
        }
    }

private:
    std::size_t m_Count = 0;
    Handler m_First;
    std::vector<Handler> m_More;
};
