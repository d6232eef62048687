#include "engine/core/GameObject.h"
#include "scenes/Layouts.h"

void BuildTopBarLayout(engine::GameObject& /*menuCanvas*/) {}
