// The child launcher on the spawner's road: the collection's edge cases,
// the launch point from the launch polyline, a child that refuses at
// launch time, the hint actor while children remain (destroyed or sent
// EventDie after the last), the launcher disabled once empty, and the
// launched count across a checkpoint reload (a count past the list
// launches nothing).
#include "game/doors/Bor_ChildLaunchComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameSpawnRoadTestSupport.h"
#include "tests/game/doors/DoorsTestSupport.h"

namespace childlaunchtest {
namespace {

using namespace ZOK;
using spawntest::RecordingActor;

// How a child answers and what it was told.
struct ChildLog {
    // Read at each query, so a test can change the answer after the child has been collected and
    // make it refuse at launch time.
    bool accept = true;
    // One origin for each launch event received; an empty list means that the child was not
    // launched.
    std::vector<Vec3d> launches;
    std::vector<ObjectRef> senders;
};

// Answers a query by writing into the event and merely notes a launch. It never enables or
// disables the child, so any such change seen in the tests comes from the launcher. user must
// point to the child's log.
void answerChild(RecordingActor* self, Event* e) {
    ChildLog* log = static_cast<ChildLog*>(self->user);
    if (auto* q = DynamicCast<Bor_EventQueryChildLaunch>(e))
        q->m_value = log->accept ? 1 : 0;
    else if (auto* l = DynamicCast<Bor_EventChildLaunch>(e)) {
        log->launches.push_back(l->m_launchOrigin);
        log->senders.push_back(l->getSender());
    }
}

class ChildLaunchTest : public gameinterfacetest::GameSpawnRoadFixture {
protected:
    void TearDown() override {
        m_logs.clear();
        GameSpawnRoadFixture::TearDown();
    }
    // The name is what the launcher's links look for, so it must be new within the scene. The log
    // is held by pointer, which keeps a->user valid as m_logs grows, and log(i) belongs to the
    // i-th child made.
    RecordingActor* child(const char* name) {
        RecordingActor* a = place<RecordingActor>(Vec3d(5.f, 5.f, 0.f));
        a->setUserFriendly(String8(name));
        m_logs.push_back(std::make_unique<ChildLog>());
        a->user = m_logs.back().get();
        a->hook = answerChild;
        m_children.push_back(a);
        return a;
    }
    ChildLog& log(size_t i) { return *m_logs[i]; }
    // The launcher at (1, 2), linked to the children by name (a '*' after
    // the name tags the child to go with the group).
    Bor_ChildLaunchComponent* launcher(const std::vector<std::string>& links, bool active = true) {
        // The links, and the animation if there is one, are added before the launch component is
        // loaded, so it finds them on its actor. onBecomeActive then collects the children. With
        // active false that is left to onCheckpointLoaded, after a saved count has been read.
        Actor* a = place<Actor>(Vec3d(1.f, 2.f, 0.f));
        a->setUserFriendly(String8("launcher"));
        m_launcherActor = a;
        LinkComponent* link = LinkComponent::CreateNewObjectStatic();
        for (const std::string& l : links) {
            // "d*" links to the child "d" and tags the entry; "d" alone links without the tag.
            const bool together = !l.empty() && l.back() == '*';
            link->getChildren().push_back(
                ChildEntry(ObjectPath(together ? l.substr(0, l.size() - 1).c_str() : l.c_str())));
            if (together)
                link->getChildren().back().addTag(StringID(Bor_ChildLaunchComponent::LaunchAllTag), String8("true"));
        }
        a->addComponent(link);
        // Used by the polyline test alone. The physical-ready flag, the skeleton and the loaded
        // mark are set by hand because no animation resource is loaded.
        if (m_anim) {
            a->addComponent(m_anim);
            m_anim->setActor(a);
            a->setFlag(Pickable::Flag_PhysicalReady, true);
            m_anim->setSkeleton(&m_skeleton);
            m_anim->setLoaded(1);
        }
        Bor_ChildLaunchComponent* c = zoktest::addLoadedComponent<Bor_ChildLaunchComponent>(*a, m_tpl);
        if (active)
            c->onBecomeActive();
        return c;
    }
    // How many children have been sent a launch, in order, as 'L' and '.'.
    std::string launched() const {
        // Positions follow the order in which the children were made, not the order of launching:
        // ".L." means that the second child alone has been launched.
        std::string out;
        for (const auto& l : m_logs)
            out += l->launches.empty() ? '.' : 'L';
        return out;
    }
    Actor* hintIn() const {
        for (u32 i = 0; i < scene()->getActors().size(); ++i) {
            Actor* a = scene()->getActors()[i];
            if (a->getTemplatePathRef() == Path("actor/drop.act") && !a->isDestructionRequested())
                return a;
        }
        return nullptr;
    }

