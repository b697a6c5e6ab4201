// The room door and the land-of-the-dead portal on the real game manager,
// its player records and the physics world's shape factory: the area placed
// by the flipped, scaled and turned offset; the players the touch test
// skips; two players in one frame starting one sequence; the re-arming after
// the players arrive; the portal opening at load or during play and loading
// once; the templates and the door's instance fields read back through our
// writers, an unknown shape class failing the read.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/archive/ReadFailure.h"
#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysWorld.h"
#include "game/Bor_PersistentGameData.h"
#include "game/doors/Bor_ChangeRoomDoorComponent.h"
#include "game/doors/Bor_LandOfTheDeadTeleportComponent.h"
#include "game/manager/Bor_GameIds.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameTemplateRead.h"
#include "tests/game/doors/DoorAnimTestSupport.h"
#include "tests/game/doors/ScaleDoorsTestSupport.h"

namespace {

using namespace ZOK;
using scaledoorstest::ScalePlayersFixture;

// A player's actor answers the shape query with its circle at its
// position, or with no shape.
class ShapeAnswer final : public IEventListener {
public:
    // The answer is written into the event itself. The count goes up even when shape is null, so a
    // test can tell a player who was asked and found without a shape from one skipped before the
    // query.
    void onEvent(Event* e) override {
        if (auto* q = DynamicCast<EventQueryPhysShape>(e)) {
            ++queries;
            q->setShape(shape);
            q->setPosition(actor->get2DPos());
        }
    }
    // Must be set before the first query arrives, since onEvent reads the position through it
    // without a test; hero() sets it right after creation.
    Actor* actor = nullptr;
    PhysShapeCircle circle{0.5f};
    // Points at this object's own circle, so a copied or moved ShapeAnswer would point into the
    // old one. The fixture therefore holds each answer through a unique_ptr, and growth of the
    // vector moves just the pointers.
    PhysShape* shape = &circle;
    int queries = 0;
};

// Places a door with a circle of radius 1 among players with circles of radius 0.5, so they touch
// up to a centre distance of 1.5. Heroes come from hero(), the door from loadDoor(), and a test
// then drives frames by calling Update itself.
class RoomDoorTest : public ScalePlayersFixture {
protected:
    RoomDoorTest() { m_tpl.m_shape = new PhysShapeCircle(1.f); }
    // The body runs before the members are destroyed, so the sequences stop and the game manager
    // lets go of the door and the players' actors while these still exist. Without it the manager
    // could keep references to actors of a finished test.
    ~RoomDoorTest() override {
        game().stopAllSequences();
        game().m_changeRoomDoor = ObjectRef();
        for (u32 i = 0; i < game().getMaxPlayerCount(); ++i)
            if (Player* p = game().getPlayer(i))
                p->setCurrentActor(ObjectRef());
    }
    // Player slot's actor at pos, active, alive and current, answering the
    // shape query.
    Actor& hero(u32 slot, const Vec2d& pos) {
        // Actor and answer are pushed as a pair, so one index fits both vectors. That index is the
        // order of the calls, not the slot: answer(1) is the player in slot 1 just because the
        // tests fill slots 0, 1, 2 in turn.
        m_heroes.push_back(std::make_unique<Actor>());
        m_answers.push_back(std::make_unique<ShapeAnswer>());
        Actor& a = *m_heroes.back();
        a.setPos(Vec3d(pos.x, pos.y, 0.f));
        m_answers.back()->actor = &a;
        a.registerEvent(EventQueryPhysShape::GetClassCRCStatic(), m_answers.back().get());
        Player* p = game().getPlayer(slot);
        p->registerActor(a.getRef(), 0, 1, 1);
        p->setCurrentActor(a.getRef());
        p->setActive(1);
        // Above zero, so the player counts as alive; the Dead row of the skip test puts 0 here.
        static_cast<Bor_Player*>(p)->m_hitPoints = 3;
        return a;
    }
    ShapeAnswer& answer(u32 i) { return *m_answers[i]; }
    // The door goes on reading m_tpl after the load: tests that swap or clear m_shape between two
    // updates see the change at the next Update.
    Bor_ChangeRoomDoorComponent& loadDoor() {
        m_door = zoktest::addLoadedComponent<Bor_ChangeRoomDoorComponent>(m_doorActor, m_tpl);
        return *m_door;
    }
    // isPlayingSeq gives a negative result when the sequence is not playing; 0 already means that
    // it plays.
    bool roomSequencePlays() { return game().isPlayingSeq(&game().m_seqChangeRoom) >= 0; }

