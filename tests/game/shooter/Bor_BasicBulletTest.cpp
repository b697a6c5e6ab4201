// The basic bullet: its cooked template and identity, its flight, its hits
// against characters' phantoms, its bounces and its deaths.
#include "game/shooter/Bor_BasicBullet.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/physics/PhysPhantom.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/events/GameplayEvents.h"
#include "tests/game/shooter/ShooterTestSupport.h"

namespace basicbullettest {
namespace {

using namespace ZOK;
using B = Bor_BasicBullet;
// Fixed step of the flights: 30 frames make half a second, so a speed of 6 covers 3 units.
constexpr f32 Dt = 1.f / 60.f;

// A victim: counts the punches it receives and acknowledges them (counted
// or not) to the stim's sender.
class Victim : public IEventListener {
public:
    // Registers on the actor and keeps a raw pointer to it, so the actor must outlive the Victim;
    // both teardown methods of the fixture destroy the victims before the actors go.
    Victim(Actor* a, i32 counted) : m_actor(a), m_counted(counted) {
        a->registerEvent(PunchStim::GetClassCRCStatic(), this);
    }
    ~Victim() { m_actor->unregisterEvent(PunchStim::GetClassCRCStatic(), this); }
    void onEvent(Event* e) override {
        PunchStim* p = DynamicCast<PunchStim>(e);
        if (!p)
            return;
        ++punches;
        lastType = p->m_receiveHitType;
        lastContacts = p->getContactCount();
        // The answer is sent from inside the punch's own delivery, so the bullet has received the
        // acknowledgement by the time its onEvent call on the victim returns.
        if (m_acknowledge)
            if (Actor* sender = DynamicCast<Actor>(p->getSender().getObject())) {
                EventHitSuccessful hit;
                hit.setSender(m_actor->getRef());
                // The flag tells whether the hit counts. With 0 the bullet is still acknowledged,
                // but its hit count does not move.
                hit.setFlag(m_counted);
                sender->onEvent(&hit);
            }
    }
    Actor* m_actor;
    i32 m_counted;
    bool m_acknowledge = true;
    int punches = 0;
    // Starts at a value no test expects, so a punch that never arrived cannot pass for one of the
    // right type.
    i32 lastType = -9;
    u32 lastContacts = 0;
};

class BasicBulletTest : public shootertest::VacuumFixture {
protected:
    // The order follows who points at whom: victims unregister from their actors, the bullet lets
    // go of its actor, the phantoms leave the world, and the base fixture comes last. The shapes
    // die later with the fixture, after the phantoms that use them.
    void TearDown() override {
        m_victims.clear();
        m_bullet.reset();
        for (PhysPhantom* p : m_phantoms)
            m_world.deallocPhantom(p);
        m_phantoms.clear();
        VacuumFixture::TearDown();
    }
    // The bullet, its victims, phantoms and actors go; the lines stay (a
    // table's next row).
    void TearDownRow() {
        m_victims.clear();
        m_bullet.reset();
        for (PhysPhantom* p : m_phantoms)
            m_world.deallocPhantom(p);
        m_phantoms.clear();
        // The phantoms hold raw pointers to these circles, so the shapes are freed once the
        // phantoms are gone.
        m_shapes.clear();
        // Actors go last, because the destructors of the victims above still call into them.
        for (Actor* a : m_owners)
            delete a;
        m_owners.clear();
        m_bulletActor = nullptr;
    }
    // The bullet's actor at pos, flying the fixture's template.
    B& bullet(Vec2d pos = Vec2d(0.f, 0.f)) {
        // Made once and kept, since the rows of a table share m_tpl and TearDownRow leaves the
        // template alone.
        if (!m_tpl.m_shape)
            m_tpl.m_shape = new PhysShapeCircle(0.25f);
        Actor* a = other(CreatureFaction, pos);
        m_bullet.reset(new B());
        // The bullet is started from m_tpl as it stands now, so the tests set its velocity, hit
        // and bounce fields before calling this.
        m_bullet->init(a, &m_tpl);
        m_bullet->onBecomeActive();
        m_bulletActor = a;
        return *m_bullet;
    }
    // A character of the hero's faction at pos with a phantom of radius r.
    Victim& victim(Vec2d pos, i32 counted = 1, f32 r = 0.5f) {
        Actor* a = other(HeroFaction, pos);
        phantomFor(a, r);
        m_victims.emplace_back(new Victim(a, counted));
        return *m_victims.back();
    }
    // The offset lets one actor carry a second phantom away from its own position, which is how a
    // sweep gets two contacts with a single owner.
    void phantomFor(Actor* a, f32 r, Vec2d offset = Vec2d(0.f, 0.f)) {
        m_shapes.emplace_back(new PhysShapeCircle(r));
        PhysPhantomInitCommonInfo info;
        info.m_pos = a->get2DPos() + offset;
        info.m_angle = 0.f;
        // The owner is the link from a phantom back to its actor; two phantoms with the same owner
        // are one victim to the bullet.
        info.m_owner = a->getRef();
        info.m_shape = m_shapes.back().get();
        info.m_group = ECollisionGroup(CollisionGroup_Actor);
        PhysPhantom* p = m_world.allocPhantom(info);
        p->updateAABB();
        m_world.insertPhantom(p, 0.f);
        m_phantoms.push_back(p);
    }
    // Updates the bullet directly, without stepping the actor or the world, so nothing but the
    // bullet moves. A bullet must have been made by bullet() first.
    void fly(int frames, f32 dt = Dt) {
        for (int i = 0; i < frames; ++i)
            m_bullet->update(dt);
    }
    // A contact record on the edge of a polyline.
    static SCollidableContact edgeContact(PolyLine* line, u32 edge, Vec2d point, Vec2d testPos) {
        // Leaves m_normal unset: for such a contact the bounce has to derive the normal from the
        // line's edge, and m_testPos gives the bullet's place next to it.
        SCollidableContact c;
        c.m_owner = line->getRef();
        c.m_edgeIndex = edge;
        c.m_contactPoint = point;
        c.m_testPos = testPos;
        c.m_t = 0.5f;
        return c;
    }
    // The counterpart without an owner or an edge, so the bounce has just m_normal to go by. This
    // is how a test can hand it a zero normal or two opposite ones.
    static SCollidableContact plainContact(Vec2d normal, Vec2d point) {
        SCollidableContact c;
        c.m_normal = normal;
        c.m_contactPoint = point;
        c.m_testPos = point;
        c.m_t = 0.5f;
        return c;
    }

