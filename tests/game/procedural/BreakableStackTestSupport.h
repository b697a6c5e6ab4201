#pragma once
// A small world for breakable stacks: the creatures' world (physics, AI
// registry, factions, a game manager whose player is the hero), a stack
// actor at the origin and element actors built from a picture of their
// layout ('#' a box, '.' a hole, '$' a box with a reward; the first string
// is the top row).
#include <memory>
#include <string>
#include <vector>

#include "core/math/Seeder.h"
#include "engine/physics/PhysPhantom.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/procedural/Bor_BreakableStackElementAIComponent.h"
#include "game/procedural/Bor_BreakableStackManagerAIComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace stacktest {

using namespace ZOK;
typedef Bor_BreakableStackManagerAIComponent M;
typedef Bor_BreakableStackManagerAIComponent_Template MT;
typedef Bor_BreakableStackElementAIComponent E;
typedef Bor_BreakableStackElementAIComponent_Template ET;

inline InfoElementLayout layoutOf(std::initializer_list<const char*> picture, u32 fragments = 0) {
    std::vector<const char*> rows(picture);
    InfoElementLayout layout;
    layout.resize(u32(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        InfoElementList& row = layout[u32(rows.size() - 1 - r)];
        const std::string text = rows[r];
        row.m_elements.resize(u32(text.size()));
        for (size_t c = 0; c < text.size(); ++c) {
            InfoElement& e = row.m_elements[u32(c)];
            e.m_present = text[c] == '.' ? 0 : 1;
            e.m_reward = text[c] == '$' ? 1 : 0;
            AnimationAtlas::Key idle, hit;
            idle.m_atlasIndex = 1;
            idle.m_frameCount = 1;
            hit.m_atlasIndex = 2;
            hit.m_frameCount = 1;
            e.m_idle.m_keys.push_back(idle);
            e.m_hit.m_keys.push_back(hit);
            for (u32 k = 0; k < fragments; ++k)
                e.m_fragments.m_values.push_back(10 + k);
        }
    }
    return layout;
}

class StackFixture : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        Seeder::resetShared(1);
        m_stackTpl.m_faction = CreatureFaction;
    }
    void TearDown() override {
        m_elements.clear();
        m_elementTpls.clear();
        m_stackActor.reset();
        CreatureFixture::TearDown();
    }
    // The stack at the origin, active.
    M& stack(u32 width, u32 height) {
        m_stackActor.reset(new Actor());
        m_stackActor->setPos(Vec3d(0.f, 0.f, 0.f));
        m_stackActor->setWorldInitialPos(Vec3d(0.f, 0.f, 0.f));
        m_stack = new (MemoryId::mId_Gameplay) M();
        m_stack->m_gridWidth = width;
        m_stack->m_gridHeight = height;
        m_stack->setTemplate(&m_stackTpl);
        m_stackActor->addComponent(m_stack);
        m_stack->onActorLoaded(Pickable::HotReloadType(0));
        m_stackActor->onBecomeActive();
        return *m_stack;
    }
    ET& elementTemplate(std::initializer_list<const char*> picture, u32 life = 2, u32 fragments = 0) {
        m_elementTpls.emplace_back(new ET());
        ET& t = *m_elementTpls.back();
        t.m_layout = layoutOf(picture, fragments);
        t.m_height = u32(picture.size());
        t.m_width = u32(std::string(*picture.begin()).size());
        t.m_life = life;
        return t;
    }
    // An element actor at a world position, with its component loaded.
    E& element(const ET& tpl, Vec2d at = Vec2d(0.f, 0.f)) {
        m_elements.emplace_back(new Actor());
        Actor& a = *m_elements.back();
        a.setPos(Vec3d(at.x, at.y, 0.f));
        a.setWorldInitialPos(Vec3d(at.x, at.y, 0.f));
        return *zoktest::addLoadedComponent<E>(a, tpl);
    }
    // An element's block handed to the stack at (row, col).
    M::Block* place(const ET& tpl, u32 row, u32 col) {
        E& e = element(tpl);
        const u32 before = m_stack->getBlockSlotCount();
        m_stack->createBlocks(e.getActor(), row, col);
        return m_stack->getBlockSlotCount() > before ? m_stack->getBlockAt(before) : m_stack->getBlock(row, col);
    }
    void frame(u32 n = 1, f32 dt = 1.f / 60.f) {
        for (u32 i = 0; i < n; ++i)
            m_stack->Update(dt);
    }
    // A hit on a box's phantom, as the stims manager hands it over.
    void hitBox(M::Box* box, u32 level, Vec2d dir = Vec2d(1.f, 0.f), const Actor* from = nullptr) {
        PunchStim p = punch(from ? from : m_hero, level, dir);
        SCollidableContact c;
        c.m_collidable = box->m_phantom ? box->m_phantom->getRef() : ObjectRef();
        c.m_owner = m_stackActor->getRef();
        p.addContact(c);
        m_stackActor->onEvent(&p);
    }

    MT m_stackTpl;
    std::unique_ptr<Actor> m_stackActor;
    M* m_stack = nullptr;
    std::vector<std::unique_ptr<ET>> m_elementTpls;
    std::vector<std::unique_ptr<Actor>> m_elements;
};

} // namespace stacktest
