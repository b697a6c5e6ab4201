#pragma once
// A level for the combat nodes' tests: the friends' fixture (scenes,
// physics world, phantoms), the AI registry, a faction table, the stims
// manager and game materials read from a disc in memory. Factions: 0 the
// hero, 1 the friend, 2 the robot, 3 the creatures; the robot targets and
// hurts the creatures (and they it), nobody else is an enemy.
//
// A fighter is an actor with the character mover (radius 0.5), a look whose
// animations end when the test says so, a phantom circle of radius 0.8 and
// a behaviour tree of the root the test gives, its hitFaction fact 2.
// Things are actors with a phantom circle (collision group 4) filed in the
// AI registry with a faction; they count the punches they get and answer
// EventQueryBlocksHits and EventQueryIsDead as their Answers say.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/file/FileServer.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/physics/PolyLine.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/friends/Bor_FriendFacts.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/ai/Blackboard.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "tests/engine/templates/TemplateTestSupport.h"
#include "tests/game/friends/FriendsTestSupport.h"
#include "tools/writers/GameDataWriter.h"

namespace combattest {

using namespace ZOK;
using linktest::RecordingActor;

constexpr f32 Dt = 1.f / 60.f;
constexpr u32 HeroFaction = 0;
constexpr u32 FriendFaction = 1;
constexpr u32 RobotFaction = 2;
constexpr u32 CreatureFaction = 3;

// A look whose animations end when the test says so.
class ScriptedLook : public AnimatedComponent {
public:
    void setAnim(const StringID& name, u32 blendFrames) override {
        AnimatedComponent::setAnim(name, blendFrames);
        last = name;
        finished = false;
        ++anims;
    }
    bool isAnimToPlayFinished() const override { return finished; }
    void resetCurTime() override {
        AnimatedComponent::resetCurTime();
        ++timeResets;
    }
    StringID last;
    bool finished = false;
    int anims = 0;
    int timeResets = 0;
};

// What a thing answers, and what reached it.
struct Answers {
    int blocks = 0;
    int dead = 0;
    int punches = 0;
    Vec2d lastDirection;
    u32 lastLevel = 0;
    i32 lastType = -1;
    u32 lastContacts = 0;
    int blockQueries = 0;
    int deadQueries = 0;
    // Answers to the shape and physics queries (none by default).
    PhysShape* shape = nullptr;
    ObjectRef stuckPolyline;
    u32 stuckEdge = 0xFFFFFFFFu;
};

class CombatFixture : public friendstest::FriendsFixture {
public: // table rows reach the fixture
    void SetUp() override {
        FriendsFixture::SetUp();
        // A physics world made once the id server exists, so that its bodies
        // and phantoms resolve from the contacts' references.
        m_world.reset(new PhysWorld());
        m_phantomTpl.m_collisionFilter = 4;
        m_fighterPhantomTpl.setShape(new PhysShapeCircle(0.8f));
        m_fighterPhantomTpl.m_collisionFilter = 4;
        m_moverTpl.m_radius = 0.5f;
        setFactions(false);
        if (!StimsManager::instance()) {
            StimsManager::createSingleton();
            m_ownStims = true;
        }
        FileOpenServices::install(&m_disc);
        m_fileServer = new FileServer();
        m_fileServer->rebuildCookDepot(String("WII"));
        m_db = TemplateDatabase::create();
        m_db->setCookedData(1);
    }
    void TearDown() override {
        m_tree.reset();
        m_trees.clear();
        for (PolyLine* p : m_lines)
            delete p;
        m_lines.clear();
        m_answers.clear();
        FriendsFixture::TearDown();
        World::getMaterialClients().freeUsedTemplates();
        TemplateDatabase::destroy();
        delete m_fileServer;
        FileOpenServices::install(nullptr);
        if (m_ownStims)
            StimsManager::destroySingleton();
        m_world.reset();
    }
    // The table; with selfTarget the robot may take the robot as a target.
    void setFactions(bool selfTarget) {
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(4);
        for (u32 a = 0; a < 4; ++a)
            for (u32 b = 0; b < 4; ++b)
                rows[a].m_relations.push_back(0);
        const u32 all = Interaction_Target | Interaction_Enemy | Interaction_Damage;
        rows[RobotFaction].m_relations[CreatureFaction] = all;
        rows[CreatureFaction].m_relations[RobotFaction] = all;
        rows[FriendFaction].m_relations[CreatureFaction] = all;
        if (selfTarget)
            rows[RobotFaction].m_relations[RobotFaction] = Interaction_Target;
        m_factions.setRelations(rows);
    }
    // A game material of those fields, by its path's id.
    StringID material(const char* path, Bor_GameMaterial_Template& fields) {
        const std::string cooked = tpltest::textOf(m_fileServer->getCookedName(Path(path).getString(), 1));
        m_disc.put(cooked, tools::writeGameMaterialFile(fields));
        EXPECT_NE(m_db->getTemplate<Bor_GameMaterial_Template>(this, Path(path)), nullptr) << path;
        return Path(path).getStringID();
    }
    // A polyline in the physics world, owned by owner when given.
    PolyLine* line(std::initializer_list<Vec2d> points, Actor* owner = nullptr, StringID mat = StringID()) {
        PolyLine* p = new PolyLine();
        for (const Vec2d& v : points)
            p->addPoint(v);
        if (mat.isValid())
            p->getPointList().setGameMaterial(mat);
        p->forceRecomputeData();
        if (owner)
            p->setOwnerActor(owner);
        p->onAddedToScene(m_root);
        p->registerPhysic();
        m_lines.push_back(p);
        return p;
    }
    // A vertical edge at x, from y -1 up to 1 (its left normal faces -x:
    // toward a fighter on its left), or down when away.
    PolyLine* wall(f32 x, Actor* owner = nullptr, StringID mat = StringID(), bool away = false) {
        return away ? line({Vec2d(x, 1.f), Vec2d(x, -1.f)}, owner, mat)
                    : line({Vec2d(x, -1.f), Vec2d(x, 1.f)}, owner, mat);
    }
    void moveLine(PolyLine* p, f32 dx) {
        p->unregisterPhysic();
        p->offsetData(Vec2d(dx, 0.f));
        p->forceRecomputeData();
        p->registerPhysic();
    }
    // An actor counting what reaches it, answering as its Answers say;
    // filed in the AI registry with that faction; with a phantom circle of
    // radius 0.3 unless bodiless.
    RecordingActor* thing(const char* name, f32 x, f32 y, u32 faction, bool bodiless = false) {
        RecordingActor* a = actor(*m_root, name);
        a->setPos(Vec3d(x, y, 0.f));
        m_answers.push_back(std::make_unique<Answers>());
        a->user = m_answers.back().get();
        a->hook = [](RecordingActor* self, Event* event) {
            Answers& s = *static_cast<Answers*>(self->user);
            if (PunchStim* p = DynamicCast<PunchStim>(event)) {
                ++s.punches;
                s.lastDirection = p->getDirection();
                s.lastLevel = p->getLevel();
                s.lastType = p->m_receiveHitType;
                s.lastContacts = p->getContactCount();
            } else if (EventQueryBlocksHits* q = DynamicCast<EventQueryBlocksHits>(event)) {
                ++s.blockQueries;
                q->setBlocks(s.blocks);
            } else if (EventQueryIsDead* d = DynamicCast<EventQueryIsDead>(event)) {
                ++s.deadQueries;
                d->setIsDead(s.dead);
            } else if (EventQueryPhysShape* q = DynamicCast<EventQueryPhysShape>(event)) {
                if (s.shape) {
                    q->setShape(s.shape);
                    q->setPosition(self->get2DPos());
                    q->setAngle(0.f);
                }
            } else if (EventQueryPhysicsData* q = DynamicCast<EventQueryPhysicsData>(event)) {
                q->setStuckPolyline(s.stuckPolyline);
                q->setStuckEdgeIndex(s.stuckEdge);
            }
        };
        if (!bodiless) {
            PhantomComponent* p = zoktest::addLoadedComponent<PhantomComponent>(*a, m_phantomTpl);
            a->onBecomeActive();
            p->Update(0.f);
            m_phantoms.push_back(p);
        }
        if (AIData* data = m_ai.addActor(ActorRef(a->getRef()), DepthRange(0.f)))
            data->m_faction = faction;
        return a;
    }
    static Answers& answers(RecordingActor* a) { return *static_cast<Answers*>(a->user); }
    // Moved there, its phantom settled (a phantom sweeps from where it was
    // until the world's next step).
    void place(RecordingActor* a, f32 x, f32 y) {
        a->setPos(Vec3d(x, y, 0.f));
        frame();
        m_world->update(Dt);
        frame();
    }
    // A fighter at (x, y) looking right, its tree of that root (owned by the
    // tree template).
    RecordingActor* fighter(f32 x, f32 y, BTNode_Template* root, bool withPhantom = false) {
        m_fighter = actor(*m_root, "fighter");
        m_fighter->setPos(Vec3d(x, y, 0.f));
        m_mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*m_fighter, m_moverTpl);
        m_look = new ScriptedLook();
        m_look->setTemplate(&m_animTpl);
        m_fighter->addComponent(m_look);
        m_look->onActorLoaded(Pickable::HotReloadType(0));
        if (withPhantom) {
            m_fighterPhantom = zoktest::addLoadedComponent<PhantomComponent>(*m_fighter, m_fighterPhantomTpl);
            m_fighter->onBecomeActive();
            m_fighterPhantom->Update(0.f);
            m_phantoms.push_back(m_fighterPhantom);
        }
        if (AIData* data = m_ai.addActor(ActorRef(m_fighter->getRef()), DepthRange(0.f)))
            data->m_faction = RobotFaction;
        BTNodeTemplate_Ref ref;
        ref.m_node = root;
        m_treeTpl.m_root = std::move(ref);
        m_tree.reset(new BehaviorTree());
        m_tree->init(&m_treeTpl, m_fighter);
        facts().setInternalFact<u32>(StringID(friendfacts::HitFaction), RobotFaction);
        return m_fighter;
    }
    Blackboard& facts() { return m_tree->getBlackboard(); }
    template <class N>
    N* root() {
        return static_cast<N*>(m_tree->getRoot());
    }

    std::unique_ptr<PhysWorld> m_world;
    FactionManager m_factions;
    AIManager m_ai;
    bool m_ownStims = false;
    tpltest::FakeDisc m_disc;
    FileServer* m_fileServer = nullptr;
    TemplateDatabase* m_db = nullptr;
    PhantomComponent_Template m_fighterPhantomTpl;
    StickToPolylinePhysComponent_Template m_moverTpl;
    AnimatedComponent_Template m_animTpl;
    BehaviorTree_Template m_treeTpl;
    std::unique_ptr<BehaviorTree> m_tree;
    std::vector<std::unique_ptr<BehaviorTree>> m_trees;
    std::vector<PolyLine*> m_lines;
    std::vector<std::unique_ptr<Answers>> m_answers;
    RecordingActor* m_fighter = nullptr;
    StickToPolylinePhysComponent* m_mover = nullptr;
    ScriptedLook* m_look = nullptr;
    PhantomComponent* m_fighterPhantom = nullptr;
};

} // namespace combattest
