#include "CoreFixture.h"
#include "engine/core/ScenePath.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vec3;

// Answers one message name, noting who heard what.
class Listener : public engine::Component {
public:
    Listener(CallLog& log, std::string name, std::string answers)
        : m_Log(log), m_Name(std::move(name)), m_Answers(std::move(answers)) {}
    bool OnMessage(std::string_view message, int argument) override {
        m_Log.push_back(m_Name + ":" + std::string(message) + "(" + std::to_string(argument) + ")");
        return message == m_Answers;
    }

private:
    CallLog& m_Log;
    std::string m_Name;
    std::string m_Answers;
};

class SceneTreeTest : public CoreFixture {};

TEST_F(SceneTreeTest, WorldPositionFollowsTheParentChain) {
    GameObject& root = World().CreateRoot("root");
    root.SetLocalPosition({10, 0, 0});
    root.SetLocalScale({2, 2, 1});
    GameObject& child = root.CreateChild("child");
    child.SetLocalPosition({1, 2, 0});
    child.SetLocalScale({0.5f, 3, 1});
    GameObject& leaf = child.CreateChild("leaf");
    leaf.SetLocalPosition({2, 1, 5});

    EXPECT_EQ(child.Position(), (Vec3{12, 4, 0}));
    EXPECT_EQ(leaf.Position(), (Vec3{14, 10, 5}));
    EXPECT_EQ(leaf.LossyScale(), (Vec3{1, 6, 1}));
    leaf.SetPosition({0, 0, 0});
    EXPECT_EQ(leaf.LocalPosition(), (Vec3{-12, -4.0f / 6.0f, 0}));
    EXPECT_EQ(leaf.Position(), (Vec3{0, 0, 0}));
}

TEST_F(SceneTreeTest, SortingChildrenKeepsTheOrderOfEqualsAndTheirParent) {
    GameObject& root = World().CreateRoot("root");
    for (const auto& [name, y] :
         std::vector<std::pair<std::string, float>>{{"a", 1}, {"b", 3}, {"c", 1}, {"d", 2}})
        root.CreateChild(name).SetLocalPosition({0, y, 0});
    root.SortChildren(
        [](const GameObject& a, const GameObject& b) { return a.LocalPosition().y > b.LocalPosition().y; });
    std::string order;
    for (const auto& child : root.Children()) {
        order += child->Name();
        EXPECT_EQ(child->Parent(), &root);
    }
    EXPECT_EQ(order, "bdac");
    EXPECT_EQ(root.Find("c")->SiblingIndex(), 3);
}

// Children named by one letter each at the heights given, sorted higher first: the order is the stable
// sort's, whichever of them are out of place and wherever they stand.
struct SortCase {
    const char* m_What;
    std::vector<float> m_Heights;
};

