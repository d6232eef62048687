#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

// The rate-us dialog: five stars to choose from and two buttons that close it. The choice stays in
// the dialog.
class GoodComment : public engine::Component {
public:
    std::vector<engine::Button*> btn_types;
    std::vector<engine::GameObject*> img_light;
    engine::GameObject* Plane = nullptr;
    engine::GameObject* Box = nullptr;
    int SelectNum = 0;
    engine::Text* txt_title = nullptr;
    engine::Text* txt_like = nullptr;
    engine::Text* txt_now = nullptr;
    engine::Text* txt_later = nullptr;

    void Show();
    // The star pressed, 1 to 5.
    void OnClickStar(int num);
    void OnClickOk();
    void OnClickClose();

private:
    void LightStars(int num);
};
