#pragma once
// The Skorbos' world: the creature world (hero faction 0, creatures 1) with
// a faction the creatures turn away from (interaction 8), a walker actor
// with the real mover and, on request, a phantom and an FX controller whose
// effect starts and stops are recorded; and the record helpers the Skorbos'
// templates share (actions through the AI action factory, cut records, an
// unknown action class).
#include <gtest/gtest.h>

#include <string>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/FxBankComponent.h"
#include "engine/physics/PhysShapes.h"
#include "game/enemies/Bor_EnemyIds.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "support/Bytes.h"
#include "support/FxControllerFakes.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/gameplay/ai/AITestSupport.h"

namespace skorbotest {

using namespace ZOK;

// The faction creatures turn away from.
constexpr u32 TurnAwayFaction = 5;
// The waiter's fire effect in the tests' data.
inline const StringID WaiterFlames("waiter_flames");

// A walk strong enough to move the mover over its ground's friction.
inline AIWalkInDirAction_Template* walkTemplate() {
    auto* w = new AIWalkInDirAction_Template();
    w->m_walkForce = 20000.f;
    w->m_walkForceRandom = 0.f;
    w->m_maxSpeed = 3.f;
    w->m_maxSpeedRandom = 0.f;
    return w;
}

// How a read went, with its failure.
struct Read {
    bool ok;
    ReadFailure failure;
};

class SkorboFixture : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        // The creatures' table, and interaction 8 toward the turn-away
        // faction.
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(9);
        for (u32 a = 0; a < 9; ++a)
            for (u32 b = 0; b < 9; ++b)
                rows[a].m_relations.push_back(m_factions.getInteractions(a, b));
        rows[CreatureFaction].m_relations[TurnAwayFaction] |= 8u;
        m_factions.setRelations(rows);
        // The hero is a living player in play, out of every box unless a
        // test moves him.
        m_game->getPlayer(0)->setCurrentActor(m_hero->getRef());
        m_game->getPlayer(0)->setActive(1);
        if (Bor_Player* hero = static_cast<Bor_Player*>(m_game->getPlayer(0)))
            hero->m_hitPoints = 3;
        m_hero->setPos(Vec3d(500.f, 500.f, 0.f));
        ObjectFactory& actions = m_actors.getAIActionsFactory();
        if (!actions.IsRegistered(AIWalkInDirAction_Template::GetClassCRCStatic()))
            actions.RegisterObject<AIWalkInDirAction_Template>();
        if (!actions.IsRegistered(aitest::RecAction_Template::GetClassCRCStatic()))
            actions.RegisterObject<aitest::RecAction_Template>();
        m_fxTpl.m_fxControls.push_back(fxtest::fxControl(StringID(EnemyIds::FlameFxId)));
        m_fxTpl.m_fxControls.push_back(fxtest::fxControl(WaiterFlames));
        m_fxTpl.onTemplateLoaded();
        m_phantomTpl.setShape(new PhysShapeCircle(0.5f));
        m_otherPhantomTpl.setShape(new PhysShapeCircle(0.5f));
        m_otherPhantomTpl.m_collisionFilter = 4;
    }

    // The walker of that behaviour template (the creature template takes
    // it) at `at`, stuck to the ground under it, loaded as the actor loads.
    AIBehavior* walker(TemplateAIBehavior* tpl, Vec2d at, bool flipped = false, bool withPhantom = false,
                       bool withFx = false) {
        delete m_creatureTpl.m_defaultBehavior;
        m_creatureTpl.m_defaultBehavior = tpl;
        mover(at);
        m_moverActor->setFlipped(flipped ? 1 : 0);
        m_mover->forceFindStickEdge();
        m_phantom = nullptr;
        if (withPhantom) {
            m_phantom = zoktest::addLoadedComponent<PhantomComponent>(*m_moverActor, m_phantomTpl);
            m_phantom->Update(0.f);
        }
        m_fx = nullptr;
        m_fxServices = fxtest::RecordingFxServices();
        if (withFx) {
            m_moverActor->addComponent(new FxBankComponent());
            m_fx = new FXControllerComponent();
            m_fx->setTemplate(&m_fxTpl);
            m_fx->setServices(&m_fxServices);
            m_moverActor->addComponent(m_fx);
            m_fx->onActorLoaded(Pickable::HotReloadType(0));
        }
        m_moverActor->onBecomeActive();
        m_creature = zoktest::addLoadedComponent<Bor_SimpleAIComponent>(*m_moverActor, m_creatureTpl);
        return m_creature->getCurrentBehavior();
    }
    // An actor of that faction whose phantom the sweeps find.
    Actor* phantomActor(u32 faction, Vec2d at) {
        Actor* a = other(faction, at);
        PhantomComponent* p = zoktest::addLoadedComponent<PhantomComponent>(*a, m_otherPhantomTpl);
        p->Update(0.f);
        return a;
    }
    void marker(const char* name) {
        AnimGameplayEvent e;
        e.m_name = StringID(name);
        m_moverActor->onEvent(&e);
    }

    FXControllerComponent_Template m_fxTpl;
    fxtest::RecordingFxServices m_fxServices;
    FXControllerComponent* m_fx = nullptr;
    PhantomComponent_Template m_phantomTpl;
    PhantomComponent_Template m_otherPhantomTpl;
    PhantomComponent* m_phantom = nullptr;
};

// The record of a template whose action slots the AI action factory reads.
template <class T>
testsupport::Bytes writeWithActions(T& tpl) {
    return testsupport::writeRecord(tpl);
}
template <class T>
Read readWithActions(T& tpl, const testsupport::Bytes& bytes) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataRead);
    return {!s.hasFailed() && archive.getBytesLeft() == 0, s.getReadFailure()};
}
// Every cut of the record fails its read.
template <class T>
void expectCutsFail(const testsupport::Bytes& bytes) {
    for (size_t cut = 0; cut < bytes.size(); cut += 4) {
        T part;
        const testsupport::Bytes head(bytes.begin(), bytes.begin() + cut);
        EXPECT_FALSE(readWithActions(part, head).ok) << cut;
    }
}
// A default record whose action slot at byte `at` names a class no factory
// makes: the read fails naming the class.
template <class T>
void expectUnknownActionFails(u32 at) {
    T tpl;
    testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    ASSERT_LT(at + 4, bytes.size() + 1);
    ASSERT_EQ(testsupport::be32At(bytes, at), 0xFFFFFFFFu) << "an empty slot there";
    const u32 unknown = 0x12345678u;
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = u8(unknown >> (24 - 8 * i));
    T back;
    const Read r = readWithActions(back, bytes);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure.cause, ReadFailureCause::UnknownClass);
    EXPECT_EQ(r.failure.detail, unknown);
    EXPECT_EQ(r.failure.offset, at);
}

// The byte of the first slot after the movement template's fields: the
// name, five empty slots, six floats.
constexpr u32 AfterMovementFields = 4 + 5 * 4 + 6 * 4;

} // namespace skorbotest