    Bor_BasicBullet_Template m_tpl;
    // Owned here and not added to the actor as a component, so it has to be reset before its actor
    // is deleted.
    std::unique_ptr<B> m_bullet;
    Actor* m_bulletActor = nullptr;
    std::vector<std::unique_ptr<Victim>> m_victims;
    std::vector<std::unique_ptr<PhysShapeCircle>> m_shapes;
    std::vector<PhysPhantom*> m_phantoms;
};

// --- the template and the identity ---------------------------------------------------

std::vector<u8> write(Bor_BasicBullet_Template& t) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    t.Serialize(&s, ESerializeFlag_DataWrite);
    // Copies the bytes out, because the archive and its buffer end with this function.
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

bool read(const std::vector<u8>& bytes, Bor_BasicBullet_Template& t) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    t.Serialize(&s, ESerializeFlag_DataRead);
    // Success needs both halves: no failure, and nothing left over. A reader that skipped a field
    // could otherwise finish without an error.
    return !s.hasFailed() && archive.getBytesLeft() == 0;
}

TEST_F(BasicBulletTest, TheClassCrcsAreTheDatasNotTheNamesHashes) {
    EXPECT_EQ(B::GetClassCRCStatic(), 0x014D5392u);
    EXPECT_EQ(Bor_BasicBullet_Template::GetClassCRCStatic(), 0xC00229D2u);
    // Hashing the class names gives other numbers, so the identities cannot be recomputed from the
    // names and have to stay as declared.
    EXPECT_NE(StringID("Bor_BasicBullet").getId(), 0x014D5392u);
    EXPECT_NE(StringID("Bor_BasicBullet_Template").getId(), 0xC00229D2u);
    B b;
    EXPECT_TRUE(b.IsClassCRC(0x014D5392u));
    EXPECT_FALSE(b.IsClassCRC(0xC00229D2u));
    // The new object is the caller's to delete, and it must report the class CRC of the bullet
    // that made it.
    std::unique_ptr<B> made(b.CreateNewObject());
    EXPECT_EQ(made->GetObjectClassCRC(), 0x014D5392u);
}

TEST_F(BasicBulletTest, TheTemplateRoundTripsItsTwentySixFieldsAndFailsWhenCut) {
    Bor_BasicBullet_Template t;
    t.m_shape = new PhysShapeCircle(0.4f);
    // The numbers from here on mostly differ from one another, so two fields swapped between
    // writing and reading would show.
    t.m_faction = 3;
    t.m_lifeTime = 2.5f;
    t.m_maxHits = 4;
    t.m_oneHitPerVictim = 1;
    t.m_hitType = 6;
    t.m_velocity = Vec2d(3.f, 4.f);
    t.m_maxBounces = 7;
    t.m_turnRate = 0.5f;
    t.m_deathFx = StringID("pop");
    t.m_stopEffectsFirst = 1;
    const std::vector<u8> bytes = write(t);
    Bor_BasicBullet_Template back;
    ASSERT_TRUE(read(bytes, back));
    ASSERT_NE(DynamicCast<PhysShapeCircle>(back.m_shape), nullptr);
    EXPECT_EQ(DynamicCast<PhysShapeCircle>(back.m_shape)->getRadius(), 0.4f);
    EXPECT_EQ(back.m_faction, 3);
    EXPECT_EQ(back.m_lifeTime, 2.5f);
    EXPECT_EQ(back.m_maxHits, 4u);
    EXPECT_EQ(back.m_hitType, 6);
    EXPECT_EQ(back.m_velocity, Vec2d(3.f, 4.f));
    EXPECT_EQ(back.m_maxBounces, 7u);
    EXPECT_EQ(back.m_turnRate, 0.5f);
    EXPECT_EQ(back.m_deathFx, StringID("pop"));
    EXPECT_EQ(back.m_stopEffectsFirst, 1);
    // Tries prefixes of 0, 5, 10 and so on bytes. Steps of five do not line up with four-byte
    // words, so the cuts fall inside fields as well as between them. The full length is not among
    // them, hence a failure is expected for each.
    for (size_t n = 0; n < bytes.size(); n += 5) {
        Bor_BasicBullet_Template cut;
        EXPECT_FALSE(read(std::vector<u8>(bytes.begin(), bytes.begin() + long(n)), cut)) << n;
    }
    // Without a shape: the null class alone.
    Bor_BasicBullet_Template none;
    Bor_BasicBullet_Template noneBack;
    // The target starts with a shape, so a null afterwards proves that the read removed it and did
    // not just leave the field alone.
    noneBack.m_shape = new PhysShapeCircle(1.f);
    ASSERT_TRUE(read(write(none), noneBack));
    EXPECT_EQ(noneBack.m_shape, nullptr) << "an invalid class deletes the shape";
}

TEST_F(BasicBulletTest, EnumsOutsideTheirValuesAreReadAsStoredAndClampedWhereUsed) {
    const struct {
        // One stored number goes into both fields, and the two getters judge it by different
        // ranges: 2 is no hit type and becomes 0, yet it is a valid faction and stays 2. A faction
        // out of range becomes 0xFFFFFFFF.
        i32 stored;
        i32 hitType;
        u32 faction;
    } rows[] = {{-1, -1, 0xFFFFFFFFu}, {2, 0, 2u},   {7, 7, 7u},           {9, 0, 9u},
                {17, 0, 0xFFFFFFFFu},  {19, 0, 19u}, {24, 0, 0xFFFFFFFFu}, {-5, 0, 0xFFFFFFFFu}};
    for (const auto& r : rows) {
        Bor_BasicBullet_Template t;
        t.m_hitType = r.stored;
        t.m_faction = r.stored;
        Bor_BasicBullet_Template back;
        ASSERT_TRUE(read(write(t), back));
        // The raw member keeps the stored number; the clamping happens in the getters, so the data
        // is not altered by being read.
        EXPECT_EQ(back.m_hitType, r.stored);
        EXPECT_EQ(back.getHitType(), r.hitType) << r.stored;
        EXPECT_EQ(back.getFaction(), r.faction) << r.stored;
    }
}

// --- flight ----------------------------------------------------------------------------

TEST_F(BasicBulletTest, AZeroTemplateVelocityStaysUntilTheOwnerGivesOne) {
    B& b = bullet(Vec2d(0.f, 0.f));
    EXPECT_EQ(b.getDirection(), Vec2d(0.f, 0.f));
    EXPECT_EQ(b.getSpeed(), 0.f);
    fly(30);
    EXPECT_EQ(m_bulletActor->get2DPos(), Vec2d(0.f, 0.f));
    // The event brings a direction and, through its sender, the launcher. It brings no speed,
    // which is still 0 from the template, so setSpeed has to follow before the bullet moves.
    EventSetDirection dir;
    dir.setSender(m_hero->getRef());
    dir.setDirection(Vec2d(0.f, 1.f));
    m_bulletActor->onEvent(&dir);
    b.setSpeed(6.f);
    fly(30);
    // 30 frames are 0.5 s, and 6 * 0.5 = 3 units along y.
    EXPECT_NEAR(m_bulletActor->get2DPos().y, 3.f, 1e-3f);
    EXPECT_EQ(b.getLauncher(), m_hero->getRef());
    EXPECT_NEAR(m_bulletActor->getAngle(), 1.5707963f, 1e-4f) << "turned to its direction";
}

TEST_F(BasicBulletTest, ALifeTimeEndsTheFlight) {
    m_tpl.m_velocity = Vec2d(1.f, 0.f);
    m_tpl.m_lifeTime = 0.5f;
    B& b = bullet();
    // 29 frames are 0.483 s, short of the 0.5 s life; two more make 0.517 s. The 30th frame, which
    // lands on the limit, is not checked by itself, so rounding cannot decide the test.
    fly(29);
    EXPECT_FALSE(b.isDead());
    fly(2);
    EXPECT_TRUE(b.isDead());
    EXPECT_EQ(b.getEndCause(), u32(B::End_LifeTime));
    const Vec2d at = m_bulletActor->get2DPos();
    fly(5);
    EXPECT_EQ(m_bulletActor->get2DPos(), at) << "a dead bullet no longer moves";
}

TEST_F(BasicBulletTest, LeavingTheViewKillsTheBulletUnlessItsTemplateSaysNot) {
    // The bullet's off-screen check needs a view with a camera to judge against, so both are
    // created before any bullet flies.
    View* view = View::createView("main", 1, 0);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->createCamera());
    Camera* camera = view->getCamera();
    camera->startFrame();
    camera->forcePosition(Vec3d(0.f, 0.f, 10.f));
    for (i32 offScreen : {1, 0}) {
        m_tpl.m_velocity = Vec2d(30.f, 0.f);
        m_tpl.m_destroyOffScreen = offScreen;
        B& b = bullet(Vec2d(0.f, 0.f));
        // The actor's box is set by hand to match the circle of radius 0.25, as the bullet's actor
        // has no visual to give it one.
        m_bulletActor->setRelativeAABB(AABB(Vec2d(-0.25f, -0.25f), Vec2d(0.25f, 0.25f)));
        // At 30 units a second, ten frames move the bullet 5 units, still in view; the 120 after
        // them add 60 more and take it far outside.
        fly(10);
        EXPECT_FALSE(b.isDead()) << "still in view";
        fly(120);
        EXPECT_EQ(b.isDead(), offScreen != 0);
        // With the template's flag at 0 the bullet does not even report being off screen, although
        // it has flown just as far.
        EXPECT_EQ(b.isOffScreen(), offScreen);
        if (offScreen) {
            EXPECT_EQ(b.getEndCause(), u32(B::End_OffScreen));
        }
        TearDownRow();
    }
    View::deleteView(view);
}

