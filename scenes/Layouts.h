#pragma once

namespace engine {
class GameObject;
}

// Builders of the farm scene's areas; each adds its objects below "MenuCanvas" (or the child of it
// that carries the area's view) before the scene goes live.
void BuildFarmLayout(engine::GameObject& menuCanvas);
void BuildTopBarLayout(engine::GameObject& menuCanvas);
void BuildPopupLayout(engine::GameObject& menuCanvas);
void BuildSignInLayout(engine::GameObject& menuCanvas);
void BuildGeniusLayout(engine::GameObject& menuCanvas);
void BuildGuideLayout(engine::GameObject& menuCanvas);
