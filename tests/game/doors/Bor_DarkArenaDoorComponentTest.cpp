// The dark arena door over one linked guard: a strike while closed plays the
// reaction, a strike during it is ignored, the idle follows its end and a
// later strike reacts again; opening during a reaction leaves the idle
// unset and pauses the wind; a door without wind opens all the same; the
// template after the arena door's field, read back through our writer.
#include <gtest/gtest.h>

#include "core/archive/ReadFailure.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "game/doors/Bor_DarkArenaDoorComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/zones/WindComponent.h"
#include "tests/game/GameTemplateRead.h"
#include "tests/game/doors/DoorAnimTestSupport.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace {

using namespace ZOK;
using spawntest::RecordingActor;

// Serves as the guard's hook. It reads the dead field afresh on each query, so a test kills the
// guard just by setting that field between two updates. Any other event fails the cast and passes
// without effect.
void answerDead(RecordingActor* self, Event* e) {
    if (EventQueryIsDead* q = DynamicCast<EventQueryIsDead>(e))
        q->setIsDead(self->dead);
}

class DarkArenaDoorTest : public spawntest::SpawnFixture {
protected:
    // Three different ids, so that the light's requested animation alone tells which request the
    // door made last.
    DarkArenaDoorTest() {
        m_tpl.m_openAnim = StringID("open");
        m_tpl.m_hitAnim = StringID("hit");
        m_tpl.m_idleAnim = StringID("idle");
    }
    // Builds the scene in dependency order: the guard has its friendly name before the owner links
    // to "guard", and light and wind are on the owner before the door is loaded. onActorLoaded is
    // called by hand as the last step; when load returns, the door already knows its wind
    // component, before any Update.
    Bor_DarkArenaDoorComponent& load(bool withWind) {
        m_guard = place();
        m_guard->setUserFriendly(String8("guard"));
        m_guard->hook = &answerDead;
        m_owner = place();
        LinkComponent* link = new LinkComponent();
        m_owner->addComponent(link);
        link->addChild(ObjectPath("guard"), 0);
        m_light = new AnimLightComponent();
        m_light->setTemplate(&m_lightTpl);
        m_owner->addComponent(m_light);
        m_anim.attach(*m_light);
        if (withWind) {
            m_wind = new WindComponent();
            m_owner->addComponent(m_wind);
        }
        m_door = static_cast<Bor_DarkArenaDoorComponent*>(m_tpl.createComponent());
        m_door->setTemplate(&m_tpl);
        m_owner->addComponent(m_door);
        m_door->onActorLoaded(Pickable::HotReloadType(0));
        return *m_door;
    }
    // Goes through the owner actor rather than straight to the door. The default id is the one the
    // door reacts to; passing another tests its filter.
    void strike(StringID id = StringID(Bor_DarkArenaDoorComponent::StrikeEvent)) {
        EventGeneric e;
        e.m_id = id;
        m_owner->onEvent(&e);
    }

    Bor_DarkArenaDoorComponent_Template m_tpl;
    AnimLightComponent_Template m_lightTpl;
    doortest::ControlledAnim m_anim;
    RecordingActor* m_guard = nullptr;
    RecordingActor* m_owner = nullptr;
    AnimLightComponent* m_light = nullptr;
    // Stays null when load is called without wind.
    WindComponent* m_wind = nullptr;
    Bor_DarkArenaDoorComponent* m_door = nullptr;
};

