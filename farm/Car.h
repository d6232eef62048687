#pragma once

#include "farm/ObjectPool.h"

// A pooled vehicle of the farm and the wool it carries.
class Car : public ReusableObject {
public:
    void OnSpawn() override {}
    void OnUnspawn() override {}

    // The sale of the current trip has been made.
    bool IsArrive() const { return m_IsArrive; }
    double CurrVolume() const { return m_CurrVolume; }

protected:
    bool m_IsArrive = false;
    double m_CurrVolume = 0.0;
};