// --- hits --------------------------------------------------------------------------------

TEST_F(BasicBulletTest, HitsCountByMaximumAndPerVictim) {
    const struct Row {
        const char* name;
        u32 maxHits;
        i32 perVictim;
        i32 counted;
        // At 0.5 units a second, eight frames move the bullet less than 0.07 units. It starts 0.3
        // from a victim of radius 0.5, so it overlaps from the first frame to the last and is able
        // to punch once a frame until it dies.
        int punches; // over the frames inside the victim
        u32 hitCount;
        bool dead;
    } rows[] = {
        {"the default 1: dead on the first counted hit", 1, 0, 1, 1, 1, true},
        {"0: never dies of hits", 0, 0, 1, 8, 0, false},
        {"3 hits, one frame each", 3, 0, 1, 3, 3, true},
        {"one per victim: a victim inside for frames counts once", 3, 1, 1, 8, 1, false},
        {"uncounted acknowledgements count nothing", 1, 0, 0, 8, 0, false},
    };
    for (const Row& r : rows) {
        m_tpl.m_velocity = Vec2d(0.5f, 0.f);
        m_tpl.m_maxHits = r.maxHits;
        m_tpl.m_oneHitPerVictim = r.perVictim;
        B& b = bullet(Vec2d(0.f, 0.f));
        Victim& v = victim(Vec2d(0.3f, 0.f), r.counted);
        fly(8);
        // Punches and counted hits are separate: with one hit per victim, the victim still
        // receives a punch in each of the 8 frames while the count stops at 1.
        EXPECT_EQ(v.punches, r.punches) << r.name;
        EXPECT_EQ(b.getHitCount(), r.hitCount) << r.name;
        EXPECT_EQ(b.isDead(), r.dead) << r.name;
        // Comparing with the same column as isDead shows that no row's bullet dies from another
        // cause.
        EXPECT_EQ(b.isDeadByHits(), r.dead) << r.name;
        EXPECT_EQ(v.lastContacts, 1u) << r.name;
        TearDownRow();
    }
}

