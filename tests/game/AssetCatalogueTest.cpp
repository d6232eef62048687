// The art and sound the game loads by name exist, and every picture decodes.

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Resources.h"
#include "scenes/Rigs.h"

#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Resources;

class AssetCatalogueTest : public ::testing::Test {
protected:
    // Set before each test, so the relative paths below are looked up in the source assets.
    void SetUp() override { Resources::SetRoot(FLOCKSTEAD_SOURCE_ASSETS); }
};

// A path with a number appended, for each number in [first, last].
void AddNumbered(std::vector<std::string>& paths, const std::string& prefix, int first, int last) {
    // Both ends are included: "Sprites/lawn" with 0 and 3 adds lawn0 to lawn3. A first number
    // above the last adds nothing.
    for (int n = first; n <= last; ++n)
        paths.push_back(prefix + std::to_string(n));
}

// Paths carry no extension; the lookup supplies it. The list is kept by hand, so a sprite renamed
// in the assets must be renamed here too, with the same spelling. It holds 13 single names and 54
// numbered ones.
std::vector<std::string> SpritesLoadedByName() {
    std::vector<std::string> paths = {"Sprites/rail",
                                      "Sprites/rail1",
                                      "Sprites/btn_max",
                                      "Sprites/UI/coins",
                                      "UI/img_coin",
                                      "UI/img_gem",
                                      "Sprites/Genius/genius",
                                      "Sprites/Genius/indicate0",
                                      "Sprites/Genius/indicate1",
                                      "Sprites/Genius/star_lock",
                                      "Sprites/Genius/star_unlock",
                                      "Sprites/Genius/btn_lcok",
                                      "Sprites/Genius/btn_nulcok"};
    AddNumbered(paths, "Sprites/Sheep/sheep", 1, 15);
    AddNumbered(paths, "Sprites/NewUI/Wool", 1, 15);
    AddNumbered(paths, "Sprites/lawn", 0, 3);
    AddNumbered(paths, "Sprites/Genius/Genius_0_", 0, 9);
    AddNumbered(paths, "Sprites/Genius/Genius_1_", 0, 9);
    return paths;
}

// A missing file does not stop the loop, so one run reports every missing path.
TEST_F(AssetCatalogueTest, EverySpriteTheCodeNamesExists) {
    for (const std::string& path : SpritesLoadedByName())
        EXPECT_TRUE(Resources::FindFile(path, {".svg"})) << path;
}

TEST_F(AssetCatalogueTest, EveryClipTheSoundServiceNamesExists) {
    for (const char* name :
         {"bg", "button", "upgrade", "upgradeSheep", "conis", "sheep1", "sheep2", "sheep3", "truck_speedUp"})
        EXPECT_TRUE(Resources::FindFile(std::string("Audio/") + name, {".ogg"})) << name;
}

// Keeps what a rig draws.
class RecordingCanvas : public engine::SkeletonCanvas {
public:
    void DrawPart(const engine::Sprite& sprite, engine::Vec2, engine::Vec2 size, float, bool,
                  engine::Color) override {
        m_Parts.push_back(sprite.m_Path);
        // Stays false once a part has a width or height of zero or less. It also stays true when
        // nothing is drawn, so the part count has to be checked as well.
        m_AllSized = m_AllSized && size.x > 0.0f && size.y > 0.0f;
    }
    std::vector<std::string> m_Parts;
    bool m_AllSized = true;
};

// One rig with the skin and animation to show it in. An empty animation name means that none is
// set.
struct RigCase {
    std::shared_ptr<const engine::SkeletonRig> m_Rig;
    std::string m_Skin;
    std::string m_Animation;
    // Every part drawn lies in this folder.
    std::string m_Folder;
};

// Gives 79 cases: 15 sheep skins with 5 animations each, then 2 for the truck and 2 for the
// machine. The folder's closing slash matters: without it, skin 1 would also accept parts from the
// folders of skins 10 to 15.
std::vector<RigCase> RigCases() {
    std::vector<RigCase> cases;
    for (int kind = 1; kind <= 15; ++kind)
        for (const char* animation :
             {"jump", "fullsheep_run2", "halfsheep_run", "fullsheep_zhangmao", "stand"})
            cases.push_back({SheepRig(), std::to_string(kind), animation,
                             "Sprites/Skeleton/Sheep/" + std::to_string(kind) + "/"});
    for (const char* animation : {"stand", "strat"})
        cases.push_back({TruckRig(), "", animation, "Sprites/Skeleton/Truck/"});
    // The empty name covers the machine drawn before any animation is set.
    for (const char* animation : {"", "animation"})
        cases.push_back({MachineRig(), "", animation, "Sprites/Skeleton/Machine/"});
    return cases;
}

TEST_F(AssetCatalogueTest, RigsDrawOnlyPartsThatExistFromTheirOwnFolder) {
    for (const RigCase& rigCase : RigCases()) {
        engine::SkeletonAnimation skeleton;
        skeleton.SetRig(rigCase.m_Rig);
        skeleton.SetSkin(rigCase.m_Skin);
        skeleton.Rebuild();
        if (!rigCase.m_Animation.empty())
            skeleton.SetAnimation(0, rigCase.m_Animation, true);
        // The skeleton carries over from step to step, while each step gets a new canvas, so the
        // parts of one pose are not mixed with those of another.
        for (float step : {0.0f, 0.13f, 0.29f, 0.71f}) {
            skeleton.Update(step);
            RecordingCanvas canvas;
            rigCase.m_Rig->Draw(skeleton, canvas);
            // Adds the folder and animation to failure messages, since the checks below print at
            // most the part's path.
            SCOPED_TRACE(rigCase.m_Folder + rigCase.m_Animation);
            // Without a minimum, a rig that draws nothing would pass the checks that follow.
            EXPECT_GE(canvas.m_Parts.size(), 3u);
            EXPECT_TRUE(canvas.m_AllSized);
            for (const std::string& part : canvas.m_Parts) {
                // Searching backwards from position 0 can only match at the start, so a result of
                // 0 means the path begins with the folder.
                EXPECT_EQ(part.rfind(rigCase.m_Folder, 0), 0u) << part;
                EXPECT_TRUE(Resources::FindFile(part, {".svg"})) << part;
            }
        }
    }
}

// Unlike the rig cases above, this skeleton has a skin but no animation set, and the sheep rig
// must then draw no part at all.
TEST_F(AssetCatalogueTest, ASheepThatHasNotEnteredDrawsNothing) {
    engine::SkeletonAnimation skeleton;
    skeleton.SetSkin("4");
    skeleton.Rebuild();
    RecordingCanvas canvas;
    SheepRig()->Draw(skeleton, canvas);
    EXPECT_TRUE(canvas.m_Parts.empty());
}

// Walks the whole asset tree, so pictures that no list above names are decoded too.
TEST_F(AssetCatalogueTest, EveryPictureDecodes) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(FLOCKSTEAD_SOURCE_ASSETS)) {
        if (entry.path().extension() != ".svg")
            continue;
        ++pictures;
        SDL_Surface* surface = IMG_Load(entry.path().c_str());
        // Stops the test at the first picture that fails, because the lines below read through the
        // pointer. The surface belongs to the caller and is freed in each round.
        ASSERT_NE(surface, nullptr) << entry.path() << ": " << IMG_GetError();
        EXPECT_GT(surface->w, 0) << entry.path();
        EXPECT_GT(surface->h, 0) << entry.path();
        SDL_FreeSurface(surface);
    }
    // A tree without pictures would otherwise pass with nothing checked.
    EXPECT_GT(pictures, 0);
}

} // namespace
