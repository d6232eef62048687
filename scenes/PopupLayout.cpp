#include "engine/core/GameObject.h"
#include "scenes/Layouts.h"

void BuildPopupLayout(engine::GameObject& /*menuCanvas*/) {}
