// Drawing one frame of a busy screen in the window backend (SDL's software renderer when no display is
// set): 15 pasture bands of sprites and labels, 10 animated bodies on each, and as many hidden ones.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int Bands = 15;
constexpr int BodiesPerBand = 10;
constexpr float BandHeight = 600.0f;

// Draws one picture part and two parts with an empty sprite. It keeps no state of its own, so a
// single instance can serve every skeleton.
class BlockRig : public engine::SkeletonRig {
public:
    void Draw(const engine::SkeletonAnimation& skeleton, engine::SkeletonCanvas& canvas) const override {
        // The angle follows animation time: at 0.5 the swing is 20, and the two narrow parts get
        // 20 and -20.
        const float swing = skeleton.AnimationTime() * 40.0f;
        canvas.DrawPart(engine::Sprite{"Sprites/Sheep/sheep1"}, {0, 50}, {120, 90}, 0.0f, false,
                        {255, 255, 255, 255});
        canvas.DrawPart(engine::Sprite{}, {-40, 5}, {14, 30}, swing, false, {60, 60, 60, 255});
        canvas.DrawPart(engine::Sprite{}, {40, 5}, {14, 30}, -swing, false, {60, 60, 60, 255});
    }
};

void AddImage(engine::GameObject& parent, engine::Vec3 position, engine::Vec2 size, const char* sprite) {
    engine::GameObject& object = parent.CreateChild("Image");
    object.SetLocalPosition(position);
    object.AddComponent<engine::RectTransform>(size);
    object.AddComponent<engine::Image>(engine::Sprite{sprite});
}

void AddLabel(engine::GameObject& parent, engine::Vec3 position, const std::string& text) {
    engine::GameObject& object = parent.CreateChild("Label");
    object.SetLocalPosition(position);
    object.AddComponent<engine::RectTransform>(engine::Vec2{400, 60});
    object.AddComponent<engine::Text>(text, 40.0f).SetOutline({0, 0, 0, 255});
}

void BuildFarm(engine::GameObject& canvas) {
    const auto rig = std::make_shared<BlockRig>();
    for (int band = 0; band < Bands; ++band) {
        engine::GameObject& area = canvas.CreateChild("Area" + std::to_string(band + 1));
        // The step between bands equals the lawn's height, so neighbouring lawns meet without a
        // gap: band 0 sits at 660, band 1 at 60, band 2 at -540.
        area.SetLocalPosition({0, 660.0f - band * BandHeight, 0});
        AddImage(area, {0, 0, 0}, {1080, BandHeight}, "Sprites/lawn3");
        AddImage(area, {0, -280, 0}, {1080, 40}, "Sprites/rail1");
        AddLabel(area, {-300, 240, 0}, "羊圈 " + std::to_string(band + 1));
        AddLabel(area, {300, 240, 0}, "<color=#FFD23F>" + std::to_string(band * 1234) + "</color>/s");
        for (int body = 0; body < 2 * BodiesPerBand; ++body) {
            engine::GameObject& sheep = area.CreateChild("Sheep");
            // The remainder places the second ten on the same spots as the first: bodies 0 and 10
            // are both at x -450, bodies 9 and 19 at 450.
            sheep.SetLocalPosition({-450.0f + (body % BodiesPerBand) * 100.0f, -150, 0});
            sheep.AddComponent<engine::SkeletonAnimation>().SetRig(rig);
            // Bodies 0 to 9 stay active and 10 to 19 are switched off, fully built, so their cost
            // while hidden is part of the measurement.
            sheep.SetActive(body < BodiesPerBand);
        }
    }
}

void BM_DrawBusyScreen(benchmark::State& state) {
    // The final 0 keeps a value already in the environment, so a driver chosen by the caller wins.
    // Both variables must be set before the window is created, since SDL reads them when it
    // starts.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Resources::SetRoot(FLOCKSTEAD_SOURCE_ASSETS);
    engine::World::Reset();
    std::unique_ptr<engine::Backend> backend;
    try {
        backend = engine::CreateWindowBackend(540, 960, "Render bench");
    } catch (const std::runtime_error& error) {
        // A window that cannot be created marks this benchmark as skipped with the reason, and the
        // others still run.
        state.SkipWithError(error.what());
        return;
    }
    engine::GameObject& canvas = engine::World::Get().CreateRoot("Canvas");
    // Sizes below are in canvas units; at this scale a lawn 1080 wide spans 10.8 world units.
    canvas.SetLocalScale({0.01f, 0.01f, 1.0f});
    BuildFarm(canvas);
    for (auto _ : state) {
        // The step is timed together with the drawing.
        engine::World::Get().Step(1.0f / 60.0f);
        backend->Render();
    }
    // The objects go while the backend still exists; it is destroyed only on return.
    engine::World::Reset();
}
BENCHMARK(BM_DrawBusyScreen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