    Bor_ChildLaunchComponent_Template m_tpl;
    std::vector<std::unique_ptr<ChildLog>> m_logs;
    std::vector<RecordingActor*> m_children;
    Actor* m_launcherActor = nullptr;
    AnimLightComponent* m_anim = nullptr;
    AnimSkeleton m_skeleton;
};

TEST_F(ChildLaunchTest, TheCollectionOrderAndTheGroup) {
    struct Row {
        const char* name;
        const char* prefix; // of the children's names
        std::vector<std::string> links;
        // The position in the collected list where the tagged group begins, with untagged children
        // placed before it. For "a*", "b", "c" the list becomes b, c, a, and the group starts at
        // 2.
        u32 launchAllFrom;
        std::vector<std::string> afterEachLaunch;
    };
    // In the first row a, b and c go one at a time. The fourth launch reaches position 3, where
    // the group starts, and releases d and e together, so five children take four launches.
    const Row rows[] = {
        {"five with the last two tagged",
         "five_",
         {"a", "b", "c", "d*", "e*"},
         3,
         {"L....", "LL...", "LLL..", "LLLLL"}},
        {"none tagged", "none_", {"a", "b", "c"}, Bor_ChildLaunchComponent::NoGroup, {"L..", "LL.", "LLL"}},
        {"a tagged child listed first goes last", "first_", {"a*", "b", "c"}, 2, {".L.", ".LL", "LLL"}},
    };
    for (const Row& row : rows) {
        m_logs.clear();
        m_children.clear();
        for (const std::string& l : row.links) {
            const std::string name = l.back() == '*' ? l.substr(0, l.size() - 1) : l;
            // Children of earlier rows are still in the scene, so the prefix keeps the names apart
            // and the links from finding an old "a".
            child((row.prefix + name).c_str());
        }
        std::vector<std::string> links;
        for (const std::string& l : row.links)
            links.push_back(row.prefix + l);
        Bor_ChildLaunchComponent* c = launcher(links);
        // Tagged and untagged children are both counted, so the count matches the number of links.
        EXPECT_EQ(c->getChildCount(), u32(row.links.size())) << row.name;
        EXPECT_EQ(c->getLaunchAllFrom(), row.launchAllFrom) << row.name;
        for (size_t i = 0; i < row.afterEachLaunch.size(); ++i) {
            EXPECT_TRUE(c->canLaunch()) << row.name << " " << i;
            c->launch();
            EXPECT_EQ(launched(), row.afterEachLaunch[i]) << row.name << " launch " << i;
        }
        EXPECT_FALSE(c->canLaunch()) << row.name;
        c->launch(); // nothing left: nothing happens
        EXPECT_EQ(launched(), row.afterEachLaunch.back()) << row.name;
    }
}

TEST_F(ChildLaunchTest, LaunchAllReleasesEveryChildAndLaunchesComeFromThePolylinesFirstPoint) {
    m_anim = new AnimLightComponent();
    AnimPolylineBank* bank = new AnimPolylineBank();
    // Two names are involved: the template asks for the point "mouth", while the frame's data is
    // filed under the polyline "mouth_line". The skeleton's bank connects the two.
    bank->addPolyline(doortest::firstPointNamed("mouth_line", "mouth"));
    m_skeleton.setPolylineBank(bank);
    m_tpl.m_launchPolyline = StringID("mouth");
    child("a");
    child("b");
    Bor_ChildLaunchComponent* c = launcher({"a", "b"});
    // The second point differs from the first, so a launch from the end of the line would be
    // noticed.
    const Vec2d mouth[] = {Vec2d(7.f, 8.f), Vec2d(9.f, 9.f)};
    m_anim->addCurrentPolyline(StringID("mouth_line"), mouth, 2);
    c->launch();
    ASSERT_EQ(log(0).launches.size(), 1u);
    EXPECT_EQ(log(0).launches[0], Vec3d(7.f, 8.f, 0.f));
    EXPECT_EQ(log(0).senders[0], m_launcherActor->getRef());
    // No polyline in the frame: the launcher's own position.
    m_anim->beginPolylineFrame();
    // The first child has already been launched, so b is the one still waiting. It goes from (1,
    // 2, 0), the launcher's place, as the frame no longer has a polyline.
    Bor_EventChildLaunchAll all;
    m_launcherActor->onEvent(&all);
    ASSERT_EQ(log(1).launches.size(), 1u);
    EXPECT_EQ(log(1).launches[0], Vec3d(1.f, 2.f, 0.f));
}

TEST_F(ChildLaunchTest, ARefusingChildUsesUpItsLaunchAndWaitingChildrenStayDisabled) {
    child("a");
    child("b");
    child("c");
    Bor_ChildLaunchComponent* c = launcher({"a", "b", "c"});
    // Enabled on purpose, so that the launcher's Update has something to undo for each waiting
    // child.
    for (Actor* x : m_children)
        x->enable();
    c->Update(1.f / 60.f);
    for (Actor* x : m_children)
        EXPECT_FALSE(x->isEnabled());
    // All three agreed when they were collected. The launcher has to ask again at launch time to
    // learn of this refusal.
    log(0).accept = false; // refuses now
    c->launch();
    // The refusal still moves the count on to 1, though no launch event was sent. The next launch
    // therefore goes to b and does not try a again.
    EXPECT_EQ(c->getLaunchedCount(), 1u);
    EXPECT_TRUE(log(0).launches.empty());
    EXPECT_FALSE(m_children[0]->isEnabled());
    c->launch();
    EXPECT_EQ(launched(), ".L.");
    EXPECT_TRUE(m_children[1]->isEnabled());
    c->Update(1.f / 60.f);
    EXPECT_TRUE(m_children[1]->isEnabled()) << "a launched child is left alone";
    EXPECT_FALSE(m_children[2]->isEnabled());
}

TEST_F(ChildLaunchTest, TheLauncherIsDisabledInTheFirstUpdateAfterTheLastLaunch) {
    m_tpl.m_disableWhenEmpty = 1;
    child("a");
    Bor_ChildLaunchComponent* c = launcher({"a"});
    c->Update(1.f / 60.f);
    EXPECT_TRUE(m_launcherActor->isEnabled());
    c->launch();
    // The launch itself leaves the launcher enabled; it is the next Update that finds no child
    // waiting and disables it.
    EXPECT_TRUE(m_launcherActor->isEnabled());
    c->Update(1.f / 60.f);
    EXPECT_FALSE(m_launcherActor->isEnabled());
}

TEST_F(ChildLaunchTest, TheHintStaysWhileChildrenRemainThenGoes) {
    m_tpl.m_hintPath = Path("actor/drop.act");
    // Runs once with the hint destroyed at the end and once with it sent EventDie. The names x1
    // and y1 keep the two rounds' children apart.
    for (i32 destroyInstantly : {1, 0}) {
        m_tpl.m_hintDestroyInstantly = destroyInstantly;
        m_logs.clear();
        m_children.clear();
        const std::string a = destroyInstantly ? "x1" : "y1";
        child(a.c_str());
        Bor_ChildLaunchComponent* c = launcher({a});
        // The hint is made by Update, not while loading, so getHintActor() is asked after it.
        c->Update(1.f / 60.f);
        Actor* hint = c->getHintActor();
        ASSERT_NE(hint, nullptr) << destroyInstantly;
        EXPECT_EQ(hint->get2DPos(), Vec2d(1.f, 2.f));
        EXPECT_EQ(hint->getBinding()->getParent(), m_launcherActor->getRef());
        c->Update(1.f / 60.f);
        EXPECT_EQ(c->getHintActor(), hint) << "one hint only";
        c->launch();
        c->Update(1.f / 60.f);
        EXPECT_EQ(c->getHintActor(), nullptr);
        if (destroyInstantly) {
            EXPECT_TRUE(hint->isDestructionRequested());
        } else {
            // With the switch at 0 the launcher requests no destruction; the hint receives
            // EventDie exactly once.
            EXPECT_FALSE(hint->isDestructionRequested());
            ASSERT_NE(spawntest::recorderOf(hint), nullptr);
            EXPECT_EQ(spawntest::recorderOf(hint)->count(EventDie::GetClassCRCStatic()), 1);
        }
        // Unbound: queued in the launcher's binding, gone at its flush.
        EXPECT_GE(m_launcherActor->getBinding()->getPendingRemovals().find(hint->getRef()), 0);
        // find() gives a negative index for an absent entry, so the check after the flush means
        // that the hint is no longer among the launcher's children.
        m_launcherActor->getBinding()->removePending();
        EXPECT_LT(m_launcherActor->getBinding()->getChildren().find(hint->getRef()), 0);
        flush();
    }
    // Suppressed, or not shown by the scene's data: no hint at all.
    m_tpl.m_hintDestroyInstantly = 1;
    child("z1");
    Bor_ChildLaunchComponent* quiet = launcher({"z1"});
    // Set before the first Update, since that is where the hint would be made.
    quiet->setHintSuppressed(true);
    quiet->Update(1.f / 60.f);
    EXPECT_EQ(quiet->getHintActor(), nullptr);
}

TEST_F(ChildLaunchTest, TheLaunchedCountSurvivesACheckpointReloadAndACountPastTheListLaunchesNothing) {
    child("a");
    child("b");
    child("c");
    Bor_ChildLaunchComponent* c = launcher({"a", "b", "c"});
    c->launch();
    // The count in the checkpoint pass, the hint switch in the data pass.
    const testsupport::Bytes checkpoint = testsupport::writeRecord(*c, ESerializeFlag_CheckpointWrite);
    // One launch has been made, so the count is 1 as a big-endian word. The data pass below gives
    // the same four bytes for another field, the hint switch.
    EXPECT_EQ(checkpoint, testsupport::Bytes({0, 0, 0, 1}));
    const testsupport::Bytes data = testsupport::writeRecord(*c, ESerializeFlag_DataWrite);
    EXPECT_EQ(data, testsupport::Bytes({0, 0, 0, 1}));

    struct Row {
        const char* name;
        u32 saved;
        std::string launchedAfterOne;
        bool canLaunch;
    };
    // Saved 1, the next launch goes to the second child. Saved 3 or 7, nothing is left, and the 7
    // must not be used as an index into the three children.
    const Row rows[] = {
        {"one launched", 1, "LL.", true},
        {"all launched", 3, "L..", false},
        {"a count past the list", 7, "L..", false},
    };
    for (const Row& row : rows) {
        for (auto& l : m_logs)
            l->launches.clear();
        // The logs were just cleared, so the launch made before the save is put back by hand. This
        // is why the first letter is 'L' in each expected string.
        log(0).launches.push_back(Vec3d()); // the first was launched before the save
        testsupport::Bytes saved;
        testsupport::putBE32(saved, row.saved);
        // Left inactive so that the saved count is read first; onCheckpointLoaded then collects
        // the children with that count in place.
        Bor_ChildLaunchComponent* back = launcher({"a", "b", "c"}, false);
        ASSERT_FALSE(testsupport::readRecord(*back, saved, ESerializeFlag_CheckpointRead).failed) << row.name;
        back->onCheckpointLoaded();
        EXPECT_EQ(back->getChildCount(), 3u) << row.name;
        EXPECT_EQ(back->canLaunch(), row.canLaunch) << row.name;
        // All are enabled so that the Update can show which ones it holds back. The first child
        // lies below the saved count in each row and must stay enabled.
        for (Actor* x : m_children)
            x->enable();
        back->Update(1.f / 60.f); // holds only the waiting ones
        EXPECT_TRUE(m_children[0]->isEnabled()) << row.name;
        back->launch();
        EXPECT_EQ(launched(), row.launchedAfterOne) << row.name;
        // A launch with nothing left must not raise the count: saved 7 stays at 7 or less, and
        // saved 1 can never pass 3.
        EXPECT_LE(back->getLaunchedCount(), std::max(row.saved, 3u)) << row.name;
    }
}

TEST(Bor_ChildLaunchTemplateTest, TheFourFieldsInOrder) {
    Bor_ChildLaunchComponent_Template tpl;
    EXPECT_EQ(tpl.m_disableWhenEmpty, 0);
    EXPECT_FALSE(tpl.m_launchPolyline.isValid());
    EXPECT_TRUE(tpl.m_hintPath.isEmpty());
    EXPECT_EQ(tpl.m_hintDestroyInstantly, 1);
    EXPECT_EQ(Bor_ChildLaunchComponent::LaunchAllTag, 0xD4E08062u);
    tpl.m_disableWhenEmpty = 1;
    tpl.m_launchPolyline = StringID(0xABCDu);
    tpl.m_hintPath = Path("fx/hint.act");
    tpl.m_hintDestroyInstantly = 0;
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    Bor_ChildLaunchComponent_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    // Nothing left over means that the read takes exactly as many bytes as the write produced.
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_disableWhenEmpty, 1);
    EXPECT_EQ(back.m_launchPolyline.getId(), 0xABCDu);
    EXPECT_EQ(back.m_hintPath, Path("fx/hint.act"));
    EXPECT_EQ(back.m_hintDestroyInstantly, 0);
    // The flag is the first word and the polyline id the second. The path between them and the
    // last field takes more than a fixed word, so the final switch is found from the end of the
    // record.
    EXPECT_EQ(testsupport::be32At(bytes, 0), 1u);
    EXPECT_EQ(testsupport::be32At(bytes, 4), 0xABCDu);
    EXPECT_EQ(testsupport::be32At(bytes, bytes.size() - 4), 0u);
    // Cuts from 0 bytes up to less than the full length must each fail. Steps of 3 fall inside the
    // 4-byte fields as well as on their borders.
    for (size_t cut = 0; cut < bytes.size(); cut += 3) {
        Bor_ChildLaunchComponent_Template t;
        EXPECT_TRUE(testsupport::readRecord(t, bytes.data(), cut).failed) << cut;
    }
}

} // namespace
} // namespace childlaunchtest
