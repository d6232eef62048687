/*
 * Puts an object pool through handing out, taking back, reserving, growing and losing copies, and
 * checks which copy comes next and what its components are told. The pool keeps a separate list
 * for each template name, and a copy counts as free while it is switched off, whoever switched it.
 * A probe component logs the notices together with the object's switch state, so the tests see the
 * order of switching and telling as well as the number of notices. Copies live in the world and
 * not inside the pool's object, so either can be destroyed before the other.
 */
#include "farm/ObjectPool.h"

#include "tests/game/GameFixture.h"

#include <stdexcept>

namespace {

// Notes each notice with whether its object was switched on at that moment.
class ReuseProbe : public ReusableObject {
public:
    std::vector<std::string> m_Calls;
    // The state is read inside the notice, so "spawn:on" means that the pool switched the object
    // on before telling it.
    void OnSpawn() override {
        m_Calls.push_back(std::string("spawn:") + (Object().ActiveSelf() ? "on" : "off"));
    }
    void OnUnspawn() override {
        m_Calls.push_back(std::string("unspawn:") + (Object().ActiveSelf() ? "on" : "off"));
    }
};

class ObjectPoolTest : public GameFixture {
protected:
    // Set in the constructor so that it already holds when GameFixture::SetUp runs; these tests
    // need no started game.
    ObjectPoolTest() { m_AutoStart = false; }

    void SetUp() override {
        GameFixture::SetUp();
        engine::Resources::RegisterTemplate("Pooled/Wool", [] {
            auto wool = std::make_unique<engine::GameObject>("Wool");
            wool->AddComponent<ReuseProbe>();
            return wool;
        });
        engine::Resources::RegisterTemplate("Pooled/Misnamed",
                                            [] { return std::make_unique<engine::GameObject>("Other"); });
        m_Pool = &engine::World::Get().CreateRoot("Pool").AddComponent<ObjectPool>();
        m_Pool->ResourceDir = "Pooled";
        m_Farm = &engine::World::Get().CreateRoot("Farm");
    }

    // The object must carry a ReuseProbe, since the result of the lookup is used unchecked. With
    // several probes it reads just one, in the growing test the one that came from the template.
    static std::vector<std::string>& Calls(engine::GameObject& go) {
        return go.GetComponent<ReuseProbe>()->m_Calls;
    }

    // The world owns what both pointers refer to. They dangle once a test has destroyed the pool's
    // object or the farm, so they must not be used after that.
    ObjectPool* m_Pool = nullptr;
    engine::GameObject* m_Farm = nullptr;
};

TEST_F(ObjectPoolTest, ReturnedObjectIsTheNextHandedOutUnderItsLastParent) {
    engine::GameObject& first = m_Pool->Spawn("Wool");
    engine::GameObject& second = m_Pool->Spawn("Wool");
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.Parent(), nullptr) << "new copies start at the top level";
    // New copies have no parent, so a parent is given here to show that it is kept through the
    // return and the next hand-out.
    first.SetParent(m_Farm);

    m_Pool->Unspawn(first);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_EQ(&m_Pool->Spawn("Wool"), &first);
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_EQ(first.Parent(), m_Farm);
    EXPECT_EQ(m_Pool->Pool("Wool")->Objects().size(), 2u);
    // Both copies came from a single load of the template.
    EXPECT_EQ(engine::Resources::TemplateLoadCount("Pooled/Wool"), 1);
}

