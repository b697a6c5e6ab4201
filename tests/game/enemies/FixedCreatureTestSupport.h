#pragma once
// The creatures and traps fixed in the level, each the one behaviour of a
// fixed AI component on an actor of its own, in the creature fixture's
// world (physics, AI registry, the hero as the one player). The thing may
// carry an anim-light component that plays each request at once and ends
// its animation on demand, polylines given by hand (real stick events weigh
// on them) and an effect controller whose effects a recording stand-in
// plays. Actions are play-animation actions without animation: they never
// end by themselves, so a test ends one as its animation would
// (onActionFinished).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/FriezeEvents.h"
#include "engine/physics/PolyLine.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "gameplay/ai/AIPlayAnimAction.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "support/ComponentLoading.h"
#include "support/FxControllerFakes.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace fixedtest {

using namespace ZOK;

constexpr f32 Frame = 1.f / 60.f;

inline AIPlayAnimAction_Template* anim() { return new AIPlayAnimAction_Template(); }

// Plays each request at once, keeps the names asked for, ends on demand.
class PlayingLight final : public AnimLightComponent {
public:
    void setAnim(const StringID& name, u32 blend) override {
        log.push_back(name);
        AnimLightComponent::setAnim(name, blend);
        processAnim();
    }
    void finish() { setCurTime(1.f, 0); }
    std::vector<StringID> log;
};

// Polylines given by hand.
class HandPolylines : public PolylineComponent {
public:
    PolyLine* add(Vec2d a, Vec2d b) {
        const Vec2d points[2] = {a, b};
        ProceduralPolyline* proc = newProcPolyline(StringID(0x1234u), points, 2, 0);
        m_procPolylines.push_back(proc);
        return proc->m_polyline;
    }
};

struct Parts {
    bool light = true;
    bool polyline = false;
    bool fx = false;
};

class FixedFixture : public creaturetest::CreatureFixture {
protected:
    static constexpr const char* AnimNames[] = {"open", "burn", "close", "flame"};

    void SetUp() override {
        CreatureFixture::SetUp();
        m_actors.getAIActionsFactory().RegisterObject<AIPlayAnimAction_Template>();
        for (const char* name : AnimNames) {
            SubAnim_Template sub;
            sub.m_name = StringID(name);
            sub.m_start = 0.f;
            sub.m_stop = 1.f;
            sub.m_loop = 0;
            m_set.m_subAnims.push_back(sub);
        }
        m_set.postSerialize(String());
        m_fxTpl.m_fxControls.push_back(fxtest::soundControl(StringID("flame")));
        m_fxTpl.onTemplateLoaded();
    }
    void TearDown() override {
        m_thing.reset();
        CreatureFixture::TearDown();
    }
    // A new thing at `at` whose fixed mind runs `behavior` (owned by the
    // fixture's template from here on).
    template <class B>
    B* thing(TemplateAIBehavior* behavior, Parts parts = Parts(), Vec3d at = Vec3d(0.f, 0.f, 0.f),
             std::vector<ActorComponent*> more = {}) {
        m_thing.reset();
        delete m_fixedTpl.m_behavior;
        m_fixedTpl.m_behavior = behavior;
        m_thing.reset(new Actor());
        m_thing->setPos(at);
        m_thing->setWorldInitialPos(at);
        m_light = nullptr;
        m_polylines = nullptr;
        m_line = nullptr;
        if (parts.light) {
            m_light = new PlayingLight();
            m_light->getSubAnimSet().setTemplate(&m_set);
            m_thing->addComponent(m_light);
        }
        if (parts.polyline) {
            m_polylines = new HandPolylines();
            m_polylines->setTemplate(&m_polylineTpl);
            m_thing->addComponent(m_polylines);
            m_polylines->onActorLoaded(Pickable::HotReloadType(0));
            m_line = m_polylines->add(Vec2d(at.x - 1.f, at.y), Vec2d(at.x + 1.f, at.y));
        }
        if (parts.fx) {
            m_thing->addComponent(new SoundComponent());
            FXControllerComponent* fx = new FXControllerComponent();
            fx->setTemplate(&m_fxTpl);
            fx->setServices(&m_fxRec);
            m_thing->addComponent(fx);
            fx->onActorLoaded(Pickable::HotReloadType(0));
        }
        for (ActorComponent* c : more) {
            m_thing->addComponent(c);
            c->onActorLoaded(Pickable::HotReloadType(0));
        }
        m_fixed = zoktest::addLoadedComponent<Bor_FixedAIComponent>(*m_thing, m_fixedTpl);
        return DynamicCast<B>(m_fixed->getFixedBehavior());
    }
    void frames(int n, f32 dt = Frame) {
        for (int i = 0; i < n; ++i)
            m_fixed->Update(dt);
    }
    // An actor of that weight landing on (1) or leaving (0) the thing's
    // polyline, told as the mover tells it.
    void stand(const Actor* who, f32 weight, i32 stuck) {
        EventStickOnPolyline e;
        e.setSender(who->getRef());
        e.setActor(who->getRef());
        e.setPolyline(m_line ? m_line->getRef() : ObjectRef());
        e.setEdgeIndex(0);
        e.setWeight(weight);
        e.setStuck(stuck);
        m_thing->onEvent(&e);
    }
    // The names of the animations requested, in order.
    std::string played() const {
        std::string out;
        if (m_light)
            for (const StringID& id : m_light->log)
                for (const char* n : AnimNames)
                    if (id == StringID(n))
                        out += (out.empty() ? "" : " ") + std::string(n);
        return out;
    }

    SubAnimSet_Template m_set;
    PolylineComponent_Template m_polylineTpl;
    FXControllerComponent_Template m_fxTpl;
    fxtest::RecordingFxServices m_fxRec;
    Bor_FixedAIComponent_Template m_fixedTpl;
    std::unique_ptr<Actor> m_thing; // after the templates it uses
    Bor_FixedAIComponent* m_fixed = nullptr;
    PlayingLight* m_light = nullptr;
    HandPolylines* m_polylines = nullptr;
    PolyLine* m_line = nullptr;
};

} // namespace fixedtest
