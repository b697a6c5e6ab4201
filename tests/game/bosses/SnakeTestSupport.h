#pragma once
// The snakes on the puzzles' world: node actors in the fixture's scene with
// their links, a snake head whose part list a test may fill by hand
// (TestSnake), body parts that record their calls, and sprite and actor
// part templates.
#include <memory>
#include <vector>

#include "core/math/Seeder.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "game/bosses/BodyPartFactory.h"
#include "game/bosses/Bor_BossIds.h"
#include "game/bosses/Bor_BossMorayNodeComponent.h"
#include "game/bosses/Bor_SnakeAIComponent.h"
#include "game/bosses/Bor_SnakeBodyPart_Mixed.h"
#include "game/events/Bor_BossEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "support/ComponentLoading.h"
#include "tests/game/hazards/PuzzleTestSupport.h"

namespace snaketest {

using namespace ZOK;

// A snake whose parts a test may put in by hand.
class TestSnake : public Bor_SnakeAIComponent {
public:
    PartList& parts() { return m_liveParts; }
    PartList& deadParts() { return m_deadParts; }
    void setRenderKind(i32 kind) { m_renderKind = kind; }
    void setHeadAnim(AnimLightComponent* anim) { m_headAnim = anim; }
};

class TestSnake_Template : public Bor_SnakeAIComponent_Template {
public:
    ActorComponent* createComponent() const override { return new TestSnake(); }
};

// Records what the snake asks of it; its hits are those of a body part.
class RecordingPart : public BodyPart {
public:
    explicit RecordingPart(std::vector<int>* draws = nullptr, int id = 0) : m_draws(draws), m_id(id) {}
    void draw_sprite(AtlasDynamicObject&) override {
        if (m_draws)
            m_draws->push_back(m_id);
    }
    bool validate() override { return m_valid; }
    bool processHitStim(HitStim*) override {
        ++m_offered;
        return m_acceptOffer;
    }
    std::vector<int>* m_draws;
    int m_id;
    bool m_valid = true;
    bool m_acceptOffer = false;
    int m_offered = 0;
};

// A sprite part template of length 1 whose outline is a line down and one
// back up (x = -0.5 and 0.5 across the part).
inline void makeSpritePart(BodyPart_Template& tpl, i32 health = 2) {
    tpl.m_length = 1.f;
    tpl.m_health = health;
    tpl.m_spriteRenderer.m_forwardPoints.push_back(Vec2d(-0.5f, 0.f));
    tpl.m_spriteRenderer.m_forwardPoints.push_back(Vec2d(-0.5f, -1.f));
    tpl.m_spriteRenderer.m_backPoints.push_back(Vec2d(0.5f, -1.f));
    tpl.m_spriteRenderer.m_backPoints.push_back(Vec2d(0.5f, 0.f));
}

class SnakeFixture : public puzzletest::PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        BodyPartFactory_Template::get().init();
        BodyPartFactory::get().init();
        Seeder::resetShared(0);
        m_nodeTpl.m_event.m_targetSpeed = 4.f;
    }
    void TearDown() override {
        m_snakeActor = nullptr;
        PuzzleFixture::TearDown();
    }
    // A node actor at pos of radius (x scale) r.
    Actor& node(const Vec2d& pos, f32 r = 0.5f) {
        Actor& a = actorAt(pos);
        a.setScale(Vec2d(r, r));
        a.addComponent(new LinkComponent());
        zoktest::addLoadedComponent<Bor_BossMorayNodeComponent>(a, m_nodeTpl);
        a.GetComponent<Bor_BossMorayNodeComponent>()->onActorLoaded(Pickable::HotReloadType(0));
        return a;
    }
    static Bor_BossMorayNodeComponent* nodeOf(Actor& a) { return a.GetComponent<Bor_BossMorayNodeComponent>(); }
    // The snake head, loaded on an actor at pos from the fixture's template.
    TestSnake& snake(const Vec2d& pos = Vec2d(0.f, 0.f)) {
        m_snakeTpl.onTemplateLoaded();
        m_snakeActor = &actorAt(pos);
        m_snakeActor->Pickable::setDepth(0.f);
        TestSnake* s = zoktest::addLoadedComponent<TestSnake>(*m_snakeActor, m_snakeTpl);
        return *s;
    }
    // n sprite parts of the default template (health 2).
    void spriteParts(u32 n) {
        makeSpritePart(m_partTpl);
        for (u32 i = 0; i < n; ++i)
            m_snakeTpl.m_parts.push_back(new BodyPart_Template());
        for (u32 i = 0; i < n; ++i)
            makeSpritePart(*static_cast<BodyPart_Template*>(m_snakeTpl.m_parts[i]));
    }
    // A hit stim from sender striking edge e of the snake's outline.
    static void aimStim(HitStim& stim, u32 e, Actor* sender, u32 level = 0) {
        stim.clearContacts();
        stim.setSender(sender ? sender->getRef() : ObjectRef());
        stim.setLevel(level);
        SCollidableContact contact;
        contact.m_edgeIndex = e;
        stim.addContact(contact);
    }

    Bor_BossMorayNodeComponent_Template m_nodeTpl;
    TestSnake_Template m_snakeTpl;
    BodyPart_Template m_partTpl;
    Actor* m_snakeActor = nullptr;
};

} // namespace snaketest