class SortChildrenTest : public CoreFixture, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortChildrenTest, GivesTheStableSortsOrder) {
    const SortCase& c = GetParam();
    GameObject& root = World().CreateRoot("root");
    std::vector<std::pair<float, char>> expected;
    for (std::size_t i = 0; i < c.m_Heights.size(); ++i) {
        const char name = static_cast<char>('a' + i);
        root.CreateChild(std::string(1, name)).SetLocalPosition({0, c.m_Heights[i], 0});
        expected.emplace_back(c.m_Heights[i], name);
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    root.SortChildren(
        [](const GameObject& a, const GameObject& b) { return a.LocalPosition().y > b.LocalPosition().y; });
    std::string order;
    for (const auto& child : root.Children())
        order += child->Name();
    std::string stable;
    for (const auto& entry : expected)
        stable += entry.second;
    EXPECT_EQ(order, stable) << c.m_What;
}

INSTANTIATE_TEST_SUITE_P(
    Orders, SortChildrenTest,
    ::testing::Values(SortCase{"sorted", {5, 4, 3, 2, 1}}, SortCase{"reversed", {1, 2, 3, 4, 5}},
                      SortCase{"one early out of place, the rest in place", {5, 6, 4, 3, 2, 1}},
                      SortCase{"in place between two out of place", {5, 6, 4, 3, 7, 2, 1}},
                      SortCase{"the last to the front", {5, 4, 3, 2, 9}},
                      SortCase{"equals among the moved", {2, 3, 2, 3, 1, 3, 2}},
                      SortCase{"all equal", {1, 1, 1, 1}}, SortCase{"one child", {1}}, SortCase{"none", {}}));

struct FrontCase {
    const char* m_Children;
    const char* m_KeptInFront;
    char m_Brought;
    const char* m_Order;
};

std::string ChildOrder(const GameObject& parent) {
    std::string order;
    for (const auto& child : parent.Children())
        order += child->Name();
    return order;
}

// Children named by one letter each; those in m_KeptInFront are kept in front.
class BringToFrontTest : public CoreFixture, public ::testing::WithParamInterface<FrontCase> {};

TEST_P(BringToFrontTest, MovesBeforeTheSiblingsKeptInFrontOnly) {
    const FrontCase& c = GetParam();
    GameObject& root = World().CreateRoot("root");
    for (const char* name = c.m_Children; *name != '\0'; ++name)
        root.CreateChild(std::string(1, *name))
            .SetKeptInFront(std::string_view(c.m_KeptInFront).find(*name) != std::string_view::npos);
    root.Find(std::string(1, c.m_Brought))->BringToFront();
    EXPECT_EQ(ChildOrder(root), c.m_Order);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, BringToFrontTest,
    ::testing::Values(FrontCase{"abcd", "", 'b', "acdb"}, FrontCase{"abcd", "", 'd', "abcd"},
                      FrontCase{"abcde", "de", 'a', "bcade"}, FrontCase{"abcde", "de", 'c', "abcde"},
                      FrontCase{"abcde", "de", 'd', "abced"}, FrontCase{"abcd", "b", 'a', "bcda"},
                      FrontCase{"ab", "b", 'a', "ab"}));

TEST_F(SceneTreeTest, ARootComesInFrontOfTheOtherRootsAndADetachedTreeStaysAsItIs) {
    GameObject& first = World().CreateRoot("first");
    World().CreateRoot("second");
    first.BringToFront();
    ASSERT_EQ(World().Roots().size(), 2u);
    EXPECT_EQ(World().Roots().back().get(), &first);
    EXPECT_EQ(first.SiblingIndex(), 1);

    GameObject detached("detached");
    detached.BringToFront();
    EXPECT_EQ(World().Roots().size(), 2u);
}

TEST_F(SceneTreeTest, PointsUnderAFlattenedParentStayFinite) {
    GameObject& plane = World().CreateRoot("Plane");
    plane.SetLocalScale({0, 0, 1});
    GameObject& child = plane.CreateChild("child");
    child.SetPosition({3, 4, 0});
    EXPECT_EQ(child.LocalPosition(), (Vec3{0, 0, 0}));
}

// Moving in x and y alone lands exactly where SetPosition lands with the object's own world z, for a
// root, under a chain of uneven scales and depths, and under a flattened parent.
struct PlanarMoveCase {
    const char* m_Name;
    std::vector<std::pair<Vec3, Vec3>> m_Parents; // local position and scale, outermost first
};

class PlanarMoveTest : public SceneTreeTest, public ::testing::WithParamInterface<PlanarMoveCase> {};

TEST_P(PlanarMoveTest, KeepsTheWorldDepthAndMatchesSetPosition) {
    GameObject* parent = nullptr;
    for (const auto& [position, scale] : GetParam().m_Parents) {
        GameObject& next = parent ? parent->CreateChild("parent") : World().CreateRoot("parent");
        next.SetLocalPosition(position);
        next.SetLocalScale(scale);
        parent = &next;
    }
    GameObject& moved = parent ? parent->CreateChild("moved") : World().CreateRoot("moved");
    GameObject& twin = parent ? parent->CreateChild("twin") : World().CreateRoot("twin");
    for (GameObject* object : {&moved, &twin})
        object->SetLocalPosition({0.7f, -3.3f, 0.9f});
    const float depth = moved.Position().z;

    moved.SetPositionXY({123.45f, -67.8f});
    twin.SetPosition({123.45f, -67.8f, twin.Position().z});

    EXPECT_EQ(moved.LocalPosition(), twin.LocalPosition());
    EXPECT_EQ(moved.Position().z, depth);
}

INSTANTIATE_TEST_SUITE_P(Trees, PlanarMoveTest,
                         ::testing::Values(PlanarMoveCase{"Root", {}},
                                           PlanarMoveCase{"UnevenChain",
                                                          {{{10.1f, -4.3f, 0.2f}, {0.3f, 1.7f, 1.1f}},
                                                           {{-7.7f, 2.9f, -1.3f}, {3.1f, 0.45f, 0.6f}},
                                                           {{0.05f, 88.8f, 2.5f}, {1.9f, 0.77f, 1.3f}}}},
                                           PlanarMoveCase{"FlattenedParent",
                                                          {{{5.0f, 5.0f, 0.0f}, {0.0f, 2.0f, 1.0f}}}}),
                         [](const auto& info) { return std::string(info.param.m_Name); });

struct ReparentCase {
    bool m_KeepWorldPosition;
    Vec3 m_LocalAfter;
    Vec3 m_WorldAfter;
};

class ReparentTest : public SceneTreeTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(ReparentTest, ReparentingKeepsWorldOrLocalPosition) {
    GameObject& from = World().CreateRoot("from");
    from.SetLocalPosition({1, 1, 0});
    GameObject& to = World().CreateRoot("to");
    to.SetLocalPosition({5, 0, 0});
    to.SetLocalScale({2, 2, 2});
    GameObject& moved = from.CreateChild("moved");
    moved.SetLocalPosition({1, 0, 0});

