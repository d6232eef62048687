#include "farm/Role.h"

#include "app/Game.h"

engine::Routine Role::DestoryCoroutin() {
    co_await engine::WaitSeconds(DelayToDestory);
    Game::Instance()->ObjectPool->Unspawn(Object());
}
