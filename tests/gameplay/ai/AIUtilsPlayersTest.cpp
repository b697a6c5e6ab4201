// The AI utilities about who is near: factions from a hand-written table,
// live and active players at set depths, the closest candidate in a range,
// a box or a polygon, the lead player, the pursuer and target validity.
#include <gtest/gtest.h>

#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/CameraModifierComponent.h"
#include "engine/events/EventManager.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "engine/world/DepthRange.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "tests/gameplay/gameflow/MortalPlayersTestSupport.h"

namespace aiutilsplayerstest {

using namespace ZOK;

using mortalplayerstest::TestGame;
using mortalplayerstest::TestPlayer;

// An actor placed anywhere (one without a template keeps its depth
// otherwise) that answers the dead query.
class Body : public Actor {
public:
    void placeAt(const Vec3d& p) { m_pos = p; }
    // Answers the dead query from m_dead before the base class sees the event, and counts each
    // event that arrives, dead queries included. Tests that read the count therefore set it to
    // zero first.
    void onEvent(Event* e) override {
        if (auto* q = DynamicCast<EventQueryIsDead>(e))
            q->setIsDead(m_dead);
        ++m_events;
        Actor::onEvent(e);
    }
    // What the actor itself answers when asked. It is separate from TestPlayer's own m_dead, and
    // the utilities differ in which of the two they read.
    i32 m_dead = 0;
    int m_events = 0;
};

// Factions: 0 heroes, 1 monsters, 2 a target of the heroes that does not
// target them back, 3 an enemy of the heroes that is no target.
const u32 Table[4][4] = {{0, 7, 1, 2}, {7, 0, 4, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};

// Each test gets its own id servers, event manager, game, AI manager and faction table. The
// utilities are not handed any of these, so they have to exist before the first query.
class AIUtilsPlayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_events = new EventManager();
        m_game = new TestGame();
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows;
        // The row index is the faction that asks and the column the faction asked about. The table
        // need not be symmetric: row 0, column 2 holds 1 while row 2, column 0 holds 0.
        for (const auto& row : Table) {
            FactionRelationContainer r;
            for (u32 v : row)
                r.m_relations.push_back(v);
            rows.push_back(r);
        }
        m_factions.setRelations(rows);
    }
    // The bodies lose their components while the game and the event manager still exist. Then the
    // game goes, then the bodies its players refer to, and the event manager last. The member
    // objects follow after this, in the fixture's destructor.
    void TearDown() override {
        for (Actor* a : m_bodies)
            a->ClearComponents(1, 0);
        delete m_game;
        for (Actor* a : m_bodies)
            delete a;
        delete m_events;
    }
    // Makes a body that TearDown deletes. With a faction it is also filed with the AI manager on
    // the layer of its z; without one it has no record, so the faction queries do not find it as a
    // candidate. A test that deletes a body itself must take it out of m_bodies first.
    Body* body(const Vec3d& at, u32 faction = AIData::NoFaction) {
        Body* b = new Body();
        b->placeAt(at);
        m_bodies.push_back(b);
        if (faction != AIData::NoFaction)
            m_ai.addActor(ActorRef(b), DepthRange(at.z))->m_faction = faction;
        return b;
    }
    // The cast is unchecked: it relies on the test game holding TestPlayer objects.
    TestPlayer& player(u32 i) { return *static_cast<TestPlayer*>(m_game->getPlayer(i)); }
    // Player i on a body at `at`, active.
    Body* playerAt(u32 i, const Vec3d& at, bool active = true) {
        // No faction is passed, so the body has no AI record and is reached through its player. It
        // is registered for the player's present game mode and also made the current actor, since
        // a player can have other actors registered for other modes.
        Body* b = body(at);
        player(i).registerActor(b->getRef(), player(i).getCurrentGameMode(), 1, 1);
        player(i).setCurrentActor(b->getRef());
        player(i).setActive(active ? 1 : 0);
        return b;
    }
    static std::vector<Actor*> list(const AIUtils::ActorList& l) { return std::vector<Actor*>(l.begin(), l.end()); }

    // Declared first, so the id servers are constructed before the other members and destroyed
    // after them. They also exist before SetUp creates the first object that needs a reference.
    IdServer m_ids;
    ObjectIdServer m_objectIds;
    EventManager* m_events = nullptr;
    TestGame* m_game = nullptr;
    AIManager m_ai;
    FactionManager m_factions;
    // Owns the bodies in order of creation. Taking off the last entry therefore removes the body
    // made most recently.
    std::vector<Actor*> m_bodies;
};