    moved.SetParent(&to, GetParam().m_KeepWorldPosition);
    EXPECT_EQ(moved.Parent(), &to);
    EXPECT_EQ(from.ChildCount(), 0);
    EXPECT_EQ(moved.LocalPosition(), GetParam().m_LocalAfter);
    EXPECT_EQ(moved.Position(), GetParam().m_WorldAfter);

    moved.SetParent(nullptr, true);
    EXPECT_EQ(moved.Parent(), nullptr);
    EXPECT_EQ(World().FindRoot("moved"), &moved);
    EXPECT_EQ(moved.Position(), GetParam().m_WorldAfter);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReparentTest,
                         ::testing::Values(ReparentCase{true, {-1.5f, 0.5f, 0}, {2, 1, 0}},
                                           ReparentCase{false, {1, 0, 0}, {7, 0, 0}}));

TEST_F(SceneTreeTest, ReparentingUnderAnInactiveParentSendsTheDisableNotice) {
    GameObject& shelf = World().CreateRoot("shelf");
    shelf.SetActive(false);
    GameObject& sheep = World().CreateRoot("sheep");
    sheep.AddComponent<Recorder>(m_Calls, "sheep");
    TakeCalls();
    sheep.SetParent(&shelf);
    EXPECT_EQ(TakeCalls(), (CallLog{"sheep.OnDisable"}));
    EXPECT_FALSE(sheep.ActiveInHierarchy());
}

// Switches a target off as it wakes: the activity changes again while a switch is being told.
class SwitchOffOnEnable : public engine::Component {
public:
    explicit SwitchOffOnEnable(GameObject& target) : m_Target(target) {}
    void OnEnable() override { m_Target.SetActive(false); }

private:
    GameObject& m_Target;
};

bool ActiveUpTheParents(const GameObject& object) {
    for (const GameObject* step = &object; step != nullptr; step = step->Parent())
        if (!step->ActiveSelf())
            return false;
    return true;
}

// Each object's activity is read before every change, so that a stale answer would be the one reported.
TEST_F(SceneTreeTest, ActivityInTheHierarchyFollowsEverySwitchAndMove) {
    GameObject& farm = World().CreateRoot("farm");
    GameObject& pasture = farm.CreateChild("pasture");
    GameObject& sheep = pasture.CreateChild("sheep");
    GameObject& wool = sheep.CreateChild("wool");
    GameObject& shelf = World().CreateRoot("shelf");
    std::vector<GameObject*> objects{&farm, &pasture, &sheep, &wool, &shelf};
    GameObject* lamb = nullptr;
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"farm off", [&] { farm.SetActive(false); }},
        {"sheep off", [&] { sheep.SetActive(false); }},
        {"farm on", [&] { farm.SetActive(true); }},
        {"sheep on", [&] { sheep.SetActive(true); }},
        {"wool off", [&] { wool.SetActive(false); }},
        {"farm off over the switched-off wool", [&] { farm.SetActive(false); }},
        {"wool on under the switched-off farm", [&] { wool.SetActive(true); }},
        {"farm on over the wool", [&] { farm.SetActive(true); }},
        {"shelf off", [&] { shelf.SetActive(false); }},
        {"sheep onto the shelf", [&] { sheep.SetParent(&shelf); }},
        {"shelf on", [&] { shelf.SetActive(true); }},
        {"pasture off", [&] { pasture.SetActive(false); }},
        {"sheep back to the pasture", [&] { sheep.SetParent(&pasture, false); }},
        {"sheep made a root", [&] { sheep.SetParent(nullptr); }},
        {"a detached lamb added under the wool",
         [&] {
             auto built = std::make_unique<GameObject>("lamb");
             built->SetActive(false);
             lamb = &wool.AddChild(std::move(built));
             objects.push_back(lamb);
         }},
        {"the lamb on", [&] { lamb->SetActive(true); }},
        {"the lamb moved to the switched-off pasture", [&] { lamb->SetParent(&pasture); }},
        {"pasture on, and a waking lamb switches the farm off",
         [&] {
             lamb->AddComponent<SwitchOffOnEnable>(farm);
             lamb->SetActive(false);
             pasture.SetActive(true);
             lamb->SetActive(true);
         }},
    };
    for (const auto& [name, change] : steps) {
        for (const GameObject* object : objects)
            static_cast<void>(object->ActiveInHierarchy());
        change();
        for (const GameObject* object : objects)
            EXPECT_EQ(object->ActiveInHierarchy(), ActiveUpTheParents(*object))
                << name << ": " << object->Name();
    }
    EXPECT_FALSE(farm.ActiveSelf()) << "the lamb woke";
}