TEST_F(BasicBulletTest, TwoContactsOnOneActorInASweepMakeOneStim) {
    m_tpl.m_velocity = Vec2d(0.5f, 0.f);
    m_tpl.m_maxHits = 0;
    m_tpl.m_hitType = 5;
    m_tpl.m_destroyOnEnvironment = 0; // the sweep's contacts stay to be seen
    B& b = bullet();
    Victim& v = victim(Vec2d(0.3f, 0.f));
    phantomFor(v.m_actor, 0.3f, Vec2d(0.f, 0.2f)); // its second phantom
    fly(1);
    // Both phantoms are in the contact list, so the single punch comes from merging by owner and
    // not from a missed contact.
    EXPECT_EQ(b.getContacts().size(), 2u);
    EXPECT_EQ(v.punches, 1);
    EXPECT_EQ(v.lastType, 5);
    // The list of this frame's victims keeps its storage.
    const u32 capacity = b.getHitThisFrameCapacity();
    EXPECT_GE(capacity, 2u);
    fly(5);
    EXPECT_EQ(b.getHitThisFrameCapacity(), capacity);
}

TEST_F(BasicBulletTest, TheLauncherAndTheBulletsOwnActorAreNeverHit) {
    m_tpl.m_velocity = Vec2d(0.5f, 0.f);
    B& b = bullet();
    Victim& v = victim(Vec2d(0.3f, 0.f));
    // Gives the bullet's own actor a phantom right where the bullet flies, so the sweep has both
    // kinds of body to leave out.
    phantomFor(m_bulletActor, 0.25f);
    b.setLauncher(v.m_actor->getRef());
    fly(3);
    EXPECT_EQ(v.punches, 0);
    // An empty list shows that the launcher and the bullet's actor are already filtered from the
    // contacts, not merely spared the punch.
    EXPECT_EQ(b.getContacts().size(), 0u);
}

