#pragma once

namespace engine {
class GameObject;
}

// The object grows from nothing to its full size with a little overshoot, `delay` seconds from now.
void PopIn(engine::GameObject& object, float duration, float delay);