// Free copies, given back (once or twice) or switched off without being given back, are handed out in
// the order they were made.
TEST_F(ObjectPoolTest, TheFirstFreeCopyInCreationOrderIsHandedOutFirst) {
    engine::GameObject& a = m_Pool->Spawn("Wool");
    engine::GameObject& b = m_Pool->Spawn("Wool");
    engine::GameObject& c = m_Pool->Spawn("Wool");
    engine::GameObject& d = m_Pool->Spawn("Wool");
    // The copies are freed in the reverse of their creation order, so a pool that queued them by
    // time of return would give d first instead of a.
    m_Pool->Unspawn(d);
    m_Pool->Unspawn(c);
    m_Pool->Unspawn(c);
    b.SetActive(false);
    m_Pool->Unspawn(a);
    EXPECT_EQ(&m_Pool->Spawn("Wool"), &a);
    EXPECT_EQ(&m_Pool->Spawn("Wool"), &b) << "a copy switched off without being given back is free too";
    EXPECT_EQ(&m_Pool->Spawn("Wool"), &c);
    EXPECT_EQ(&m_Pool->Spawn("Wool"), &d);
    EXPECT_EQ(m_Pool->Pool("Wool")->Objects().size(), 4u);
}

// The pool follows every switch of its copies: one switched back on by hand is in use, one given back
// twice is handed out once, and with none free a new copy is made at once.
TEST_F(ObjectPoolTest, TheFreeListFollowsEverySwitchOfTheCopies) {
    engine::GameObject& a = m_Pool->Spawn("Wool");
    engine::GameObject& b = m_Pool->Spawn("Wool");
    engine::GameObject& c = m_Pool->Spawn("Wool");
    const SubPool& wool = *m_Pool->Pool("Wool");
    m_Pool->Unspawn(b);
    m_Pool->Unspawn(b);
    EXPECT_EQ(wool.FreeCount(), 1u);
    m_Pool->Unspawn(a);
    a.SetActive(true);
    c.SetActive(false);
    // The count went from 1 with b, given back twice, to 2 with a, back to 1 when a was switched
    // on by hand, and to 2 again when c was switched off. Free now are b and c.
    EXPECT_EQ(wool.FreeCount(), 2u);

    EXPECT_EQ(&m_Pool->Spawn("Wool"), &b);
    EXPECT_EQ(&m_Pool->Spawn("Wool"), &c);
    EXPECT_EQ(wool.FreeCount(), 0u);
    engine::GameObject& made = m_Pool->Spawn("Wool");
    EXPECT_NE(&made, &a) << "a was switched back on: it is in use";
    EXPECT_NE(&made, &b) << "b was given back twice but handed out once";
    EXPECT_EQ(wool.Objects().size(), 4u);
}

TEST_F(ObjectPoolTest, ReservedCopiesWaitSwitchedOffUnderTheirParentAndComeFirst) {
    m_Pool->Reserve("Wool", 3, m_Farm);
    const SubPool& wool = *m_Pool->Pool("Wool");
    ASSERT_EQ(m_Farm->ChildCount(), 3);
    EXPECT_EQ(wool.FreeCount(), 3u);
    for (const auto& copy : m_Farm->Children()) {
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_TRUE(Calls(*copy).empty()) << "a reserved copy hears nothing until it is handed out";
    }
    // The number asked for is a total and not an addition: three copies exist, so asking for two
    // makes none.
    m_Pool->Reserve("Wool", 2, m_Farm);
    EXPECT_EQ(wool.Objects().size(), 3u) << "the pool already holds two";

    engine::GameObject& first = m_Pool->Spawn("Wool");
    EXPECT_EQ(&first, m_Farm->Child(0));
    EXPECT_EQ(first.Parent(), m_Farm);
    EXPECT_EQ(Calls(first), (std::vector<std::string>{"spawn:on"}));
    // These two use up the reserve of three, so the request after them has to make a copy.
    m_Pool->Spawn("Wool");
    m_Pool->Spawn("Wool");
    EXPECT_EQ(m_Pool->Spawn("Wool").Parent(), nullptr) << "past the reserve, a new top-level copy";
    EXPECT_EQ(engine::Resources::TemplateLoadCount("Pooled/Wool"), 1);
}

