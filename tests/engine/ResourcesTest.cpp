#include "engine/core/Resources.h"

#include "CoreFixture.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::Resources;

// An asset folder of its own in the temporary directory, with a file beside it that no resource path
// may reach.
class ResourcesTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        m_Base = fs::temp_directory_path() / ("flockstead-resources-" + std::to_string(::getpid()));
        fs::remove_all(m_Base);
        m_Root = m_Base / "assets";
        Write("Data/Area1Info.csv", "\xEF\xBB\xBFid,名字\r\n1,羊\r\n");
        Write("Data/Notes.txt", "plain");
        Write("Data/Both.csv", "csv");
        Write("Data/Both.txt", "txt");
        Write("Sprites/rail.png", "png");
        Write("Sprites/lawn.svg", "<svg/>");
        Write("Sprites/lawn.png", "png");
        Write("Audio/bg.ogg", "ogg");
        Write("Audio/button.wav", "wav");
        Write("../secret.csv", "secret");
        m_PreviousRoot = Resources::Root();
        Resources::SetRoot(m_Root.string());
        Resources::ClearTemplates();
    }
    void TearDown() override {
        Resources::SetRoot(m_PreviousRoot);
        Resources::ClearTemplates();
        fs::remove_all(m_Base);
        CoreFixture::TearDown();
    }
    void Write(const std::string& path, const std::string& content) {
        const fs::path file = m_Root / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

    fs::path m_Base;
    fs::path m_Root;
    std::string m_PreviousRoot;
};

TEST_F(ResourcesTest, TextDropsTheByteOrderMarkAndKeepsTheRest) {
    EXPECT_EQ(Resources::LoadText("Data/Area1Info"), "id,名字\r\n1,羊\r\n");
    EXPECT_EQ(Resources::LoadText("Data/Notes"), "plain");
    EXPECT_EQ(Resources::LoadText("Data/Both"), "csv");
}

TEST_F(ResourcesTest, SpritesAndClipsAreFoundByTheirPreferredKind) {
    EXPECT_EQ(Resources::LoadSprite("Sprites/rail"), engine::Sprite{"Sprites/rail"});
    EXPECT_EQ(Resources::FindFile("Sprites/lawn", {".svg", ".png"}), (m_Root / "Sprites/lawn.svg").string());
    EXPECT_EQ(Resources::LoadAudio("Audio/bg"), (engine::AudioClip{"Audio/bg", "bg"}));
    EXPECT_EQ(Resources::LoadAudio("Audio/button"), (engine::AudioClip{"Audio/button", "button"}));
}

TEST_F(ResourcesTest, MissingOrEscapingPathsAreMissing) {
    const std::string absolute = (m_Root / "Data/Notes").string();
    for (std::string_view path : std::initializer_list<std::string_view>{
             "Data/Missing", "Sprites/rail.png", "", "../secret", "Data/../../secret",
             std::string_view(absolute), "/etc/passwd"}) {
        EXPECT_FALSE(Resources::LoadText(path)) << path;
        EXPECT_FALSE(Resources::LoadSprite(path)) << path;
        EXPECT_FALSE(Resources::LoadAudio(path)) << path;
    }
    EXPECT_FALSE(Resources::LoadText("Audio/bg")) << "a clip is no text";
}

TEST_F(ResourcesTest, TemplatesAreLookedUpCountedAndCleared) {
    Resources::RegisterTemplate("Effects/UITips/StarFly",
                                [] { return std::make_unique<engine::GameObject>("StarFly"); });
    const engine::Template* star = Resources::LoadTemplate("Effects/UITips/StarFly");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->Name(), "StarFly");
    EXPECT_EQ(Resources::LoadTemplate("Effects/UITips/StarFly"), star);
    EXPECT_EQ(Resources::LoadTemplate("Wool"), nullptr);
    EXPECT_EQ(Resources::TemplateLoadCount("Effects/UITips/StarFly"), 2);
    EXPECT_EQ(Resources::TemplateLoadCount("Wool"), 1);
    Resources::ClearTemplates();
    EXPECT_EQ(Resources::LoadTemplate("Effects/UITips/StarFly"), nullptr);
    EXPECT_EQ(Resources::TemplateLoadCount("Effects/UITips/StarFly"), 1);
}

TEST_F(ResourcesTest, InstantiateMakesAFreshLiveTreeEachTime) {
    Resources::RegisterTemplate("Sheep", [this] {
        auto sheep = std::make_unique<engine::GameObject>("Sheep");
        sheep->CreateChild("Shadow").AddComponent<Recorder>(m_Calls, "shadow");
        return sheep;
    });
    const engine::Template& sheep = *Resources::LoadTemplate("Sheep");
    engine::GameObject& first = engine::Instantiate(sheep);
    engine::GameObject& parent = World().CreateRoot("SheepGrid");
    engine::GameObject& second = engine::Instantiate(sheep, &parent);

    EXPECT_NE(&first, &second);
    EXPECT_EQ(World().FindRoot("Sheep"), &first);
    EXPECT_EQ(second.Parent(), &parent);
    EXPECT_EQ(TakeCalls(), (CallLog{"shadow.Awake", "shadow.OnEnable", "shadow.Awake", "shadow.OnEnable"}));

    Resources::RegisterTemplate("Empty", [] { return nullptr; });
    EXPECT_THROW(engine::Instantiate(*Resources::LoadTemplate("Empty")), std::runtime_error);
}

} // namespace