class Fleece : public engine::Component {};
class DyedFleece : public Fleece {};
class Bell final : public engine::Component {};

// A final kind is told by its type alone, any other by a cast that lets a subclass count.
TEST_F(SceneTreeTest, ComponentLookupFindsTheFirstOfItsKind) {
    GameObject& sheep = World().CreateRoot("sheep");
    DyedFleece& dyed = sheep.AddComponent<DyedFleece>();
    Bell& bell = sheep.AddComponent<Bell>();
    sheep.AddComponent<Fleece>();
    GameObject& lamb = sheep.CreateChild("lamb");
    Bell& lambsBell = lamb.AddComponent<Bell>();
    EXPECT_EQ(sheep.GetComponent<Bell>(), &bell);
    EXPECT_EQ(sheep.GetComponent<Fleece>(), &dyed);
    EXPECT_EQ(lamb.GetComponent<Fleece>(), nullptr);
    EXPECT_EQ(lamb.GetComponent<Bell>(), &lambsBell);
    EXPECT_EQ(World().CreateRoot("ram").GetComponent<Bell>(), nullptr);
    EXPECT_EQ(sheep.GetComponentInChildren<Bell>(), &bell);
}

TEST_F(SceneTreeTest, ReparentingUnderItselfIsRefused) {
    GameObject& root = World().CreateRoot("root");
    GameObject& child = root.CreateChild("child");
    EXPECT_THROW(root.SetParent(&child), std::invalid_argument);
    EXPECT_THROW(root.SetParent(&root), std::invalid_argument);
    EXPECT_EQ(child.Parent(), &root);
}

TEST_F(SceneTreeTest, MessageGoesUpToTheFirstAncestorThatAnswersAndOn) {
    GameObject& canvas = World().CreateRoot("canvas");
    canvas.AddComponent<Listener>(m_Calls, "canvas", "UpgradeArea");
    GameObject& farm = canvas.CreateChild("farm");
    farm.AddComponent<Listener>(m_Calls, "farm", "Other");
    GameObject& pasture = farm.CreateChild("pasture");
    pasture.AddComponent<Listener>(m_Calls, "pasture", "Other");

    EXPECT_TRUE(pasture.SendMessageUpwards("UpgradeArea", 3));
    EXPECT_EQ(TakeCalls(),
              (CallLog{"pasture:UpgradeArea(3)", "farm:UpgradeArea(3)", "canvas:UpgradeArea(3)"}));
    EXPECT_FALSE(farm.SendMessageUpwards("Nobody", 1));
    EXPECT_FALSE(World().CreateRoot("lonely").SendMessageUpwards("UpgradeArea", 0));
}

