#pragma once

#include "engine/core/Component.h"

// Base of the components the game keeps one instance of (Game, ObjectPool, Sound, StaticData, Timer,
// Wallet). The creation step stores the newest instance; subclasses that extend Awake call this one
// first. A destroyed instance is forgotten, so Instance never hands out a dead component.
template <class T> class Singleton : public engine::Component {
public:
    // The stored instance, or nullptr before the first T was created.
    static T* Instance() { return m_instance; }

    void Awake() override {
        m_instance = static_cast<T*>(this);
        m_owner = this;
    }
    ~Singleton() override {
        if (m_owner == this) {
            m_instance = nullptr;
            m_owner = nullptr;
        }
    }

private:
    static inline T* m_instance = nullptr;
    static inline const Singleton* m_owner = nullptr;
};
