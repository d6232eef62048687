/*
 * Draws a sheep, a wool truck and a shearing machine procedurally, computing every frame from just
 * the animation name and the time into it. A rig's Draw turns these into offsets, sizes, angles
 * and tints, and Painter scales and mirrors them before handing each sprite to the canvas. The
 * sheep goes through an intermediate SheepPose, so its motions share one painting routine, while
 * the truck and machine compute their parts directly. The rigs change nothing after construction,
 * which lets one shared instance of each serve any number of objects. Calls to the canvas run from
 * back to front, so their order matters.
 */
#include "scenes/Rigs.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace {

using engine::Color;
using engine::SkeletonAnimation;
using engine::SkeletonCanvas;
using engine::Sprite;
using engine::Vec2;

constexpr float Pi = std::numbers::pi_v<float>;
constexpr Color Plain{255, 255, 255, 255};
// Slightly darker than Plain, to set the far legs apart from the near ones.
constexpr Color FarSide{200, 196, 192, 255};

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float Smooth(float value) {
    float v = Clamp01(value);
    return v * v * (3.0f - 2.0f * v);
}

float Wave(float time, float period) {
    return std::sin(2.0f * Pi * time / period);
}

// Position in a repeating cycle, 0 to 1.
float CyclePhase(float time, float period, float offset) {
    // With time 0.5, period 0.6 and offset 2/3 the sum is 1.5, giving phase 0.5. Subtracting the
    // floor, not truncating, keeps negative sums in range too.
    float phase = time / period + offset;
    return phase - std::floor(phase);
}

// The clamp is needed before the cast, since converting a float outside the range of uint8_t is
// undefined; callers do pass values above 1 to hold full opacity for a while. The fraction is cut
// off, so 0.5 gives 127.
Color Faded(float alpha) {
    return {255, 255, 255, static_cast<std::uint8_t>(255.0f * Clamp01(alpha))};
}

Vec2 Scaled(Vec2 size, Vec2 stretch) {
    return {size.x * stretch.x, size.y * stretch.y};
}

