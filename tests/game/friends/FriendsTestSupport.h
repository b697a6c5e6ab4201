#pragma once
// A level for the friends' tests: the link fixture's scenes (actors linked
// by relative paths, absolute paths resolving through its world), a
// physics world for the phantoms, and the waypoint network's table.
// Waypoints are actors with a box and a link component; walkers are
// recording actors with a phantom circle, registered with the network.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/friends/Bor_AINetworkComponent.h"
#include "game/friends/Bor_AINetworkManager.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/links/LinkTestSupport.h"

namespace friendstest {

using namespace ZOK;

class FriendsFixture : public linktest::LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        // Actors listen only for the classes the events factory knows.
        registerEvents(m_actorsManager->getEventsFactory());
        Bor_AINetworkManager::create();
        m_boxTpl.setShape(new PhysShapeBox(Vec2d(1.f, 1.f)));
        m_phantomTpl.setShape(new PhysShapeCircle(0.3f));
    }
    void TearDown() override {
        m_waypoints.clear();
        m_phantoms.clear();
        LinkFixture::TearDown();
        Bor_AINetworkManager::destroy();
    }
    Bor_AINetworkManager& network() { return *Bor_AINetworkManager::instance(); }

    // A waypoint actor at (x, y) with a link component; its 2x2 box when
    // withShape.
    linktest::RecordingActor* waypoint(const char* name, f32 x, f32 y, bool withShape = true) {
        linktest::RecordingActor* a = actor(*m_root, name);
        a->setPos(Vec3d(x, y, 0.f));
        makeLink(a);
        if (withShape) {
            Bor_AINetworkComponent* c = zoktest::addLoadedComponent<Bor_AINetworkComponent>(*a, m_boxTpl);
            m_waypoints.push_back(c);
        } else {
            m_waypoints.push_back(zoktest::addLoadedComponent<Bor_AINetworkComponent>(*a, m_noShapeTpl));
        }
        return a;
    }
    // A link from -> to, tagged WaypointLinkType = tag when one is given.
    void link(Actor* from, const char* to, const char* tag = nullptr) {
        LinkComponent* links = from->GetComponent<LinkComponent>();
        ChildEntry entry{ObjectPath(to)};
        if (tag)
            entry.addTag(StringID("WaypointLinkType"), String8(tag));
        links->getChildren().push_back(entry);
    }
    // A walker at (x, y), with a phantom unless bodiless, registered.
    linktest::RecordingActor* walker(const char* name, f32 x, f32 y, bool bodiless = false) {
        linktest::RecordingActor* a = actor(*m_root, name);
        a->setPos(Vec3d(x, y, 0.f));
        if (!bodiless) {
            PhantomComponent* p = zoktest::addLoadedComponent<PhantomComponent>(*a, m_phantomTpl);
            a->onBecomeActive();
            p->Update(0.f);
            m_phantoms.push_back(p);
        }
        network().registerActor(ActorRef(a->getRef()));
        return a;
    }
    void moveTo(Actor* a, f32 x, f32 y) { a->setPos(Vec3d(x, y, 0.f)); }
    // One frame: the phantoms, then the waypoints in load order.
    void frame() {
        for (PhantomComponent* p : m_phantoms)
            p->Update(1.f / 60.f);
        for (Bor_AINetworkComponent* w : m_waypoints)
            w->Update(1.f / 60.f);
    }
    static int entries(const linktest::RecordingActor* a) {
        return a->count(Bor_EventAINetworkWaypoint::GetClassCRCStatic());
    }

    PhysWorld m_physics;
    Bor_AINetworkComponent_Template m_boxTpl;
    Bor_AINetworkComponent_Template m_noShapeTpl;
    PhantomComponent_Template m_phantomTpl;
    std::vector<Bor_AINetworkComponent*> m_waypoints;
    std::vector<PhantomComponent*> m_phantoms;
};

} // namespace friendstest
