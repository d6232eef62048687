/*
 * Lets a pooled animal leave the farm after a delay, through the pool.
 */
#include "farm/Role.h"

#include "farm/ObjectPool.h"

engine::Routine Role::DestroyCoroutine() {
    co_await engine::WaitSeconds(DelayToDestroy);
    ObjectPool::Instance()->Unspawn(Object());
}
