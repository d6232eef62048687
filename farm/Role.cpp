#include "farm/Role.h"

#include "game/Game.h"

engine::Routine Role::DestroyCoroutine() {
    co_await engine::WaitSeconds(DelayToDestroy);
    Game::Instance()->ObjectPool->Unspawn(Object());
}
