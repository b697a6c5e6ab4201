#pragma once
// Chests on the collectibles' road: trajectory nodes as placed actors (a
// link component and a node component named as a think node or not),
// tagged links the link manager indexes, hiding spots with their own player
// detector, and a chest actor: its link to the first node, its follower,
// an animated component with the eyes' and the speed's inputs, and its
// fixed AI component making the chest from a template the test fills.
#include <memory>
#include <string>
#include <vector>

#include "CollectiblesRoadTestSupport.h"
#include "engine/physics/PhysShapes.h"
#include "game/collectibles/Bor_AIChest2Behavior.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/links/LinkManager.h"
#include "gameplay/player/PlayerControllerComponent.h"
#include "gameplay/sequence/TrajectoryFollowerComponent.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"

namespace chesttest {

using namespace ZOK;
using collectibletest::CollectiblesRoadFixture;

inline std::string typeText(u32 type) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08X", type);
    return text;
}

class ChestFixture : public CollectiblesRoadFixture {
protected:
    void SetUp() override {
        CollectiblesRoadFixture::SetUp();
        ASSERT_NE(LinkManager::instance(), nullptr);
        m_detectorTpl.setShape(new PhysShapeBox(Vec2d(1.f, 1.f)));
        m_heroTpl.m_phantomShape = new PhysShapeCircle(0.5f);
        m_followerTpl.m_speed = 1.f;
        m_followerTpl.m_smoothing = 1.f;
    }

    // A named actor at pos in the level's scene.
    Actor* named(const char* name, const Vec3d& pos) {
        Actor* a = new Actor();
        a->setUserFriendly(String8(name));
        a->setPos(pos);
        a->setWorldInitialPos(pos);
        scene()->registerPickable(a);
        scene()->flushPending(0);
        return a;
    }
    // A node at pos; think names one of the chest's think node kinds (0:
    // an ordinary node). A detector hiding spot gets its own detector.
    TrajectoryNodeComponent* node(const char* name, const Vec3d& pos, u32 think = 0, bool detector = false) {
        Actor* a = named(name, pos);
        auto* link = new LinkComponent();
        a->addComponent(link);
        auto tpl = std::make_unique<TrajectoryNodeComponent_Template>();
        tpl->m_name = think ? StringID(think) : StringID();
        auto* n = new TrajectoryNodeComponent();
        n->setTemplate(tpl.get());
        a->addComponent(n);
        link->onActorLoaded(Pickable::HotReload_None);
        n->onActorLoaded(Pickable::HotReload_None);
        if (detector)
            zoktest::addLoadedComponent<PlayerDetectorComponent>(*a, m_detectorTpl);
        m_nodeTemplates.push_back(std::move(tpl));
        return n;
    }
    // A link from one node to the other of that kind, indexed by the link
    // manager.
    ChildEntry& link(TrajectoryNodeComponent* from, TrajectoryNodeComponent* to, u32 type = trajectory::LinkDefault) {
        ChildEntryList& children = from->getLinkComponent()->getChildren();
        children.push_back(ChildEntry(ObjectPath(to->getActor()->getUserFriendly().cStr())));
        LinkManager::instance()->addLink(from->getActor()->getRef(), to->getActor()->getRef());
        ChildEntry& entry = children.back();
        entry.addTag(StringID(trajectory::TagType), String8(typeText(type).c_str()));
        return entry;
    }
    static ChildEntry& tag(ChildEntry& entry, u32 name, const char* value) {
        entry.addTag(StringID(name), String8(value));
        return entry;
    }
    // A hero at pos that player detectors see (a phantom circle of 0.5),
    // the game manager's player.
    Actor* hero(const Vec3d& pos) {
        Actor* a = named("hero", pos);
        zoktest::addLoadedComponent<PlayerControllerComponent>(*a, m_heroTpl);
        addPlayer(a);
        return a;
    }
    // A chest template with an idle action for every state (the break's
    // lasting breakTime seconds).
    static Bor_AIChest2Behavior_Template* chestTemplate(f32 breakTime = 0.5f) {
        auto* t = Bor_AIChest2Behavior_Template::CreateNewObjectStatic();
        t->setName(StringID("chest"));
        for (u32 i = 0; i < Bor_AIChest2Behavior_Template::StateCount; ++i) {
            auto* idle = AIIdleAction_Template::CreateNewObjectStatic();
            const f32 d = i + 1 == Bor_AIChest2Behavior::State_Break ? breakTime : 1000.f;
            idle->m_minDuration = d;
            idle->m_maxDuration = d;
            t->m_actions[i] = idle;
        }
        return t;
    }
    // The chest at pos, linked to its first node.
    Actor* chest(Bor_AIChest2Behavior_Template* tpl, const Vec3d& pos, TrajectoryNodeComponent* first) {
        return mindActor(tpl, pos, [this, first](Actor& a) {
            a.setUserFriendly(String8("chest"));
            auto* link = new LinkComponent();
            a.addComponent(link);
            if (first)
                link->getChildren().push_back(ChildEntry(ObjectPath(first->getActor()->getUserFriendly().cStr())));
            link->onActorLoaded(Pickable::HotReload_None);
            zoktest::addLoadedComponent<TrajectoryFollowerComponent>(a, m_followerTpl);
            m_anim = addAnim(a, {chest::EyeLeftRightInput, chest::EyeUpDownInput});
        });
    }
    static Bor_AIChest2Behavior* chestOf(Actor* a) { return behaviorOf<Bor_AIChest2Behavior>(a); }
    static void trigger(Actor* a) {
        EventTrigger e;
        e.m_activated = 1;
        a->onEvent(&e);
    }
    // The chest's components in order: its follower moves it, then it
    // thinks.
    static void frame(Actor* a, f32 dt = 1.f / 60.f) {
        a->GetComponent<TrajectoryFollowerComponent>()->Update(dt);
        a->GetComponent<Bor_FixedAIComponent>()->Update(dt);
    }
    static void occupy(TrajectoryNodeComponent* spot, Actor* by) {
        spot->getActor()->GetComponent<PlayerDetectorComponent>()->getActorsInside().push_back(ActorRef(by));
    }

    PlayerDetectorComponent_Template m_detectorTpl;
    PlayerControllerComponent_Template m_heroTpl;
    TrajectoryFollowerComponent_Template m_followerTpl;
    std::vector<std::unique_ptr<TrajectoryNodeComponent_Template>> m_nodeTemplates;
    collectibletest::FinishedAnim* m_anim = nullptr;
};

} // namespace chesttest