TEST_F(AIUtilsPlayersTest, FactionBitsAndHits) {
    // The cases show how an entry splits up: 1 is the target bit, 2 the enemy bit and 4 the damage
    // bit. Entry 7 sets all three, and entry 4 at row 1, column 2 means damage without enmity.
    // Faction 4 and 0xFFFFFFFF lie past the table and have no bits.
    struct Case {
        u32 a, b;
        i32 target, enemy, damage;
    } cases[] = {
        {0, 1, 1, 1, 1}, {1, 0, 1, 1, 1}, {0, 2, 1, 0, 0}, {2, 0, 0, 0, 0},
        {0, 3, 0, 1, 0}, {1, 2, 0, 0, 1}, {0, 4, 0, 0, 0}, {0xFFFFFFFFu, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that isEnemy writes the damage flag even when its own answer is
        // 0, as for factions 1 and 2, where the damage is 1.
        int damage = -1;
        EXPECT_EQ(AIUtils::isTarget(c.a, c.b), c.target) << c.a << " " << c.b;
        EXPECT_EQ(AIUtils::isEnemy(c.a, c.b, &damage), c.enemy) << c.a << " " << c.b;
        EXPECT_EQ(damage, c.damage) << c.a << " " << c.b;
    }
    // The damage output is optional.
    EXPECT_EQ(AIUtils::isEnemy(0, 1, nullptr), 1);

    // The stim has no faction of its own yet, so the sender's filed faction 1 is used. Row 0 of
    // the receiver, column 1, holds 7: an enemy that also does damage.
    Body* monster = body(Vec3d(0, 0, 0), 1);
    HitStim hit;
    hit.setSender(monster->getRef());
    int damage = -1;
    EXPECT_EQ(AIUtils::getStimFaction(&hit), 1u) << "the sender's";
    EXPECT_EQ(AIUtils::isEnemyHit(&hit, 0, &damage), 1);
    EXPECT_EQ(damage, 1);
    EXPECT_EQ(AIUtils::isDamageHit(&hit, 0), 1);
    hit.setFaction(3); // its own faction wins
    EXPECT_EQ(AIUtils::getStimFaction(&hit), 3u);
    EXPECT_EQ(AIUtils::isEnemyHit(&hit, 0, &damage), 1) << "row 0, column 3";
    EXPECT_EQ(damage, 0);
    // Row 1, column 3 holds 0, so the same stim does no damage to a monster.
    EXPECT_EQ(AIUtils::isDamageHit(&hit, 1), 0);

    // This body is not put in m_bodies, so deleting it here leaves nothing for TearDown. The stim
    // still carries its own faction 3, yet the answer becomes 0xFFFFFFFF: a sender that no longer
    // resolves overrides it. The hit tests then stop before the table lookup, which is why damage
    // keeps its -1.
    Body* gone = new Body();
    hit.setSender(gone->getRef());
    delete gone;
    damage = -1;
    EXPECT_EQ(AIUtils::getStimFaction(&hit), 0xFFFFFFFFu) << "the sender was destroyed";
    EXPECT_EQ(AIUtils::isEnemyHit(&hit, 0, &damage), 0);
    EXPECT_EQ(damage, -1) << "untouched";
    EXPECT_EQ(AIUtils::isDamageHit(&hit, 0), 0);
    // An actor without a record counts as faction 0, the same number as the heroes.
    EXPECT_EQ(AIUtils::getFaction(body(Vec3d(0, 0, 0))), 0u) << "not filed";
}

TEST_F(AIUtilsPlayersTest, EnemiesAreTheTargetBitNotTheEnemyBit) {
    Body* hero = body(Vec3d(0, 0, 0), 0);
    Body* monster = body(Vec3d(5, 0, 0), 1);
    Body* prey = body(Vec3d(3, 0, 0), 2);
    body(Vec3d(1, 0, 0), 3);   // enemy bit only: never a candidate
    body(Vec3d(2, 0, 3.f), 1); // another layer
    AIUtils::ActorList enemies;
    AIUtils::getEnemies(0, DepthRange(0.f), enemies);
    ASSERT_EQ(enemies.size(), 2u);
    // The order of the candidates is not part of the contract, so both orders pass.
    EXPECT_TRUE((list(enemies) == std::vector<Actor*>{monster, prey}) ||
                (list(enemies) == std::vector<Actor*>{prey, monster}));
    u32 count = 0;
    // Both monster at 5 and prey at 3 are in front and in range, so the count is 2 although just
    // the nearer is returned. The count is the number of candidates that qualify, not the rank of
    // the winner.
    EXPECT_EQ(AIUtils::getClosestEnemy(hero, 0, 10.f, 0, &count, 0), prey);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(AIUtils::hasEnemyInRange(hero, 1, 10.f, 0, 0), 0) << "none behind";
    // The box is relative to the hero, who stands at the origin. Its x range 4..6 takes in the
    // monster at 5 and leaves out the prey at 3, though the prey is closer.
    EXPECT_EQ(AIUtils::getClosestEnemy(hero, 0, AABB(Vec2d(4, -1), Vec2d(6, 1)), &count), monster);
    EXPECT_EQ(count, 1u);
    AIUtils::ActorList byEnemyBit;
    // Asking for the enemy bit changes the set: the monster's 7 and faction 3's 2 contain it,
    // while the prey's 1 does not. The second monster on layer 3 stays out in both queries.
    AIUtils::getActorsByInteraction(0, Interaction_Enemy, DepthRange(0.f), byEnemyBit);
    EXPECT_EQ(byEnemyBit.size(), 2u) << "the monster and the faction-3 actor";
}

TEST_F(AIUtilsPlayersTest, FactionsPastTheTableAndDestroyedActorsAreNoCandidates) {
    Body* hero = body(Vec3d(0, 0, 0), 0);
    Body* monster = body(Vec3d(5, 0, 0), 1);
    body(Vec3d(1, 0, 0), 9); // no row or column of the table
    Body* gone = body(Vec3d(2, 0, 0), 1);
    // This must come right after creating `gone`, while it is still the last entry; otherwise
    // TearDown would delete it a second time.
    m_bodies.pop_back();
    delete gone; // its record stays filed
    u32 count = 0;
    EXPECT_EQ(AIUtils::getClosestEnemy(hero, 0, 10.f, 0, &count, 0), monster);
    EXPECT_EQ(count, 1u);
    AIUtils::ActorList enemies;
    AIUtils::getEnemies(0, DepthRange(0.f), enemies);
    EXPECT_EQ(list(enemies), std::vector<Actor*>{monster});
    // A hunter of a faction past the table has no interaction at all; one
    // that is not filed hunts as faction 0.
    Body* stranger = body(Vec3d(0, 0, 0), 9);
    // Both sides are searched here, so the empty result comes from the missing table row and not
    // from the facing. The count is written as 0 along with the null result.
    EXPECT_EQ(AIUtils::getClosestEnemy(stranger, 0, 10.f, 1, &count, 0), nullptr);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(AIUtils::getClosestEnemy(body(Vec3d(0, 0, 0)), 0, 10.f, 1, &count, 0), monster);
    EXPECT_EQ(count, 1u);
}

// The searcher is itself in the list and is never returned or counted. Among equal distances the
// earlier entry wins, so the order in which the candidates are pushed decides a against e and b
// against c.
TEST_F(AIUtilsPlayersTest, ClosestInRangeBoxAndPolygon) {
    Body* self = body(Vec3d(0, 0, 0));
    Body* a = body(Vec3d(2, 0, 0));
    Body* b = body(Vec3d(-1, 0, 0));
    Body* c = body(Vec3d(0, 1, 0)); // exactly beside
    Body* d = body(Vec3d(3, 0, 0));
    Body* e = body(Vec3d(2, 0, 0)); // as far as a, later in the list
    Body* f = body(Vec3d(5, 0, 0));
    f->setFlipped(1);
    AIUtils::ActorList candidates;
    for (Actor* x : {static_cast<Actor*>(self), static_cast<Actor*>(a), static_cast<Actor*>(b), static_cast<Actor*>(c),
                     static_cast<Actor*>(d), static_cast<Actor*>(e), static_cast<Actor*>(f)})
        candidates.push_back(x);
    // In front means strictly ahead in x, so c at x = 0 is missed looking right and looking left;
    // a, d, e and f make the 4 of the first case. With range 2 on both sides, b and c at distance
    // 1 count, while a and e at exactly 2 do not.
    struct Case {
        int flipped;
        f32 range;
        int bothSides, skipSameFlip;
        Actor* want;
        u32 wantCount;
        const char* what;
    } cases[] = {
        {0, 10.f, 0, 0, a, 4, "in front only; the first of equals"},
        {0, 10.f, 1, 0, b, 6, "both sides"},
        {0, 0.f, 1, 0, nullptr, 0, "range 0"},
        {0, 2.f, 1, 0, b, 2, "strictly within range"},
        {1, 10.f, 0, 0, b, 1, "looking left"},
        {0, 10.f, 0, 1, f, 1, "skipping those flipped alike"},
    };
    for (const Case& k : cases) {
        // 99 is no expected count, so the range 0 case proves that the count is reset even when
        // nobody qualifies.
        u32 count = 99;
        EXPECT_EQ(AIUtils::getClosestActor(candidates, self, k.flipped, k.range, k.bothSides, &count, k.skipSameFlip),
                  k.want)
            << k.what;
        EXPECT_EQ(count, k.wantCount) << k.what;
        EXPECT_EQ(AIUtils::hasActorInRange(candidates, self, k.flipped, k.range, k.bothSides, k.skipSameFlip),
                  k.want ? 1 : 0)
            << k.what;
    }
    u32 count = 0;
    // Unlike the range test, the box includes its borders: c on a corner and d on the right side
    // count along with a and e. Mirrored, the box spans x from -3 to 0 and holds b and c, both at
    // distance 1, so b wins as the earlier one.
    const AABB box(Vec2d(0, -1), Vec2d(3, 1));
    EXPECT_EQ(AIUtils::getClosestActor(candidates, self, 0, box, &count), c) << "bounds included";
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(AIUtils::getClosestActor(candidates, self, 1, box, &count), b) << "mirrored";
    EXPECT_EQ(count, 2u);

    PhysShapePolygon square;
    const Vec2d corners[] = {Vec2d(1.5f, -0.5f), Vec2d(1.5f, 0.5f), Vec2d(2.5f, 0.5f), Vec2d(2.5f, -0.5f)};
    square.setPoints(corners, 4);
    // The polygon is in world coordinates and (10, 0) is merely the point distances are measured
    // from; shifted by 10 it would hold nobody. Both a and e stand at (2, 0) inside it, and a
    // comes first.
    EXPECT_EQ(AIUtils::getClosestActor(candidates, Vec2d(10, 0), &square, &count), a);
    EXPECT_EQ(count, 2u);
}

// A layer reaches from half a unit below its number up to, but not including, half a unit above:
// -0.5 belongs to layer 0 and 0.5 to layer 1. Live players must be active and not dead, while the
// plain player queries keep the dead ones. Results follow the player index.
TEST_F(AIUtilsPlayersTest, LiveAndActivePlayersByDepth) {
    Body* p0 = playerAt(0, Vec3d(0, 0, 0.f));
    Body* p1 = playerAt(1, Vec3d(1, 0, 0.5f));  // d + 0.5: not on 0
    Body* p2 = playerAt(2, Vec3d(2, 0, -0.5f)); // d - 0.5: on 0
    Body* p3 = playerAt(3, Vec3d(3, 0, 0.f));
    player(3).m_dead = 1;
    struct Case {
        // A lambda without captures converts to a plain function pointer, which lets one table
        // call different overloads.
        void (*query)(AIUtils::ActorList&);
        std::vector<Actor*> want;
        const char* what;
    } cases[] = {
        {[](AIUtils::ActorList& l) { AIUtils::getLivePlayers(DepthRange(0.f), l); }, {p0, p2}, "live on 0"},
        {[](AIUtils::ActorList& l) { AIUtils::getLivePlayers(l); }, {p0, p1, p2}, "live anywhere"},
        {[](AIUtils::ActorList& l) { AIUtils::getPlayers(DepthRange(0.f), l); }, {p0, p2, p3}, "active on 0"},
        {[](AIUtils::ActorList& l) { AIUtils::getPlayers(DepthRange(1.f), l); }, {p1}, "active on 1"},
    };
    for (const Case& c : cases) {
        AIUtils::ActorList out;
        out.push_back(nullptr); // appended after what is there
        c.query(out);
        // An assertion that ends the test, because the next line steps past the first element and
        // needs one to be there.
        ASSERT_EQ(out.size(), c.want.size() + 1) << c.what;
        EXPECT_EQ(std::vector<Actor*>(out.begin() + 1, out.end()), c.want) << c.what;
    }
    player(0).setActive(0);
    AIUtils::ActorList out;
    AIUtils::getLivePlayers(DepthRange(0.f), out);
    EXPECT_EQ(list(out), std::vector<Actor*>{p2}) << "an inactive player is not live";
    out.clear();
    AIUtils::getPlayers(out);
    EXPECT_EQ(list(out), (std::vector<Actor*>{p1, p2, p3}));

    // Events go to the live players' actors, whatever their layer.
    for (Body* b : {p0, p1, p2, p3})
        b->m_events = 0;
    // The body on layer 1 is reached as well, since no depth is passed. Player 3's body is skipped
    // through the player's flag; its own m_dead is still 0.
    EventQueryIsDead query;
    AIUtils::sendEventToLivePlayers(&query);
    EXPECT_EQ(p0->m_events, 0) << "inactive";
    EXPECT_EQ(p1->m_events, 1);
    EXPECT_EQ(p2->m_events, 1);
    EXPECT_EQ(p3->m_events, 0) << "dead";

    Body* swimmer = body(Vec3d(9, 9, 0));
    // The swimmer is registered for mode 5 but not made the current actor. The query returns it
    // instead of p2, and player 1, live but without an actor for that mode, adds nothing.
    player(2).registerActor(swimmer->getRef(), 5, 0, 1);
    out.clear();
    AIUtils::getLivePlayersForGameMode(out, 5);
    EXPECT_EQ(list(out), std::vector<Actor*>{swimmer});
}

// Two notions of dead are kept apart here. The live player queries read the player's flag, whereas
// getClosestPursuer asks the actor through an event. `fallen` starts with an actor that answers
// dead and a player that is live.
TEST_F(AIUtilsPlayersTest, ClosestLeadAndPursuingPlayers) {
    Body* monster = body(Vec3d(0, 0, 0), 1);
    EXPECT_EQ(AIUtils::getLeadLivePlayer(monster), nullptr) << "no players";
    Body* ahead = playerAt(0, Vec3d(5, 0, 0));
    EXPECT_EQ(AIUtils::getLeadLivePlayer(monster), ahead) << "the one live player";
    Body* behind = playerAt(1, Vec3d(-3, 0, 0));
    Body* fallen = playerAt(2, Vec3d(10, 0, 0));
    fallen->m_dead = 1;
    EXPECT_EQ(AIUtils::getClosestLivePlayer(monster), behind);
    EXPECT_EQ(AIUtils::getClosestLivePlayer(monster, AABB(Vec2d(1, -1), Vec2d(20, 1))), ahead);
    EXPECT_EQ(AIUtils::getLeadLivePlayer(monster), behind) << "no map direction: the nearest";
    PhysShapePolygon around;
    const Vec2d corners[] = {Vec2d(4, -1), Vec2d(4, 1), Vec2d(11, 1), Vec2d(11, -1)};
    around.setPoints(corners, 4);
    // Measured from (20, 0), fallen is 10 away and ahead 15, and both are inside the polygon. Once
    // the player's flag is set too, the answer moves on to ahead.
    EXPECT_EQ(AIUtils::getClosestLivePlayer(Vec2d(20, 0), DepthRange(0.f), &around), fallen)
        << "its actor answers dead, its player is live: the nearest inside";
    player(2).m_dead = 1;
    EXPECT_EQ(AIUtils::getClosestLivePlayer(Vec2d(20, 0), DepthRange(0.f), &around), ahead) << "a dead player is not";
    player(2).m_dead = 0;

    // Run without and with a camera manager: a manager that has no zones gives no map direction,
    // so both rounds must end alike.
    for (bool director : {false, true}) {
        std::unique_ptr<CameraControllerManager> camera(director ? new CameraControllerManager() : nullptr);
        f32 distance = 0.f;
        // The one answering dead is passed over; of the others the one
        // furthest ahead along the x axis wins.
        fallen->m_dead = 1;
        EXPECT_EQ(AIUtils::getClosestPursuer(monster, distance), ahead) << director;
        // The distance is signed: the monster's position minus the player's, along the direction.
        // A player 5 ahead gives -5, and the further ahead a player is, the lower the value.
        EXPECT_FLOAT_EQ(distance, -5.f) << director;
        fallen->m_dead = 0;
        EXPECT_EQ(AIUtils::getClosestPursuer(monster, distance), fallen) << "its player's dead flag is not read";
        EXPECT_FLOAT_EQ(distance, -10.f);
        fallen->m_dead = 1;
        EXPECT_EQ(AIUtils::getLeadLivePlayer(monster), behind) << director;
    }
}

// The lookup goes from the target to the hunter, opposite to the search for enemies. Row 0, column
// 2 makes the prey a candidate for the hero, but row 2, column 0 is 0, so it does not pass here.
TEST_F(AIUtilsPlayersTest, TargetsStillValidReadTheTargetsRow) {
    Body* hero = body(Vec3d(0, 0, 0), 0);
    Body* monster = body(Vec3d(1, 0, 0), 1);
    Body* prey = body(Vec3d(2, 0, 0), 2);
    Body* far = body(Vec3d(2, 0, 4.f), 1);
    // An inactive target is refused, so all three are activated first. What then rejects prey and
    // far is the table and the layer.
    for (Body* b : {monster, prey, far})
        b->onBecomeActive();
    EXPECT_EQ(AIUtils::isTargetStillValid(hero, monster), 1);
    EXPECT_EQ(AIUtils::isTargetStillValid(hero, prey), 0) << "row 2 does not target the heroes";
    EXPECT_EQ(AIUtils::isTargetStillValid(hero, far), 0) << "another layer";
    EXPECT_EQ(AIUtils::isTargetStillValid(hero, nullptr), 0);
    // Each state is undone before the next is tried, so one condition at a time is responsible for
    // the refusal.
    monster->disable();
    EXPECT_EQ(AIUtils::isTargetStillValid(hero, monster), 0) << "disabled";
    monster->enable();
    monster->onBecomeInactive();
    EXPECT_EQ(AIUtils::isTargetStillValid(hero, monster), 0) << "inactive";
    monster->onBecomeActive();
    // The monster was valid without this component, so health matters just for actors that have
    // one. With it, 3 passes and 0 does not.
    AIComponent* ai = new AIComponent();
    monster->addComponent(ai);
    ai->setHealth(3);
    EXPECT_EQ(AIUtils::isTargetStillValid(hero, monster), 1);
    ai->setHealth(0);
    EXPECT_EQ(AIUtils::isTargetStillValid(hero, monster), 0) << "no health left";
}

TEST_F(AIUtilsPlayersTest, AMapDirectionChoosesTheLeadAndThePursuer) {
    // The positions are chosen so that the rules disagree. `right` is nearer, 5 against about 6.7,
    // and further along x; `high` is further up, 6 against 0. A change of answer can therefore
    // come just from the direction.
    Body* monster = body(Vec3d(0, 0, 0), 1);
    Body* right = playerAt(0, Vec3d(5, 0, 0));
    Body* high = playerAt(1, Vec3d(-3, 6, 0));
    CameraControllerManager camera;
    f32 distance = 0.f;
    EXPECT_EQ(AIUtils::getLeadLivePlayer(monster), right) << "no zone: the nearest";
    EXPECT_EQ(AIUtils::getClosestPursuer(monster, distance), right) << "no zone: along x";
    EXPECT_FLOAT_EQ(distance, -5.f);

    // A camera zone over them whose map direction is up (its actor turned a
    // quarter).
    Scene scene;
    scene.setActive(1);
    // The zone is centred on the origin and scaled to 40 by 40, so it takes in the monster and
    // both players. The quarter turn carries its x axis to up.
    Actor* zoneActor = new Actor(); // the scene's
    zoneActor->set2DPos(Vec2d(0, 0));
    zoneActor->setScale(Vec2d(40, 40));
    zoneActor->setAngle(MTH_PIBY2);
    scene.registerPickable(zoneActor);
    scene.processRegisterPending();
    CameraModifierComponent_Template zoneTpl;
    CameraModifierComponent* zone = static_cast<CameraModifierComponent*>(zoneTpl.createComponent());
    zone->setTemplate(&zoneTpl);
    zoneActor->addComponent(zone);
    // The component joins an actor that is already registered, so its load step is called by hand.
    zone->onActorLoaded(Pickable::HotReloadType(0));
    Vec2d dir;
    // Checked before the AI queries, so that a zone that was not set up properly shows here and
    // not as a wrong choice of player.
    ASSERT_TRUE(camera.getMapDirection(dir, monster->getPos()));
    ASSERT_NEAR(dir.y, 1.f, 1e-5f);
    EXPECT_EQ(AIUtils::getLeadLivePlayer(monster), high) << "furthest up";
    EXPECT_EQ(AIUtils::getClosestPursuer(monster, distance), high) << "furthest ahead up";
    // Along up, the monster's 0 minus the player's 6 gives -6; the player's x of -3 plays no part.
    EXPECT_NEAR(distance, -6.f, 1e-4f);
}

} // namespace aiutilsplayerstest
