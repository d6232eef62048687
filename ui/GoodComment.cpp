/*
 * Drives the rate-us dialog: Show puts the choice back to five stars, sets off the entrance of the
 * box and fills in the texts. A star press changes the choice and the lit stars; both closing
 * buttons just switch the object off.
 */
#include "ui/GoodComment.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "services/Localization.h"
#include "services/RunState.h"
#include "ui/PopIn.h"

namespace {

constexpr int AllStars = 5;
constexpr float PopTime = 0.3f;
constexpr float PopStagger = 0.15f;

} // namespace

void GoodComment::Show() {
    SelectNum = AllStars;
    LightStars(static_cast<int>(img_light.size()));
    for (int i = 0; i < Box->ChildCount(); ++i) {
        // The last argument grows with the index: 0, 0.15, 0.3 and so on.
        PopIn(*Box->Child(i), PopTime, PopStagger * static_cast<float>(i));
    }
    Localization::Show(*txt_title, "Rate Us Title");
    Localization::Show(*txt_like, "Like Question");
    Localization::Show(*txt_now, "Feedback");
    Localization::Show(*txt_later, "Later Button");
}

void GoodComment::OnClickStar(int num) {
    SelectNum = num;
    LightStars(num);
}

void GoodComment::LightStars(int num) {
    // With num 3 the first three stars are on and the others off; 0 turns all off.
    for (std::size_t i = 0; i < img_light.size(); ++i)
        img_light[i]->SetActive(static_cast<int>(i) < num);
}

void GoodComment::OnClickOk() {
    Object().SetActive(false);
}

void GoodComment::OnClickClose() {
    Object().SetActive(false);
}