TEST_F(DarkArenaDoorTest, AStrikeReactsOnceUntilTheReactionEndsThenReactsAgain) {
    Bor_DarkArenaDoorComponent& door = load(true);
    strike(StringID("another id"));
    EXPECT_FALSE(door.isHitPlaying()) << "only the strike's id";
    strike();
    EXPECT_TRUE(door.isHitPlaying());
    EXPECT_EQ(m_light->getRequestedAnim(), StringID("hit"));
    // Holds the reaction unfinished: two updates pass, yet the next strike must leave the counter
    // at 1.
    m_anim.play(false);
    door.Update(0.1f);
    door.Update(0.1f);
    strike();
    EXPECT_EQ(door.getReactions(), 1u) << "a strike during the reaction is ignored";
    EXPECT_TRUE(door.isHitPlaying());
    // Now the animation counts as finished. The door notices this in Update, not in the strike
    // handler, so one more update is needed before the idle is requested and a new strike is
    // accepted.
    m_anim.play(true);
    door.Update(0.1f);
    EXPECT_FALSE(door.isHitPlaying());
    EXPECT_EQ(m_light->getRequestedAnim(), StringID("idle"));
    strike();
    EXPECT_EQ(door.getReactions(), 2u) << "after the reaction: again";
    EXPECT_FALSE(door.isOpen()) << "the guard lives";
}

TEST_F(DarkArenaDoorTest, OpeningDuringAReactionLeavesTheIdleUnsetAndPausesTheWind) {
    Bor_DarkArenaDoorComponent& door = load(true);
    ASSERT_EQ(door.getWindComponent(), m_wind);
    door.Update(0.1f); // the arena door skips its first update
    strike();
    // The reaction's end and the guard's death are both waiting for the same Update, the one frame
    // in which idle and open compete. The open request has to be the last one standing.
    m_anim.play(true);
    m_guard->dead = 1;
    door.Update(0.1f);
    EXPECT_TRUE(door.isOpen());
    EXPECT_EQ(m_light->getRequestedAnim(), StringID("open")) << "not replaced by the idle";
    EXPECT_TRUE(m_wind->isPaused());
    strike();
    EXPECT_EQ(door.getReactions(), 1u) << "open: strikes are ignored";
}

TEST_F(DarkArenaDoorTest, ADoorWithoutWindOpensNormally) {
    Bor_DarkArenaDoorComponent& door = load(false);
    EXPECT_EQ(door.getWindComponent(), nullptr);
    m_guard->dead = 1;
    // Two updates are needed: the first is the skipped one, so only the second can act on the dead
    // guard.
    door.Update(0.1f);
    door.Update(0.1f);
    EXPECT_TRUE(door.isOpen());
    EXPECT_EQ(m_light->getRequestedAnim(), StringID("open"));
}

TEST(Bor_DarkArenaDoorTemplateTest, ItsTwoAnimationsFollowTheArenaDoorsAndReadBack) {
    auto* tpl = Bor_DarkArenaDoorComponent_Template::CreateNewObjectStatic();
    // The twelve bytes all differ and count up from 1, so swapped fields or a changed byte order
    // would show in the tail. Each id is written with its most significant byte first: 0x01020304
    // gives 1, 2, 3, 4.
    tpl->m_openAnim = StringID(0x01020304u);
    tpl->m_hitAnim = StringID(0x05060708u);
    tpl->m_idleAnim = StringID(0x090A0B0Cu);
    const std::vector<u8> bytes = gametest::templateBytes(tpl);
    const std::vector<u8> tail = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Keeps bytes.end() - 12 below from pointing before the start of the buffer.
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(std::vector<u8>(bytes.end() - 12, bytes.end()), tail);
    gametest::TemplateRead read;
    gametest::readTemplate(bytes, read);
    ASSERT_EQ(read.cause, ReadFailureCause::None);
    // Comparing the whole rewritten stream also covers the fields in front of the last twelve
    // bytes.
    EXPECT_EQ(read.rewritten, bytes);
    const auto* back = DynamicCast<Bor_DarkArenaDoorComponent_Template>(read.component);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_hitAnim, StringID(0x05060708u));
    EXPECT_EQ(back->m_idleAnim, StringID(0x090A0B0Cu));
    gametest::TemplateRead cut;
    // Leaves the last id only two of its four bytes; the read must report a failure instead of
    // accepting a partial value.
    gametest::readTemplate(std::vector<u8>(bytes.begin(), bytes.end() - 2), cut);
    EXPECT_NE(cut.cause, ReadFailureCause::None);
}

} // namespace
