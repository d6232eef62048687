#include "engine/core/GameObject.h"
#include "scenes/Layouts.h"

void BuildGeniusLayout(engine::GameObject& /*menuCanvas*/) {}
