#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "scenes/Layouts.h"
#include "ui/GuideHighlightMask.h"

// The first-play guide's veil, in canvas units: it dims the whole screen except the hole "arrow",
// through which the one control the player should press takes its touch. It waits hidden under the
// guide's view.
namespace {

constexpr engine::Vec2 VeilSize{1800.0f, 2800.0f};
constexpr engine::Vec2 HoleSize{260.0f, 140.0f};
constexpr engine::Color Veil{20, 12, 6, 150};

} // namespace

void BuildGuideLayout(engine::GameObject& menuCanvas) {
    engine::GameObject* guide = menuCanvas.Find("UIGuide");
    if (guide == nullptr)
        return;
    engine::GameObject& veil = guide->CreateChild("GuideHighlightMask");
    veil.AddComponent<engine::RectTransform>(VeilSize);
    auto& mask = veil.AddComponent<GuideHighlightMask>();
    mask.SetColor(Veil);
    mask.SetRaycastTarget(true);
    engine::GameObject& hole = veil.CreateChild("arrow");
    mask.Arrow = &hole.AddComponent<engine::RectTransform>(HoleSize);
    veil.SetActive(false);
}
