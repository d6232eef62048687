#pragma once

#include "engine/core/Routine.h"
#include "farm/ObjectPool.h"

// A pooled animal of the farm: it belongs to one pasture and gives itself back to the pool when told to.
class Role : public ReusableObject {
public:
    float DelayToDestroy = 0.1f;

    int ID() const { return m_ID; }
    void SetID(int id) { m_ID = id; }

    void OnSpawn() override {}
    void OnUnspawn() override { m_ID = 0; }

    // Waits DelayToDestroy seconds, then gives this object back to the pool.
    engine::Routine DestroyCoroutine();

private:
    int m_ID = 0;
};