Vec2 Rotate(Vec2 v, float degrees) {
    float radians = degrees * Pi / 180.0f;
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Draws the parts of one body, scaled by its size and mirrored when it faces right.
class Painter {
public:
    Painter(SkeletonCanvas& canvas, float scale, bool mirrored)
        : m_Canvas(canvas), m_Scale(scale), m_Mirrored(mirrored) {}

    // Mirroring takes three changes together: the x offset and the angle change sign, and the
    // canvas is told to flip the sprite. Poses can therefore be written for the unmirrored body
    // alone.
    void Part(const Sprite& sprite, Vec2 centre, Vec2 size, float degrees = 0.0f, Color tint = Plain) const {
        Vec2 offset = centre * m_Scale;
        if (m_Mirrored)
            offset.x = -offset.x;
        m_Canvas.DrawPart(sprite, offset, size * m_Scale, m_Mirrored ? -degrees : degrees, m_Mirrored, tint);
    }

    // A part hanging from a pivot at the middle of its top edge, swung by `degrees`.
    void Hanging(const Sprite& sprite, Vec2 pivot, Vec2 size, float degrees, Color tint) const {
        // The sprite turns about its centre, so the centre itself must swing around the pivot to
        // keep the top edge attached. A 27-unit leg has its centre 13.5 below the hip at 0 degrees
        // and 13.5 to the right of it at 90.
        Part(sprite, pivot + Rotate({0.0f, -size.y / 2.0f}, degrees), size, degrees, tint);
    }

private:
    SkeletonCanvas& m_Canvas;
    float m_Scale;
    bool m_Mirrored;
};

Sprite Art(const std::string& path) {
    return Sprite{path};
}

// ---- Sheep ----

constexpr int KindCount = 15;
// The size of each kind, as the art generator draws it (tools/art/sheep.py).
constexpr std::array<float, KindCount> KindScale = {0.90f, 0.92f, 0.95f, 0.94f, 1.00f, 0.98f, 1.00f, 1.02f,
                                                    1.04f, 1.05f, 1.06f, 1.08f, 1.10f, 1.12f, 1.15f};

constexpr float JumpTime = 0.8f;
constexpr float StrideTime = 0.6f;
constexpr float RegrowTime = 3.0f;
constexpr float BreathTime = 2.0f;

constexpr Vec2 BodySize{100.0f, 75.0f};
// Lower edge of the body above the ground, held fixed while the body stretches or the fleece
// grows.
constexpr float BodyBottom = 6.5f;
constexpr Vec2 BodyCentre{8.0f, BodyBottom + BodySize.y / 2.0f};
constexpr Vec2 HeadCentre{-40.0f, 62.0f};
constexpr Vec2 HeadSize{56.0f, 56.0f};
// Legs of 27 units put the near feet 1 unit and the far feet 3 units above the ground line, given
// hips at 28 and 30.
constexpr Vec2 LegSize{11.0f, 27.0f};
// Near front, far front, near back, far back.
constexpr std::array<Vec2, 4> Hips = {Vec2{-20.0f, 28.0f}, Vec2{-11.0f, 30.0f}, Vec2{29.0f, 28.0f},
                                      Vec2{38.0f, 30.0f}};

struct SheepParts {
    Sprite m_BodyFull;
    Sprite m_BodyShorn;
    Sprite m_Head;
    Sprite m_Leg;
};

// Everything that varies between frames, in unmirrored coordinates before the kind's scale. The
// defaults are a fully fleeced sheep at rest facing left, so a pose function sets only what
// differs.
struct SheepPose {
    bool m_FacingRight = false;
    // Moves the whole sheep; m_HeadShift is added on top of it for the head alone.
    Vec2 m_Shift;
    Vec2 m_BodyStretch{1.0f, 1.0f};
    // 0: shorn, 1: full fleece.
    float m_Fleece = 1.0f;
    // Swing in degrees, in the same order as Hips.
    std::array<float, 4> m_Legs{};
    Vec2 m_HeadShift;
    float m_HeadTurn = 0.0f;
};

SheepPose WalkPose(float time, bool fullFleece) {
    float stride = Wave(time, StrideTime);
    SheepPose pose;
    pose.m_FacingRight = !fullFleece;
    pose.m_Fleece = fullFleece ? 1.0f : 0.0f;
    pose.m_Shift = {0.0f, 2.5f * std::abs(stride)};
    // Diagonal pairs swing together: near front with far back, far front with near back.
    pose.m_Legs = {24.0f * stride, -24.0f * stride, -24.0f * stride, 24.0f * stride};
    pose.m_HeadShift = {0.0f, 1.5f * std::abs(stride)};
    pose.m_HeadTurn = 3.0f * Wave(time, StrideTime / 2.0f);
    return pose;
}

SheepPose JumpPose(float time) {
    // Times past the end are clamped, so the landing frame holds.
    float u = Clamp01(time / JumpTime);
    float height = std::sin(Pi * u);
    // Squash is 1 at take-off and landing and fades to 0 within 15% of the jump; at u = 0.075 it
    // is 0.5, making the body 1.04 wide and 0.95 high.
    float squash = std::max(0.0f, 1.0f - std::min(u, 1.0f - u) / 0.15f);
    SheepPose pose;
    // Starts 50 units to the right and ends at zero shift, so the sheep lands exactly on the
    // object's own position.
    pose.m_Shift = {50.0f * (1.0f - u), 64.0f * height};
    pose.m_BodyStretch = {1.0f + 0.08f * squash, 1.0f - 0.1f * squash};
    pose.m_Legs = {-30.0f * height, -30.0f * height, 30.0f * height, 30.0f * height};
    pose.m_HeadTurn = -10.0f * std::cos(Pi * u);
    return pose;
}

// Eating at the right end while the fleece grows back, then looking up again.
SheepPose RegrowPose(float time) {
    // The head goes down over 0.3 s, stays down until 2.6 s and is up again at 3.0 s, which is
    // RegrowTime. At 2.8 s it is halfway, with down = 0.5.
    float down = Smooth(time / 0.3f) * (1.0f - Smooth((time - 2.6f) / 0.4f));
    // A single swell from 1.0 s to 1.4 s, peaking at 1.2 s just as the fleece reaches full size.
    // The clamp keeps it at zero before and after.
    float pop = std::sin(Pi * Clamp01((time - 1.0f) / 0.4f));
    SheepPose pose;
    pose.m_FacingRight = true;
    pose.m_Fleece = Smooth(time / 1.2f);
    pose.m_BodyStretch = {1.0f + 0.05f * pop, 1.0f + 0.06f * pop};
    pose.m_HeadShift = {-4.0f * down, -14.0f * down};
    pose.m_HeadTurn = down * (18.0f + 5.0f * Wave(time, 0.35f));
    return pose;
}

SheepPose StandPose(float time) {
    float breath = Wave(time, BreathTime);
    SheepPose pose;
    pose.m_BodyStretch = {1.0f, 1.0f + 0.02f * breath};
    pose.m_HeadShift = {0.0f, 0.8f * breath};
    pose.m_HeadTurn = 2.0f * breath;
    return pose;
}

class SheepBody : public engine::SkeletonRig {
public:
    SheepBody() {
        for (int kind = 0; kind < KindCount; ++kind) {
            // Folders count from 1, as skins do, while m_Parts counts from 0.
            std::string folder = "Sprites/Skeleton/Sheep/" + std::to_string(kind + 1) + "/";
            m_Parts[kind] = {Art(folder + "body_full"), Art(folder + "body_shorn"), Art(folder + "head"),
                             Art(folder + "leg")};
        }
    }

    // A sheep that has not started an animation has not entered its pasture yet: nothing shows.
    void Draw(const SkeletonAnimation& skeleton, SkeletonCanvas& canvas) const override {
        const std::string& name = skeleton.AnimationName();
        if (name.empty())
            return;
        int kind = KindIndex(skeleton.Skin());
        SheepPose pose = PoseFor(name, skeleton.AnimationTime());
        // The pose decides the facing, so it must be computed before the Painter is built.
        Paint(m_Parts[kind], pose, Painter(canvas, KindScale[kind], pose.m_FacingRight));
    }

    // The walk returns one full stride and standing one full breath, so their last frame meets
    // their first. Names tested here and in PoseFor must stay in step.
    float Duration(const std::string& animation) const override {
        if (animation == "jump")
            return JumpTime;
        if (animation == "fullsheep_run2" || animation == "halfsheep_run")
            return StrideTime;
        if (animation == "fullsheep_zhangmao")
            return RegrowTime;
        return BreathTime;
    }

private:
    // Text that does not start with a number leaves the 1 in place and picks the first kind.
    // Numbers out of range are clamped, so "7" gives 6 and "20" gives 14, always a valid index for
    // m_Parts and KindScale.
    static int KindIndex(const std::string& skin) {
        int number = 1;
        std::from_chars(skin.data(), skin.data() + skin.size(), number);
        return std::clamp(number, 1, KindCount) - 1;
    }

    static SheepPose PoseFor(const std::string& name, float time) {
        if (name == "jump")
            return JumpPose(time);
        if (name == "fullsheep_run2")
            return WalkPose(time, true);
        if (name == "halfsheep_run")
            return WalkPose(time, false);
        if (name == "fullsheep_zhangmao")
            return RegrowPose(time);
        // Standing covers "stand" and any name not matched above.
        return StandPose(time);
    }

    static void Paint(const SheepParts& parts, const SheepPose& pose, const Painter& painter) {
        // The far legs, at odd indices, go behind the body; the near ones and the head go in
        // front.
        for (int leg : {1, 3})
            painter.Hanging(parts.m_Leg, Hips[leg] + pose.m_Shift, LegSize, pose.m_Legs[leg], FarSide);
        PaintBody(parts, pose, painter);
        for (int leg : {0, 2})
            painter.Hanging(parts.m_Leg, Hips[leg] + pose.m_Shift, LegSize, pose.m_Legs[leg], Plain);
        // The head is not stretched, so it follows the body's height instead: a squash to 0.9
        // lowers it by 4 units.
        Vec2 lift{0.0f, (pose.m_BodyStretch.y - 1.0f) * 40.0f};
        painter.Part(parts.m_Head, HeadCentre + pose.m_Shift + pose.m_HeadShift + lift, HeadSize,
                     pose.m_HeadTurn);
    }

    static void PaintBody(const SheepParts& parts, const SheepPose& pose, const Painter& painter) {
        Vec2 size = Scaled(BodySize, pose.m_BodyStretch);
        // The centre is derived from the stretched height so that the lower edge stays put: at 0.9
        // the height is 67.5 and the centre 40.25.
        Vec2 centre{BodyCentre.x + pose.m_Shift.x, BodyBottom + size.y / 2.0f + pose.m_Shift.y};
        if (pose.m_Fleece < 1.0f)
            painter.Part(parts.m_BodyShorn, centre, size);
        if (pose.m_Fleece <= 0.0f)
            return;
        // Growing wool lies over the shorn body, starting at 60% size and turning opaque once
        // m_Fleece reaches a third. At 0.5 it is 80% size. Its centre is worked out again so that
        // it grows upwards from the same lower edge.
        float growth = 0.6f + 0.4f * pose.m_Fleece;
        Vec2 grown = size * growth;
        Vec2 grownCentre{centre.x, BodyBottom + grown.y / 2.0f + pose.m_Shift.y};
        painter.Part(parts.m_BodyFull, grownCentre, grown, 0.0f, Faded(3.0f * pose.m_Fleece));
    }

    std::array<SheepParts, KindCount> m_Parts;
};

// ---- Truck ----

constexpr float DriveTime = 0.6f;
constexpr float BurstTime = 0.3f;
constexpr Vec2 TruckBodyCentre{0.0f, 75.0f};
constexpr Vec2 TruckBodySize{300.0f, 150.0f};
constexpr std::array<Vec2, 2> Wheels = {Vec2{-88.0f, 27.0f}, Vec2{86.0f, 27.0f}};
constexpr Vec2 WheelSize{54.0f, 54.0f};
constexpr Vec2 LoadCentre{-58.0f, 98.0f};
constexpr Vec2 LoadSize{170.0f, 70.0f};
constexpr Vec2 Exhaust{-150.0f, 36.0f};

class TruckBody : public engine::SkeletonRig {
public:
    TruckBody()
        : m_Body(Art("Sprites/Skeleton/Truck/body")), m_Wheel(Art("Sprites/Skeleton/Truck/wheel")),
          m_Load(Art("Sprites/Skeleton/Truck/load")), m_Puff(Art("Sprites/Skeleton/Truck/puff")),
          m_Flame(Art("Sprites/Skeleton/Truck/flame")), m_SpeedLine(Art("Sprites/Skeleton/Truck/speedline")) {
    }

    void Draw(const SkeletonAnimation& skeleton, SkeletonCanvas& canvas) const override {
        Painter painter(canvas, 1.0f, false);
        float time = skeleton.AnimationTime();
        if (skeleton.AnimationName() == "strat")
            DrawBurst(painter, time);
        else
            DrawDriving(painter, time);
    }

    float Duration(const std::string& animation) const override {
        return animation == "strat" ? BurstTime : DriveTime;
    }

private:
    void DrawDriving(const Painter& painter, float time) const {
        // Three puffs a third of a cycle apart, so a new one leaves the exhaust every 0.2 s. Each
        // has faded to nothing when its phase wraps, which hides the jump back.
        for (float offset : {0.0f, 1.0f / 3.0f, 2.0f / 3.0f}) {
            float u = CyclePhase(time, DriveTime, offset);
            painter.Part(m_Puff, Exhaust + Vec2{-50.0f * u, 22.0f * u},
                         Vec2{1.0f, 1.0f} * (14.0f + 26.0f * u), 90.0f * u, Faded(0.75f * (1.0f - u)));
        }
        // One whole clockwise turn per DriveTime rolls the wheels to the right and lets the loop
        // close without a jump.
        DrawTruck(painter, {0.0f, 1.5f * std::abs(Wave(time, DriveTime))}, 0.0f, -360.0f * time / DriveTime);
    }

    void DrawBurst(const Painter& painter, float time) const {
        for (float offset : {0.0f, 1.0f / 3.0f, 2.0f / 3.0f}) {
            float u = CyclePhase(time, BurstTime, offset);
            // Offset times 3 is 0, 1 or 2, which places the lines at heights 60, 95 and 130.
            float height = 60.0f + 35.0f * offset * 3.0f;
            painter.Part(m_SpeedLine, {-200.0f - 120.0f * u, height}, {110.0f, 8.0f}, 0.0f, Faded(1.0f - u));
            painter.Part(m_Puff, Exhaust + Vec2{-90.0f * u, 10.0f * u},
                         Vec2{1.0f, 1.0f} * (12.0f + 20.0f * u), 120.0f * u, Faded(0.6f * (1.0f - u)));
        }
        float flicker = 1.0f + 0.15f * Wave(time, BurstTime / 3.0f);
        // Shift and length share the flicker, so the flame's right end stays about 2 units inside
        // the exhaust while its tail lengthens and shortens.
        painter.Part(m_Flame, Exhaust + Vec2{-22.0f * flicker, 0.0f}, {48.0f * flicker, 28.0f});
        float shake = std::abs(Wave(time, BurstTime / 2.0f));
        // A tilt of 3 to 4 degrees counter-clockwise raises the front, and the wheels make two
        // turns per burst.
        DrawTruck(painter, {0.0f, 2.0f * shake}, 3.0f + shake, -720.0f * time / BurstTime);
    }

    void DrawTruck(const Painter& painter, Vec2 bounce, float tilt, float spin) const {
        // The load is turned about the body's centre so that it keeps its place on the tilted
        // truck; at 3 degrees it moves from (-58, 98) to about (-59.1, 94.9).
        Vec2 load = TruckBodyCentre + Rotate(LoadCentre - TruckBodyCentre, tilt);
        painter.Part(m_Load, load + bounce, LoadSize, tilt);
        painter.Part(m_Body, TruckBodyCentre + bounce, TruckBodySize, tilt);
        // Wheels take neither bounce nor tilt: with a centre at 27 and a size of 54 they stay on
        // the ground while the body moves.
        for (Vec2 wheel : Wheels)
            painter.Part(m_Wheel, wheel, WheelSize, spin);
    }

    Sprite m_Body;
    Sprite m_Wheel;
    Sprite m_Load;
    Sprite m_Puff;
    Sprite m_Flame;
    Sprite m_SpeedLine;
};

// ---- Machine ----

constexpr float PulseTime = 0.6f;
constexpr Vec2 MachineSize{160.0f, 170.0f};
constexpr Vec2 BladeCentre{0.0f, 80.0f};
constexpr Vec2 BladeSize{56.0f, 56.0f};
constexpr Vec2 LampCentre{0.0f, 178.0f};
constexpr float LampSize = 30.0f;
constexpr Color LampOff{150, 150, 150, 255};

class MachineBody : public engine::SkeletonRig {
public:
    MachineBody()
        : m_Body(Art("Sprites/Skeleton/Machine/body")), m_Blade(Art("Sprites/Skeleton/Machine/blade")),
          m_Lamp(Art("Sprites/Skeleton/Machine/lamp")), m_Fluff(Art("Sprites/Skeleton/Machine/fluff")) {}

    // Idle between fleeces; "animation" squashes the machine, spins its blades, lights its lamp and
    // blows a puff of wool out towards the belt.
    void Draw(const SkeletonAnimation& skeleton, SkeletonCanvas& canvas) const override {
        Painter painter(canvas, 1.0f, false);
        bool pulsing = skeleton.AnimationName() == "animation" && skeleton.AnimationTime() < PulseTime;
        // Idle uses u = 1, where bounce and glow vanish and the blades have made two whole turns,
        // so the pulse ends in the resting picture without a jump.
        float u = pulsing ? Clamp01(skeleton.AnimationTime() / PulseTime) : 1.0f;
        // A damped swing, first taller and then flatter: at u = 0.25 it is 0.75, giving a size of
        // 152.8 by 182.75.
        float bounce = std::sin(2.0f * Pi * u) * (1.0f - u);
        float glow = std::sin(Pi * u);
        Vec2 size = Scaled(MachineSize, {1.0f - 0.06f * bounce, 1.0f + 0.1f * bounce});
        // Height gained over rest. The base stays on the ground, so the lamp on top rises by all
        // of it and the blades, near the middle, by half.
        float top = size.y - MachineSize.y;
        painter.Part(m_Body, {0.0f, size.y / 2.0f}, size);
        painter.Part(m_Blade, BladeCentre + Vec2{0.0f, top / 2.0f}, BladeSize, -720.0f * Smooth(u));
        painter.Part(m_Lamp, LampCentre + Vec2{0.0f, top}, Vec2{LampSize, LampSize} * (1.0f + 0.35f * glow),
                     0.0f, pulsing ? Plain : LampOff);
        // The wool stays opaque for the first third of the pulse, then fades out completely by its
        // end.
        if (pulsing)
            painter.Part(m_Fluff, {-80.0f - 30.0f * u, 40.0f + 60.0f * u},
                         Vec2{56.0f, 44.0f} * (0.6f + 0.6f * u), -30.0f * u, Faded(1.5f * (1.0f - u)));
    }

    float Duration(const std::string& /*animation*/) const override { return PulseTime; }

private:
    Sprite m_Body;
    Sprite m_Blade;
    Sprite m_Lamp;
    Sprite m_Fluff;
};

} // namespace

std::shared_ptr<const engine::SkeletonRig> SheepRig() {
    // Built on the first call, with its 60 sprites, and then shared by all callers. Sheep differ
    // only through the SkeletonAnimation given to Draw, so the rig must not hold state of a single
    // sheep.
    static const auto rig = std::make_shared<const SheepBody>();
    return rig;
}

std::shared_ptr<const engine::SkeletonRig> TruckRig() {
    static const auto rig = std::make_shared<const TruckBody>();
    return rig;
}

std::shared_ptr<const engine::SkeletonRig> MachineRig() {
    static const auto rig = std::make_shared<const MachineBody>();
    return rig;
}
