#include "engine/core/GameObject.h"
#include "scenes/Layouts.h"

void BuildGuideLayout(engine::GameObject& /*menuCanvas*/) {}
