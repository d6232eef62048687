#include "engine/core/GameObject.h"
#include "scenes/Layouts.h"

void BuildSignInLayout(engine::GameObject& /*menuCanvas*/) {}