// Copies outlive a pool that is destroyed first (the world torn down in any order): switching them
// later must not reach the pool.
TEST_F(ObjectPoolTest, CopiesOutliveTheirPool) {
    engine::GameObject& wool = m_Pool->Spawn("Wool");
    wool.SetParent(m_Farm);
    engine::Destroy(m_Pool->Object());
    // The frame completes the destruction, so the copy is switched only once its pool is gone.
    Step();
    wool.SetActive(false);
    engine::Destroy(wool);
    Step();
    EXPECT_EQ(m_Farm->ChildCount(), 0);
}

TEST_F(ObjectPoolTest, NoticesComeWhileTheObjectIsOn) {
    engine::GameObject& wool = m_Pool->Spawn("Wool");
    m_Pool->Unspawn(wool);
    m_Pool->Unspawn(wool);
    m_Pool->Spawn("Wool");
    // Handing out switches on first and tells afterwards; giving back tells first and switches off
    // afterwards. The second Unspawn finds the object already off but still tells it, hence
    // "unspawn:off", so a reusable component has to bear being told twice.
    EXPECT_EQ(Calls(wool), (std::vector<std::string>{"spawn:on", "unspawn:on", "unspawn:off", "spawn:on"}));
    EXPECT_TRUE(wool.ActiveSelf());
}

// A copy asked for again is handed out while it is free; otherwise the first free copy is, as always.
TEST_F(ObjectPoolTest, TheCopyAskedForIsHandedOutWhileItIsFree) {
    engine::GameObject& a = m_Pool->Spawn("Wool");
    engine::GameObject& b = m_Pool->Spawn("Wool");
    engine::GameObject& c = m_Pool->Spawn("Wool");
    // It has the template's name and is switched off, so by name and state it looks like a free
    // copy. Only the fact that the pool did not make it rules it out.
    engine::GameObject& stranger = m_Farm->CreateChild("Wool");
    stranger.SetActive(false);
    struct Case {
        const char* m_Name;
        engine::GameObject* m_Asked;
        engine::GameObject* m_Given;
    };
    // In each case a and c are free and b is in use, so whenever the wish can't be met the answer
    // is a, the first free copy in creation order.
    const Case cases[] = {
        {"a free copy", &c, &c},
        {"a copy in use", &b, &a},
        {"an object no pool made", &stranger, &a},
        {"none", nullptr, &a},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.m_Name);
        m_Pool->Unspawn(a);
        m_Pool->Unspawn(c);
        engine::GameObject& given = m_Pool->Spawn("Wool", each.m_Asked);
        EXPECT_EQ(&given, each.m_Given);
        EXPECT_TRUE(given.ActiveSelf());
        EXPECT_EQ(Calls(given).back(), "spawn:on");
        // Restores the starting point for the next case: all copies go back, and three spawns hand
        // out a, b and c again, so that b is in use once more.
        m_Pool->UnspawnAll();
        m_Pool->Spawn("Wool");
        m_Pool->Spawn("Wool");
        m_Pool->Spawn("Wool");
    }
    EXPECT_FALSE(stranger.ActiveSelf());
    EXPECT_EQ(m_Pool->Pool("Wool")->Objects().size(), 3u);
}