// --- bounces -----------------------------------------------------------------------------

TEST_F(BasicBulletTest, BouncesAverageCornersDropEdgesFacingAwayAndReverseOnAZeroNormal) {
    // A floor (its left normal up) and a right wall (left normal pointing
    // left) meeting at (2, 0); an edge whose normal points along the flight.
    PolyLine* floor = line({Vec2d(-5.f, 0.f), Vec2d(2.f, 0.f)});
    // Runs upwards, so its left normal is (-1, 0), facing a bullet that comes from the left.
    PolyLine* wall = line({Vec2d(2.f, 0.f), Vec2d(2.f, 5.f)});
    // The same segment with its points reversed: the left normal becomes (1, 0), along a flight to
    // the right.
    PolyLine* away = line({Vec2d(2.f, 5.f), Vec2d(2.f, 0.f)});
    m_tpl.m_bounce = 1;
    struct Row {
        const char* name;
        std::vector<SCollidableContact> contacts;
        Vec2d direction;
        Vec2d expected;
    };
    // The expected directions are mirrors, d - 2(d.n)n. For the floor, (0.6, -0.8) with normal (0,
    // 1) has d.n = -0.8 and gives (0.6, 0.8). In the corner, (0, 1) and (-1, 0) average to the
    // unit normal (-0.707, 0.707), where d.n = -1, so the flight is fully reversed.
    const std::vector<Row> rows = {
        {"the floor alone mirrors the fall",
         {edgeContact(floor, 0, Vec2d(1.f, 0.f), Vec2d(1.f, 0.1f))},
         Vec2d(0.6f, -0.8f),
         Vec2d(0.6f, 0.8f)},
        {"the corner: floor and wall averaged",
         {edgeContact(floor, 0, Vec2d(1.9f, 0.f), Vec2d(1.9f, 0.1f)),
          edgeContact(wall, 0, Vec2d(2.f, 0.1f), Vec2d(1.9f, 0.1f))},
         Vec2d(0.70710678f, -0.70710678f),
         Vec2d(-0.70710678f, 0.70710678f)},
        {"an edge facing away among several is dropped",
         {edgeContact(floor, 0, Vec2d(1.f, 0.f), Vec2d(1.f, 0.1f)),
          edgeContact(away, 0, Vec2d(2.f, 0.1f), Vec2d(1.9f, 0.1f))},
         Vec2d(0.6f, -0.8f),
         Vec2d(0.6f, 0.8f)},
        {"opposite normals: the second is dropped, the first mirrors",
         {plainContact(Vec2d(0.f, 1.f), Vec2d(1.f, 0.f)), plainContact(Vec2d(0.f, -1.f), Vec2d(1.f, 0.2f))},
         Vec2d(0.6f, -0.8f),
         Vec2d(0.6f, 0.8f)},
        {"contacts of no normal: the zero bounce normal reverses the flight",
         {plainContact(Vec2d(0.f, 0.f), Vec2d(1.f, 0.1f)), plainContact(Vec2d(0.f, 0.f), Vec2d(1.f, 0.1f))},
         Vec2d(1.f, 0.f),
         Vec2d(-1.f, 0.f)},
    };
    for (const Row& r : rows) {
        B& b = bullet(Vec2d(1.f, 0.1f));
        // Places the previous position a tenth of a unit back along the flight, as if the bullet
        // had just arrived. For (0.6, -0.8) that is (0.94, 0.18).
        b.setPreviousPosForTest(Vec2d(1.f, 0.1f) - r.direction * 0.1f);
        b.setDirection(r.direction);
        // The contacts are put in by hand, so the bounce is tested alone, without a sweep that
        // would find its own.
        PhysContactsContainer& c = b.getContactsForTest();
        c.clear();
        for (const SCollidableContact& k : r.contacts)
            c.push_back(k);
        ASSERT_TRUE(b.bounceForTest()) << r.name;
        EXPECT_NEAR(b.getDirection().x, r.expected.x, 1e-4f) << r.name;
        EXPECT_NEAR(b.getDirection().y, r.expected.y, 1e-4f) << r.name;
        EXPECT_EQ(b.getBounceCount(), 1u) << r.name;
        TearDownRow();
    }
}

