#pragma once
// The shooter's vacuum world for tests: the creature world of
// CreatureFixture (physics world, actors manager, factions, a game manager
// whose player actor is the hero), a stims manager, a vacuum owner with an
// animated component that shows the vacuum's outline polyline, vacuumable
// actors (a shooter actor-parameter component over a template the fixture
// keeps) and a log of the vacuum exchange's events per actor.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/EventShow.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/shooter/Bor_ShooterActorParameterComponent.h"
#include "game/shooter/Bor_ShooterVacuumSkill.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/StimsManager.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace shootertest {

using namespace ZOK;

// The vacuum exchange as one actor sees it.
class VacuumLog : public IEventListener {
public:
    VacuumLog() = default;
    VacuumLog(const VacuumLog&) = delete;
    VacuumLog& operator=(const VacuumLog&) = delete;
    ~VacuumLog() {
        if (Actor* a = m_actor.getActor())
            for (u32 crc : crcs())
                a->unregisterEvent(crc, this);
    }
    static std::vector<u32> crcs() {
        return {Bor_EventShooterSwallow::GetClassCRCStatic(),
                Bor_EventShooterVacuumReleased::GetClassCRCStatic(),
                EventShow::GetClassCRCStatic(),
                Bor_EventShooterEjectActor::GetClassCRCStatic(),
                EventSetDirection::GetClassCRCStatic(),
                Bor_EventHasBeenVacuumed::GetClassCRCStatic()};
    }
    void listenTo(Actor* a) {
        m_actor = ActorRef(a);
        for (u32 crc : crcs())
            a->registerEvent(crc, this);
    }
    void onEvent(Event* e) override {
        if (DynamicCast<Bor_EventShooterSwallow>(e)) {
            ++swallowed;
            swallowSender = e->getSender();
        } else if (DynamicCast<Bor_EventShooterVacuumReleased>(e)) {
            ++released;
        } else if (EventShow* show = DynamicCast<EventShow>(e)) {
            ++shows;
            lastAlpha = show->getAlpha();
            lastShowTime = show->getTransitionTime();
        } else if (Bor_EventShooterEjectActor* eject = DynamicCast<Bor_EventShooterEjectActor>(e)) {
            ++ejected;
            eject4[0] = eject->m_value0;
            eject4[1] = eject->m_value1;
            eject4[2] = eject->m_value2;
            eject4[3] = eject->m_value3;
        } else if (EventSetDirection* dir = DynamicCast<EventSetDirection>(e)) {
            ++directions;
            lastDirection = dir->getDirection();
        } else if (DynamicCast<Bor_EventHasBeenVacuumed>(e)) {
            ++hasBeenVacuumed;
        }
    }
    ActorRef m_actor;
    int swallowed = 0, released = 0, shows = 0, ejected = 0, directions = 0, hasBeenVacuumed = 0;
    ObjectRef swallowSender;
    f32 lastAlpha = -1.f, lastShowTime = -1.f;
    f32 eject4[4] = {0.f, 0.f, 0.f, 0.f};
    Vec2d lastDirection;
};

class VacuumFixture : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_stims.reset(new StimsManager());
        m_skeleton.addBone(StringID("root"));
    }
    void TearDown() override {
        clearVacuum();
        m_stims.reset();
        CreatureFixture::TearDown();
    }
    // The owner, its skill and the vacuumable actors go (a table's next row).
    void clearVacuum() {
        m_skill.reset();
        m_logs.clear();
        for (Actor* a : m_vacuumables)
            delete a;
        m_vacuumables.clear();
        m_paramTpls.clear();
        delete m_owner;
        m_owner = nullptr;
    }

    // The owner at pos facing angle, with an animated component; the skill
    // initialised on it with the fixture's template.
    VacuumSkill& owner(Vec2d pos = Vec2d(0.f, 0.f), f32 angle = 0.f) {
        m_owner = new Actor();
        m_owner->setPos(Vec3d(pos.x, pos.y, 0.f));
        m_owner->setAngle(angle);
        m_owner->setFlag(Pickable::Flag_PhysicalReady, true);
        m_ownerAnim = new AnimatedComponent();
        m_owner->addComponent(m_ownerAnim);
        m_ownerAnim->setSkeleton(&m_skeleton);
        m_ownerAnim->setLoaded(1);
        m_tpl.m_forceModifier.m_shapeType = PhysForceModifier::ShapeType_Polyline;
        m_tpl.m_forceModifier.m_polylineData.m_polylineName = StringID("vacuum");
        m_skill.reset(new VacuumSkill());
        m_skill->initialize(m_owner, m_ownerAnim, &m_tpl);
        return *m_skill;
    }
    // The outline polyline of this frame, in world points.
    void showOutline(const std::vector<Vec2d>& points) {
        m_ownerAnim->beginPolylineFrame();
        m_ownerAnim->addCurrentPolyline(StringID("vacuum"), points.data(), u32(points.size()));
    }
    // A vacuumable actor at pos with that stack data; its log is
    // log(index) in creation order.
    Actor* vacuumable(Vec2d pos, const Bor_ShooterActorParameter_StackData& data = {}, bool spawned = false) {
        m_paramTpls.emplace_back(new Bor_ShooterActorParameterComponent_Template());
        m_paramTpls.back()->m_stackData = data;
        Actor* a = new Actor();
        a->setPos(Vec3d(pos.x, pos.y, 0.f));
        a->setActorFlag(Actor::ActorFlag_Spawned, spawned);
        a->onBecomeActive();
        zoktest::addLoadedComponent<Bor_ShooterActorParameterComponent>(*a, *m_paramTpls.back());
        m_vacuumables.push_back(a);
        m_logs.emplace_back(new VacuumLog());
        m_logs.back()->listenTo(a);
        return a;
    }
    VacuumLog& log(size_t i) { return *m_logs[i]; }
    static Bor_ShooterActorParameter_StackData sized(u32 size, const char* id = nullptr) {
        Bor_ShooterActorParameter_StackData d;
        d.m_stackSize = size;
        if (id)
            d.m_id = StringID(id);
        return d;
    }
    // The actor asks the owner to be taken, as its gauge does.
    bool ask(Actor* a) {
        Bor_EventShooterVacuumed e;
        e.setSender(a->getRef());
        m_skill->processVacuumed(&e);
        return e.m_value != 0;
    }
    // Pulls until the aspiration list is empty.
    void pullAll(Vec3d mouth = Vec3d(0.f, 0.f, 0.f)) {
        for (int i = 0; i < 100 && m_skill->getAspirationList().size(); ++i)
            m_skill->aspirationUpdate(m_tpl.m_aspirationTime, mouth);
    }
    // Asks, pulls and swallows one actor.
    void swallow(Actor* a) {
        ASSERT_TRUE(ask(a));
        pullAll();
    }

    std::unique_ptr<StimsManager> m_stims;
    AnimSkeleton m_skeleton;
    VacuumSkill_Template m_tpl;
    std::unique_ptr<VacuumSkill> m_skill;
    Actor* m_owner = nullptr;
    AnimatedComponent* m_ownerAnim = nullptr;
    std::vector<std::unique_ptr<Bor_ShooterActorParameterComponent_Template>> m_paramTpls;
    std::vector<Actor*> m_vacuumables;
    std::vector<std::unique_ptr<VacuumLog>> m_logs;
};

} // namespace shootertest