    PhysWorld m_physics;
    // Declared before the door's actor, so it is destroyed after the actor and the component that
    // reads it.
    Bor_ChangeRoomDoorComponent_Template m_tpl;
    Actor m_doorActor;
    Bor_ChangeRoomDoorComponent* m_door = nullptr;
    std::vector<std::unique_ptr<Actor>> m_heroes;
    std::vector<std::unique_ptr<ShapeAnswer>> m_answers;
};

// The offset is negated when flipped, scaled, turned, and then added to the actor's position. In
// the last row (2, 1) becomes (-2, -1), a quarter turn makes it (1, -2), and from (10, 5) that
// gives (11, 3).
TEST_F(RoomDoorTest, TheAreaStandsAtTheOffsetScaledFlippedAndTurned) {
    struct Row {
        const char* name;
        Vec2d offset;
        f32 scaleX;
        i32 flipped;
        f32 angle;
        Vec2d expected;
    };
    const Row rows[] = {
        {"plain", Vec2d(2.f, 1.f), 1.f, 0, 0.f, Vec2d(12.f, 6.f)},
        {"flipped: both components negated", Vec2d(2.f, 1.f), 1.f, 1, 0.f, Vec2d(8.f, 4.f)},
        {"scaled by the x scale on both axes", Vec2d(2.f, 1.f), 2.f, 0, 0.f, Vec2d(14.f, 7.f)},
        {"turned a quarter", Vec2d(2.f, 1.f), 1.f, 0, MTH_PIBY2, Vec2d(9.f, 7.f)},
        {"flipped and turned", Vec2d(2.f, 1.f), 1.f, 1, MTH_PIBY2, Vec2d(11.f, 3.f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Actor actor;
        actor.setPos(Vec3d(10.f, 5.f, 0.f));
        // The y scale is 3 in each row, so using it by mistake would show: the plain row would end
        // at y 8 instead of 6.
        actor.setScale(Vec2d(row.scaleX, 3.f));
        actor.setAngle(row.angle);
        actor.setFlipped(row.flipped);
        const Vec2d at = Bor_ChangeRoomDoorComponent::areaPosition(actor, row.offset);
        // A tolerance is needed because the sine and cosine of a float quarter turn are not
        // exactly 1 and 0.
        EXPECT_NEAR(at.x, row.expected.x, 1e-5f);
        EXPECT_NEAR(at.y, row.expected.y, 1e-5f);
    }
}

TEST_F(RoomDoorTest, TheAreaIsTheTemplateShapeScaledAndRemadeOnlyForAnotherClass) {
    m_doorActor.setScale(Vec2d(2.f, 2.f));
    Bor_ChangeRoomDoorComponent& door = loadDoor();
    door.Update(0.f);
    const auto* circle = DynamicCast<PhysShapeCircle>(door.getScaledShape());
    ASSERT_NE(circle, nullptr);
    // Template radius 1 times the actor's scale 2.
    EXPECT_EQ(circle->getRadius(), 2.f);
    door.Update(0.f);
    EXPECT_EQ(door.getScaledShape(), circle) << "the same class: scaled in place";
    // Old shape freed and new one set with no Update between, so the door never reads a dangling
    // m_shape. The circle pointer taken above is not used again after the next Update, which
    // replaces the door's shape by a box.
    delete m_tpl.m_shape;
    m_tpl.m_shape = new PhysShapeBox(Vec2d(1.f, 1.f));
    door.Update(0.f);
    EXPECT_NE(DynamicCast<PhysShapeBox>(door.getScaledShape()), nullptr);
    delete m_tpl.m_shape;
    m_tpl.m_shape = nullptr;
    door.Update(0.f);
    EXPECT_EQ(door.getScaledShape(), nullptr) << "no template shape, no area";
}

// Each row spoils one condition of a player standing in the door.
struct SkipRow {
    const char* name;
    // A plain function pointer, because the rows are built when the tests are registered, before a
    // fixture exists. It runs after the door is loaded and before its first Update.
    void (*spoil)(RoomDoorTest& test, Actor& hero);
};

class RoomDoorSkipTest : public RoomDoorTest, public ::testing::WithParamInterface<SkipRow> {
    // The fixture's helpers and members are protected. A friend of this class may reach them only
    // through an object of this class, not through a RoomDoorTest, which is why the functions of
    // SkipRows cast their argument down. The cast holds because NobodyTouches passes its own
    // fixture.
    friend struct SkipRows;
};

struct SkipRows {
    static void inactive(RoomDoorTest& t, Actor&) {
        static_cast<RoomDoorSkipTest&>(t).game().getPlayer(0)->setActive(0);
    }
    // The player stays active and in place; his hit points alone rule him out.
    static void dead(RoomDoorTest& t, Actor&) {
        static_cast<Bor_Player*>(static_cast<RoomDoorSkipTest&>(t).game().getPlayer(0))->m_hitPoints = 0;
    }
    // The qualified name picks Pickable's own setDepth, whatever Actor declares under that name.
    // The position in the plane is unchanged, so the circles would still overlap there.
    static void otherDepth(RoomDoorTest&, Actor& a) { a.Pickable::setDepth(3.f); }
    static void noShape(RoomDoorTest& t, Actor&) { static_cast<RoomDoorSkipTest&>(t).answer(0).shape = nullptr; }
    // His circle begins at x 4.5 while the area ends at x 1.
    static void apart(RoomDoorTest&, Actor& a) { a.setPos(Vec3d(5.f, 0.f, 0.f)); }
    static void noArea(RoomDoorTest& t, Actor&) {
        RoomDoorSkipTest& s = static_cast<RoomDoorSkipTest&>(t);
        delete s.m_tpl.m_shape;
        s.m_tpl.m_shape = nullptr;
    }
    static void notActiveDoor(RoomDoorTest& t, Actor&) { static_cast<RoomDoorSkipTest&>(t).m_door->setActive(0); }
    static void sequenceRunning(RoomDoorTest& t, Actor&) {
        RoomDoorSkipTest& s = static_cast<RoomDoorSkipTest&>(t);
        s.game().triggerChangeRoomSequence(1);
        // Armed by hand after the trigger, so a disarmed door cannot be the reason for the missing
        // activation; the running sequence is the one condition left.
        s.m_door->setArmed(1);
    }
};

// The player starts at distance 0.5, well inside the 1.5 that touches, so without the spoiled
// condition he would set off the door. An empty touching list says more than zero activations: a
// door that is merely disarmed would still list him.
TEST_P(RoomDoorSkipTest, NobodyTouches) {
    Actor& actor = hero(0, Vec2d(0.5f, 0.f));
    loadDoor();
    GetParam().spoil(*this, actor);
    // Counted after the spoiling, since the row with a running sequence has started one itself;
    // the check is that Update adds none.
    const u32 sequences = game().getActiveSequenceCount();
    m_door->Update(0.f);
    EXPECT_TRUE(m_door->getTouching().empty());
    EXPECT_EQ(m_door->getActivations(), 0u);
    EXPECT_EQ(game().getActiveSequenceCount(), sequences);
}

// The row's name becomes the end of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(, RoomDoorSkipTest,
                         ::testing::Values(SkipRow{"Inactive", SkipRows::inactive}, SkipRow{"Dead", SkipRows::dead},
                                           SkipRow{"OtherDepthRange", SkipRows::otherDepth},
                                           SkipRow{"NoShape", SkipRows::noShape},
                                           SkipRow{"BoxesApart", SkipRows::apart},
                                           SkipRow{"DoorWithoutArea", SkipRows::noArea},
                                           SkipRow{"DoorNotActive", SkipRows::notActiveDoor},
                                           SkipRow{"ASequenceRuns", SkipRows::sequenceRunning}),
                         [](const ::testing::TestParamInfo<SkipRow>& info) { return std::string(info.param.name); });

// Both players are within reach, one on each side. Slot 0 starts the sequence and ends the walk
// over the players, so the touching list holds one entry, not two.
TEST_F(RoomDoorTest, TwoPlayersTouchingAnArmedDoorInOneFrameStartOneSequence) {
    hero(0, Vec2d(0.5f, 0.f));
    hero(1, Vec2d(-0.5f, 0.f));
    Bor_ChangeRoomDoorComponent& door = loadDoor();
    EXPECT_EQ(game().m_changeRoomDoor, m_doorActor.getRef()) << "registered at load";
    door.Update(0.f);
    EXPECT_EQ(door.getActivations(), 1u) << "the first touching player stops the test";
    EXPECT_EQ(door.getTouching().size(), 1u);
    EXPECT_TRUE(roomSequencePlays());
    EXPECT_EQ(game().getActiveSequenceCount(), 1u);
    EXPECT_EQ(game().m_seqChangeRoom.m_enterRoom, 0) << "out of the room";
    // Both players still stand in the door, so the running sequence is what holds back a second
    // activation.
    door.Update(0.f);
    EXPECT_EQ(door.getActivations(), 1u) << "no test while the sequence runs";
}

// Shows the whole cycle: disarmed and touched, nothing happens; an update with nobody touching
// arms the door; the next touch activates it. Arming takes an update of its own, so a player who
// stays inside is never sent back.
TEST_F(RoomDoorTest, PlayersWhoJustArrivedMustStepOutBeforeTheDoorTakesThemBack) {
    Actor& a = hero(0, Vec2d(0.5f, 0.f));
    Bor_ChangeRoomDoorComponent& door = loadDoor();
    door.setArmed(0); // as the sequence into the room leaves it
    door.Update(0.f);
    EXPECT_FALSE(door.isArmed());
    EXPECT_EQ(door.getTouching().size(), 1u) << "a disarmed door still counts who touches it";
    EXPECT_EQ(door.getActivations(), 0u);
    // Distance 4, well beyond the 1.5 at which he would touch.
    a.setPos(Vec3d(4.f, 0.f, 0.f));
    door.Update(0.f);
    EXPECT_TRUE(door.isArmed()) << "nobody touches: armed again";
    EXPECT_EQ(door.getActivations(), 0u);
    a.setPos(Vec3d(0.5f, 0.f, 0.f));
    door.Update(0.f);
    EXPECT_EQ(door.getActivations(), 1u);
    EXPECT_TRUE(roomSequencePlays());
}

// The frame's contacts are the slot's own: a player whose box overlaps the
// area's without his circle touching it is not counted after one who
// touches it.
TEST_F(RoomDoorTest, EachPlayerIsTestedOnHisOwnContacts) {
    Actor& touching = hero(0, Vec2d(0.5f, 0.f));
    // His box starts at 0.7 on both axes and the area's ends at 1, so the boxes overlap and the
    // test goes on to the circles.
    hero(1, Vec2d(1.2f, 1.2f)); // the boxes overlap; the circles are 1.70 apart, 1.5 touches
    // Stands behind the miss of slot 1, to show that a player found apart does not end the walk.
    hero(2, Vec2d(-0.5f, 0.f));
    Bor_ChangeRoomDoorComponent& door = loadDoor();
    // Disarmed on purpose: an armed door would stop at slot 0 and never reach the other two.
    door.setArmed(0);
    door.Update(0.f);
    ASSERT_EQ(door.getTouching().size(), 2u);
    EXPECT_EQ(door.getTouching()[0], touching.getRef());
    EXPECT_EQ(door.getTouching()[1], m_heroes[2]->getRef());
    EXPECT_EQ(answer(1).queries, 1) << "asked for its shape, then found apart";
}

TEST_F(RoomDoorTest, TheRegistrationFollowsTheLastDoorAndIsClearedOnlyByItsOwner) {
    Actor other;
    // No shape is set: a door registers at load even without an area.
    Bor_ChangeRoomDoorComponent_Template tpl;
    Bor_ChangeRoomDoorComponent& first = loadDoor();
    auto* second = zoktest::addLoadedComponent<Bor_ChangeRoomDoorComponent>(other, tpl);
    EXPECT_EQ(game().m_changeRoomDoor, other.getRef()) << "the last loaded wins";
    first.onActorClearComponents();
    EXPECT_EQ(game().m_changeRoomDoor, other.getRef()) << "not the registered one: left alone";
    second->onActorClearComponents();
    // The reference is emptied, not handed back to the first door.
    EXPECT_FALSE(game().m_changeRoomDoor.isValid());
    // A door whose data says not to register leaves the registration be.
    Actor quiet;
    // Built by hand instead of through addLoadedComponent, because the flag has to be set between
    // creation and onActorLoaded, where the door registers. The registration is empty at this
    // point, so a door that ignored the flag would show.
    auto* q = static_cast<Bor_ChangeRoomDoorComponent*>(tpl.createComponent());
    q->setTemplate(&tpl);
    q->setRegisterAsRoomDoor(0);
    quiet.addComponent(q);
    q->onActorLoaded(Pickable::HotReloadType(0));
    EXPECT_FALSE(game().m_changeRoomDoor.isValid());
}

// Returns what the door writes under the given flags, copied out because the archive ends with the
// call. An empty result means that no field is written for those flags.
std::vector<u8> instanceBytes(Bor_ChangeRoomDoorComponent& door, ESerializeFlags flags) {
    ArchiveMemory written;
    CSerializerObjectBinary s(&written);
    door.Serialize(&s, flags);
    EXPECT_FALSE(s.hasFailed());
    return std::vector<u8>(written.getData(), written.getData() + written.getSize());
}

TEST_F(RoomDoorTest, TheInstanceFieldsAreDataOnlyAndReadBack) {
    Bor_ChangeRoomDoorComponent& door = loadDoor();
    EXPECT_EQ(door.getRegisterAsRoomDoor(), 1);
    EXPECT_EQ(door.isActive(), 1);
    // By hand: register 0, active 1.
    const std::vector<u8> fixture = {0, 0, 0, 0, 0, 0, 0, 1};
    {
        ArchiveMemory in(fixture.data(), u32(fixture.size()));
        CSerializerObjectBinary s(&in);
        door.Serialize(&s, ESerializeFlag_DataRead);
        EXPECT_FALSE(s.hasFailed());
    }
    // It was 1 before the read, so the 0 must come from the bytes. Writing the door again must
    // give the same eight bytes.
    EXPECT_EQ(door.getRegisterAsRoomDoor(), 0);
    EXPECT_EQ(door.isActive(), 1);
    EXPECT_EQ(instanceBytes(door, ESerializeFlag_DataWrite), fixture);
    EXPECT_TRUE(instanceBytes(door, ESerializeFlag_CheckpointWrite).empty()) << "nothing in checkpoints";
    // Leaves six bytes: the first field whole and half of the second.
    const std::vector<u8> cut(fixture.begin(), fixture.end() - 2);
    ArchiveMemory in(cut.data(), u32(cut.size()));
    CSerializerObjectBinary s(&in);
    door.Serialize(&s, ESerializeFlag_DataRead);
    EXPECT_TRUE(s.hasFailed()) << "a field cut short fails the read";
}

TEST(Bor_RoomDoorTemplatesTest, TheTemplatesReadBackAndAnUnknownShapeClassFailsNamingIt) {
    // Must outlive the reads below, which create the shapes from the class found in the bytes.
    PhysWorld physics; // the shape factory
    auto* door = Bor_ChangeRoomDoorComponent_Template::CreateNewObjectStatic();
    door->m_shape = new PhysShapeCircle(1.5f);
    door->m_shapeOffset = Vec2d(2.f, 1.f);
    auto* portal = Bor_LandOfTheDeadTeleportComponent_Template::CreateNewObjectStatic();
    // Three different ids, so that fields read in the wrong order would be noticed.
    portal->m_levelMap = StringID(0x11223344u);
    portal->m_openingAnim = StringID(0x55667788u);
    portal->m_openAnim = StringID(0x99AABBCCu);
    portal->m_shape = new PhysShapeBox(Vec2d(1.f, 2.f));
    portal->m_shapeOffset = Vec2d(0.f, -1.f);
    const std::vector<u8> doorBytes = gametest::templateBytes(door);
    const std::vector<u8> portalBytes = gametest::templateBytes(portal);
    // The offset closes both records.
    const std::vector<u8> doorTail = {0x40, 0, 0, 0, 0x3F, 0x80, 0, 0};
    // The offset (2, 1) as two floats, x first, each with its highest byte in front.
    EXPECT_EQ(std::vector<u8>(doorBytes.end() - 8, doorBytes.end()), doorTail);
    {
        gametest::TemplateRead read;
        gametest::readTemplate(doorBytes, read);
        ASSERT_EQ(read.cause, ReadFailureCause::None);
        // Writing the read template again and comparing the bytes also covers fields that are not
        // checked by value below.
        EXPECT_EQ(read.rewritten, doorBytes);
        const auto* back = DynamicCast<Bor_ChangeRoomDoorComponent_Template>(read.component);
        ASSERT_NE(back, nullptr);
        const auto* circle = DynamicCast<PhysShapeCircle>(back->m_shape);
        ASSERT_NE(circle, nullptr);
        EXPECT_EQ(circle->getRadius(), 1.5f);
        EXPECT_EQ(back->m_shapeOffset, Vec2d(2.f, 1.f));
    }
    {
        gametest::TemplateRead read;
        gametest::readTemplate(portalBytes, read);
        ASSERT_EQ(read.cause, ReadFailureCause::None);
        EXPECT_EQ(read.rewritten, portalBytes);
        const auto* back = DynamicCast<Bor_LandOfTheDeadTeleportComponent_Template>(read.component);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->m_levelMap, StringID(0x11223344u));
        EXPECT_EQ(back->m_openingAnim, StringID(0x55667788u));
        EXPECT_EQ(back->m_openAnim, StringID(0x99AABBCCu));
        EXPECT_NE(DynamicCast<PhysShapeBox>(back->m_shape), nullptr);
        EXPECT_EQ(back->m_shapeOffset, Vec2d(0.f, -1.f));
    }
    struct Row {
        const char* name;
        const std::vector<u8>* bytes;
        u32 shapeClass;
    };
    const Row rows[] = {{"door", &doorBytes, PhysShapeCircle::GetClassCRCStatic()},
                        {"portal", &portalBytes, PhysShapeBox::GetClassCRCStatic()}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A copy, because the cut read below still needs the row's bytes with the right class.
        std::vector<u8> unknown = *row.bytes;
        // If the class were not found in the bytes, the read would succeed and the next check
        // would mislead, so the row ends the test here.
        ASSERT_TRUE(gametest::renameClass(unknown, row.shapeClass));
        gametest::TemplateRead read;
        gametest::readTemplate(unknown, read);
        EXPECT_EQ(read.cause, ReadFailureCause::UnknownClass);
        gametest::TemplateRead cut;
        // Three bytes less leaves the last float of the offset incomplete. Which cause is reported
        // is left open; it just may not be None.
        gametest::readTemplate(std::vector<u8>(row.bytes->begin(), row.bytes->end() - 3), cut);
        EXPECT_NE(cut.cause, ReadFailureCause::None);
    }
}

// --- the portal ---

class PortalTest : public RoomDoorTest {
protected:
    // The light has to be on the actor before loadPortal(), since the portal hides it at load and
    // later asks it for animations.
    PortalTest() {
        m_portalTpl.m_levelMap = StringID("dead_level");
        m_portalTpl.m_openingAnim = StringID("opening");
        m_portalTpl.m_openAnim = StringID("open");
        m_portalTpl.m_shape = new PhysShapeCircle(1.f);
        m_light = new AnimLightComponent();
        m_light->setTemplate(&m_lightTpl);
        m_portalActor.addComponent(m_light);
    }
    // The portal opens by this count in the saved universe: the tests find it closed at 9 and open
    // at 10. A failed ASSERT leaves this helper only; the calling test runs on.
    void setTeeth(u32 count) {
        Bor_PersistentGameData_Universe* universe = game().getPersistentGameData();
        ASSERT_NE(universe, nullptr);
        universe->m_returnedTeethCount = count;
    }
    Bor_LandOfTheDeadTeleportComponent& loadPortal() {
        m_portal = zoktest::addLoadedComponent<Bor_LandOfTheDeadTeleportComponent>(m_portalActor, m_portalTpl);
        return *m_portal;
    }