TEST_F(SceneTreeTest, FindFollowsChildNames) {
    GameObject& panel = World().CreateRoot("panel");
    GameObject& close = panel.CreateChild("Plane").CreateChild("btn_close");
    EXPECT_EQ(panel.Find("Plane/btn_close"), &close);
    EXPECT_EQ(panel.Find("Plane"), panel.Child(0));
    for (std::string_view missing : {"Plane/btn_open", "btn_close", "", "Plane/", "/Plane"})
        EXPECT_EQ(panel.Find(missing), nullptr) << missing;
}

TEST_F(SceneTreeTest, FindWithTagSearchesTheWholeWorldInTreeOrder) {
    GameObject& a = World().CreateRoot("a").CreateChild("x");
    a.SetTag("SheepGrid");
    GameObject& b = World().CreateRoot("b");
    b.SetTag("SheepGrid");
    b.SetActive(false);
    EXPECT_EQ(World().FindWithTag("SheepGrid"), (std::vector<GameObject*>{&a, &b}));
    EXPECT_EQ(World().FindFirstWithTag("SheepGrid"), &a);
    EXPECT_EQ(World().FindFirstWithTag("None"), nullptr);
}

// MenuCanvas
//   UITop
//     txt_Level          (first)
//   Panel                (Panel[0], no item)
//   Panel                (Panel[1])
//     item
//       txt_Level        (second)
// Other
//   txt_Level            (third)
class ScenePathTest : public SceneTreeTest {
protected:
    void SetUp() override {
        SceneTreeTest::SetUp();
        GameObject& canvas = World().CreateRoot("MenuCanvas");
        m_First = &canvas.CreateChild("UITop").CreateChild("txt_Level");
        canvas.CreateChild("Panel").SetActive(false);
        m_Second = &canvas.CreateChild("Panel").CreateChild("item").CreateChild("txt_Level");
        m_Third = &World().CreateRoot("Other").CreateChild("txt_Level");
    }
    GameObject* m_First = nullptr;
    GameObject* m_Second = nullptr;
    GameObject* m_Third = nullptr;
};

TEST_F(ScenePathTest, PathsFindTheFirstMatchInTreeOrder) {
    const struct {
        std::string_view m_Path;
        GameObject* m_Expected;
    } cases[] = {
        {"MenuCanvas/UITop/txt_Level", m_First},
        {"MenuCanvas//txt_Level", m_First},
        {"//txt_Level", m_First},
        {"MenuCanvas/Panel/item/txt_Level", m_Second},
        {"MenuCanvas/Panel[1]//txt_Level", m_Second},
        {"MenuCanvas//item/txt_Level", m_Second},
        {"Other//txt_Level", m_Third},
        {"Other/txt_Level[0]", m_Third},
        {"MenuCanvas/Panel[0]", World().FindRoot("MenuCanvas")->Child(1)},
        {"MenuCanvas/Panel[0]/item", nullptr},
        {"MenuCanvas/Panel[2]", nullptr},
        {"MenuCanvas/txt_Level", nullptr},
        {"Other/txt_Level[1]", nullptr},
        {"Missing//txt_Level", nullptr},
        {"MenuCanvas/Panel[x]", nullptr},
        {"MenuCanvas/", nullptr},
        {"", nullptr},
        {"/", nullptr},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(engine::FindByPath(entry.m_Path), entry.m_Expected) << entry.m_Path;
}

// A namesake nested in a namesake: the match below the inner one comes first in tree order, though the
// outer one is met first.
TEST_F(SceneTreeTest, PathThroughNestedNamesakesFindsTheFirstInTreeOrder) {
    GameObject& outer = World().CreateRoot("Root").CreateChild("Area");
    GameObject& inner = outer.CreateChild("Area");
    GameObject& first = inner.CreateChild("other").CreateChild("btn");
    GameObject& second = outer.CreateChild("other").CreateChild("btn");
    EXPECT_EQ(engine::FindByPath("Root//Area/other/btn"), &first);
    EXPECT_EQ(engine::FindByPath("//Area/other//btn"), &first);
    EXPECT_EQ(engine::FindByPath("Root/Area/other/btn"), &second);
}

} // namespace