// Every reusable component of a copy hears each notice, among components that are not reusable, and
// copies of two templates with components of one kind each hear theirs.
TEST_F(ObjectPoolTest, EveryReusableComponentHearsTheNotices) {
    class Plain : public engine::Component {};
    engine::Resources::RegisterTemplate("Pooled/Mixed", [] {
        auto mixed = std::make_unique<engine::GameObject>("Mixed");
        mixed->AddComponent<Plain>();
        mixed->AddComponent<ReuseProbe>();
        mixed->AddComponent<Plain>();
        mixed->AddComponent<ReuseProbe>();
        return mixed;
    });
    for (int round = 0; round < 2; ++round) {
        engine::GameObject& mixed = m_Pool->Spawn("Mixed");
        engine::GameObject& wool = m_Pool->Spawn("Wool");
        m_Pool->Unspawn(mixed);
        for (const engine::GameObject* go : {&mixed, &wool}) {
            int probes = 0;
            for (const auto& component : go->Components())
                if (const auto* probe = dynamic_cast<const ReuseProbe*>(component.get())) {
                    ++probes;
                    // After round 0 each probe of the mixed copy has 2 entries and the wool's has
                    // 1, as the wool is still in use at this point. After round 1 they have 4 and
                    // 3, because the same copies are handed out again.
                    EXPECT_EQ(probe->m_Calls.size(), go == &mixed ? 2u * (round + 1u) : 2u * round + 1u);
                    EXPECT_EQ(probe->m_Calls.back(), go == &mixed ? "unspawn:on" : "spawn:on");
                }
            EXPECT_EQ(probes, go == &mixed ? 2 : 1);
        }
        m_Pool->Unspawn(wool);
    }
}

// What a copy's reusable components are is found once; a copy given another later, or a notice that
// makes the pool grow, still reaches every one of them.
TEST_F(ObjectPoolTest, NoticesReachComponentsAddedLaterAndSurviveThePoolGrowing) {
    // Spawns 64 copies from inside its own notice, so the pool's list grows while the pool is
    // still telling this copy's components. The new copies come from the template, which has no
    // Grower, so the spawning does not recurse.
    class Grower : public ReusableObject {
    public:
        ObjectPool* m_Pool = nullptr;
        void OnSpawn() override {
            for (int copy = 0; copy < 64; ++copy)
                m_Pool->Spawn("Wool");
        }
        void OnUnspawn() override {}
    };
    engine::GameObject& first = m_Pool->Spawn("Wool");
    // This first round comes before the extra components are added, so anything the pool noted
    // about the copy's components is out of date at the next Spawn.
    m_Pool->Unspawn(first);
    auto& later = first.AddComponent<ReuseProbe>();
    first.AddComponent<Grower>().m_Pool = m_Pool;
    // Added after the Grower, so its "spawn:on" shows that the notices carry on once the pool has
    // grown.
    auto& last = first.AddComponent<ReuseProbe>();
    EXPECT_EQ(&m_Pool->Spawn("Wool"), &first);
    m_Pool->Unspawn(first);
    EXPECT_EQ(Calls(first), (std::vector<std::string>{"spawn:on", "unspawn:on", "spawn:on", "unspawn:on"}));
    EXPECT_EQ(later.m_Calls, (std::vector<std::string>{"spawn:on", "unspawn:on"}));
    EXPECT_EQ(last.m_Calls, (std::vector<std::string>{"spawn:on", "unspawn:on"}));
    // The first copy plus the 64 made by the Grower; none was free to reuse, as the first was
    // already switched on when its notice came.
    EXPECT_EQ(m_Pool->Pool("Wool")->Objects().size(), 65u);
}

TEST_F(ObjectPoolTest, UnspawnAllReturnsOnlyObjectsInUse) {
    engine::GameObject& a = m_Pool->Spawn("Wool");
    engine::GameObject& b = m_Pool->Spawn("Wool");
    m_Pool->Unspawn(a);
    m_Pool->UnspawnAll();
    EXPECT_FALSE(b.ActiveSelf());
    // The two entries are its own spawn and unspawn. UnspawnAll passes over free copies, whereas a
    // second direct Unspawn would have added a third entry.
    EXPECT_EQ(Calls(a).size(), 2u) << "a was already free";
    EXPECT_EQ(Calls(b).back(), "unspawn:on");
}

TEST_F(ObjectPoolTest, ObjectsNoPoolMadeAreIgnored) {
    engine::GameObject& stranger = m_Farm->CreateChild("Wool");
    // Gives the pool a list named Wool, so the stranger is turned away because it is not in that
    // list and not because the list is absent.
    m_Pool->Spawn("Wool");
    m_Pool->Unspawn(stranger);
    EXPECT_TRUE(stranger.ActiveSelf());
}