    Bor_LandOfTheDeadTeleportComponent_Template m_portalTpl;
    AnimLightComponent_Template m_lightTpl;
    Actor m_portalActor;
    AnimLightComponent* m_light = nullptr;
    Bor_LandOfTheDeadTeleportComponent* m_portal = nullptr;
};

TEST_F(PortalTest, OpenAtLoadItShowsItsOpenAnimationWithoutTheOpening) {
    setTeeth(10);
    Bor_LandOfTheDeadTeleportComponent& portal = loadPortal();
    // The count is already reached, yet the light stays hidden until the first Update finds the
    // portal open.
    EXPECT_EQ(m_light->m_drawEnabled, 0) << "hidden from load";
    portal.Update(0.f);
    EXPECT_TRUE(portal.isOpen());
    EXPECT_EQ(m_light->m_drawEnabled, 1);
    EXPECT_EQ(m_light->getRequestedAnim(), StringID("open"));
    EXPECT_FALSE(portal.isOpeningPlaying());
}

TEST_F(PortalTest, OpeningDuringPlayItPlaysTheOpeningFirst) {
    // One short of opening, so the first Update sees a closed portal and the change to 10 happens
    // during play.
    setTeeth(9);
    Bor_LandOfTheDeadTeleportComponent& portal = loadPortal();
    portal.Update(0.f);
    EXPECT_FALSE(portal.isOpen());
    EXPECT_EQ(m_light->m_drawEnabled, 0);
    setTeeth(10);
    portal.Update(0.f);
    EXPECT_TRUE(portal.isOpen());
    EXPECT_EQ(m_light->m_drawEnabled, 1);
    EXPECT_EQ(m_light->getRequestedAnim(), StringID("opening"));
    EXPECT_TRUE(portal.isOpeningPlaying());
    // The opening plays on, then the open animation follows its end.
    doortest::ControlledAnim anim;
    // From here the test decides whether the light's animation has ended: play(false) keeps it
    // running, play(true) reports its end. The portal asks for the open animation at the first
    // Update after that end.
    anim.attach(*m_light);
    anim.play(false);
    portal.Update(0.1f);
    EXPECT_TRUE(portal.isOpeningPlaying());
    anim.play(true);
    portal.Update(0.1f);
    EXPECT_FALSE(portal.isOpeningPlaying());
    EXPECT_EQ(m_light->getRequestedAnim(), StringID("open"));
}

TEST_F(PortalTest, TwoPlayersInOneFrameUseItOnce) {
    hero(0, Vec2d(0.5f, 0.f));
    hero(1, Vec2d(-0.5f, 0.f));
    setTeeth(12);
    // The portal's spot is a level of the saved universe.
    ASSERT_NE(game().getPersistentGameData()->getLevel(GameIds::LandOfTheDeadPortalSpot), nullptr);
    Bor_LandOfTheDeadTeleportComponent& portal = loadPortal();
    portal.Update(0.f);
    EXPECT_TRUE(portal.isUsed());
    // Unlike the check in the door test, this one looks at the query count: the second player was
    // never asked for his shape.
    EXPECT_EQ(answer(1).queries, 0) << "the first touching player stops the test";
    EXPECT_EQ(game().getWMSpotState(GameIds::LandOfTheDeadPortalSpot), Spot_Completed);
    EXPECT_EQ(game().getWMCurrentWorldTag(), GameIds::LandOfTheDeadWorldSpot);
    EXPECT_EQ(game().getWMCurrentLevelTag(), GameIds::LandOfTheDeadWorldSpot);
    // Saved and compared instead of a fixed number, so the check does not depend on how often the
    // first Update asked.
    const int asked = answer(0).queries;
    portal.Update(0.f);
    EXPECT_EQ(answer(0).queries, asked) << "used: no further test";
}

TEST_F(PortalTest, ClosedItTestsNobody) {
    hero(0, Vec2d(0.5f, 0.f));
    setTeeth(3);
    Bor_LandOfTheDeadTeleportComponent& portal = loadPortal();
    portal.Update(0.f);
    EXPECT_FALSE(portal.isUsed());
    // He stands where an open portal would take him, but a closed one does not even ask for his
    // shape.
    EXPECT_EQ(answer(0).queries, 0);
}

} // namespace
