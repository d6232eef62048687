#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Tween.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical };

// A sprite drawn in its object's rectangle (or at the sprite's own size when the object has none).
class Image : public Graphic {
public:
    Image() = default;
    explicit Image(Sprite sprite) : m_Sprite(std::move(sprite)) {}
    const Sprite& GetSprite() const { return m_Sprite; }
    // Copied into the picture held, so that changing pictures reuses its memory.
    void SetSprite(const Sprite& sprite) { m_Sprite = sprite; }
    // Drawn over the sprite in the same rectangle (nothing when it is not valid). The two are made into
    // one picture, so a mostly see-through overlay, such as a fence over its lawn, is not blended again
    // on every frame.
    const Sprite& Overlay() const { return m_Overlay; }
    void SetOverlay(const Sprite& overlay) { m_Overlay = overlay; }
    // A colour laid under the sprite when its picture is made (none when see-through): for a sprite
    // that always lies on that colour, its see-through edges are then drawn opaque.
    Color Backing() const { return m_Backing; }
    void SetBacking(Color backing) { m_Backing = backing; }
    // 0 to 1: the share of the sprite drawn along the fill method.
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { m_FillMethod = method; }

private:
    Sprite m_Sprite;
    Sprite m_Overlay;
    Color m_Backing{0, 0, 0, 0};
    float m_FillAmount = 1.0f;
    FillMethod m_FillMethod = FillMethod::None;
};

// Animates the image's fill amount over `duration` seconds.
Tween& FillTo(Image& image, float fillAmount, float duration);

} // namespace engine