TEST_F(ObjectPoolTest, MissingOrMisnamedTemplatesFailAndRegisterNothing) {
    EXPECT_THROW(m_Pool->Spawn("Ghost"), std::runtime_error);
    // A failed spawn must leave no empty list behind, and asking for an unknown name gives null.
    EXPECT_EQ(m_Pool->Pool("Ghost"), nullptr);
    EXPECT_THROW(m_Pool->Spawn("Nested/Wool"), std::runtime_error) << "its template is named Wool";
    EXPECT_EQ(m_Pool->Pool("Nested/Wool"), nullptr);
    EXPECT_EQ(m_Pool->Pool("Wool"), nullptr);
}

TEST_F(ObjectPoolTest, BlankResourceDirMeansTheBareName) {
    engine::Resources::RegisterTemplate("Wool", [] { return std::make_unique<engine::GameObject>("Wool"); });
    // A directory of nothing but spaces is left out of the path, together with the slash.
    m_Pool->ResourceDir = "  ";
    m_Pool->Spawn("Wool");
    EXPECT_EQ(engine::Resources::TemplateLoadCount("Wool"), 1);
    EXPECT_EQ(engine::Resources::TemplateLoadCount("  /Wool"), 0);
}

// Copies made after destroyed ones move up in the pool's list when it drops those: each is still told
// apart, given back, asked for again and counted free as it is switched.
TEST_F(ObjectPoolTest, CopiesAfterDroppedOnesAreStillKnownByThePool) {
    engine::GameObject& doomed = m_Pool->Spawn("Wool");
    doomed.SetParent(m_Farm);
    engine::GameObject& kept = m_Pool->Spawn("Wool");
    engine::GameObject& last = m_Pool->Spawn("Wool");
    engine::Destroy(*m_Farm);
    Step();
    // Neither kept nor last is free, so this request has to make a new copy even though the list
    // has lost one.
    engine::GameObject& made = m_Pool->Spawn("Wool");
    EXPECT_NE(&made, &kept);
    EXPECT_NE(&made, &last);
    const SubPool& wool = *m_Pool->Pool("Wool");
    // The destroyed copy was at index 0. Without it kept moves from 1 to 0 and last from 2 to 1,
    // with made behind them at 2, so a position remembered from before would point at the wrong
    // copy.
    EXPECT_EQ(wool.Objects(), (std::vector<engine::GameObject*>{&kept, &last, &made}));

    m_Pool->Unspawn(last);
    EXPECT_EQ(Calls(last).back(), "unspawn:on");
    EXPECT_EQ(wool.FreeCount(), 1u);
    kept.SetActive(false);
    EXPECT_EQ(wool.FreeCount(), 2u);
    // Being asked for by name of the object, last is given out ahead of kept, which comes earlier
    // in the list.
    EXPECT_EQ(&m_Pool->Spawn("Wool", &last), &last);
    EXPECT_EQ(&m_Pool->Spawn("Wool"), &kept);
    EXPECT_EQ(wool.FreeCount(), 0u);
    EXPECT_TRUE(wool.Contains(made));
}

TEST_F(ObjectPoolTest, DestroyedObjectsAreNeverHandedOutAgain) {
    engine::GameObject& first = m_Pool->Spawn("Wool");
    first.SetParent(m_Farm);
    // Given back before it is destroyed, so it would be the next one handed out if the pool still
    // counted it.
    m_Pool->Unspawn(first);
    engine::Destroy(*m_Farm);
    Step();

    engine::GameObject& next = m_Pool->Spawn("Wool");
    EXPECT_TRUE(next.IsLive());
    EXPECT_EQ(m_Pool->Pool("Wool")->Objects(), (std::vector<engine::GameObject*>{&next}));
}

} // namespace