TEST_F(BasicBulletTest, TheSixtyFirstBounceKillsTheBullet) {
    B& b = bullet(Vec2d(1.f, 0.1f));
    for (u32 i = 0; i < 60; ++i) {
        b.getContactsForTest().clear();
        b.getContactsForTest().push_back(plainContact(Vec2d(0.f, 1.f), Vec2d(1.f, 0.f)));
        // The bounce before turned the flight upwards, so it is pointed down again for the next
        // contact to face it.
        b.setDirection(Vec2d(0.f, -1.f));
        ASSERT_TRUE(b.bounceForTest()) << i;
    }
    EXPECT_FALSE(b.isDead());
    b.getContactsForTest().push_back(plainContact(Vec2d(0.f, 1.f), Vec2d(1.f, 0.f)));
    // Sixty bounces succeeded; this one is refused, and the refusal is also what kills the bullet.
    EXPECT_FALSE(b.bounceForTest());
    EXPECT_TRUE(b.isDead());
    EXPECT_EQ(b.getEndCause(), u32(B::End_Bounces));
}

TEST_F(BasicBulletTest, DestroyOnEnvironmentWinsOverBounceAndABounceOffACharacterTurnsBack) {
    // The flight would end at x = 2 after 20 frames at speed 6, so the line at x = 1 is met on the
    // way. Destroying on the environment is left at the template's default, which wins here
    // although m_bounce is set.
    line({Vec2d(1.f, -3.f), Vec2d(1.f, 3.f)});
    m_tpl.m_velocity = Vec2d(6.f, 0.f);
    m_tpl.m_bounce = 1;
    B& b = bullet(Vec2d(0.f, 0.f));
    fly(20);
    EXPECT_TRUE(b.isDead());
    EXPECT_EQ(b.getEndCause(), u32(B::End_Environment));
    EXPECT_LT(m_bulletActor->get2DPos().x, 1.f);
    TearDownRow();
    // A character that acknowledges without counting: the bullet bounces
    // back off it.
    m_tpl.m_velocity = Vec2d(3.f, 0.f);
    // With no hit limit, and a victim whose acknowledgement does not count, hits cannot end the
    // flight.
    m_tpl.m_maxHits = 0;
    B& c = bullet(Vec2d(-2.f, 0.f));
    Victim& v = victim(Vec2d(0.f, 0.f), 0);
    // The radii 0.25 and 0.5 touch at x = -0.75, that is 1.25 units or about 25 frames from the
    // start, which leaves some 15 frames for flying back. The line of the first half, still in the
    // world at x = 1, is never reached.
    fly(40);
    EXPECT_GE(v.punches, 1);
    EXPECT_GE(c.getBounceCount(), 1u);
    EXPECT_LT(c.getDirection().x, 0.f);
    EXPECT_FALSE(c.isDead());
}

} // namespace
} // namespace basicbullettest
