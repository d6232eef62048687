#include "engine/core/GameObject.h"
#include "scenes/Layouts.h"

void BuildFarmLayout(engine::GameObject& /*menuCanvas*/) {}
