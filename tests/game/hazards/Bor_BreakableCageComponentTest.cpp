// The breakable cage: landings after leaving move it one step per update,
// first landings and landings of a broken cage do not, the crack and break
// animations end in the next pose; its template as our writer writes it.
#include "game/hazards/Bor_BreakableCageComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/FriezeEvents.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"

namespace cagetest {
namespace {

using namespace ZOK;
typedef Bor_BreakableCageComponent C;
typedef Bor_BreakableCageComponent_Template T;

// Used in both directions: to build the animation set, and to turn the logged ids back into names.
const char* const AnimNames[] = {"intact", "damaged", "broken", "crack", "break"};

// Plays each request at once and keeps the names asked for.
class PlayingLight final : public AnimLightComponent {
public:
    // The request is logged before it is carried out, so a name is kept whatever the animation
    // does with it. Processing at once makes the new animation current without a separate update
    // of the light, which the tests do not run.
    void setAnim(const StringID& name, u32 blend) override {
        log.push_back(name);
        AnimLightComponent::setAnim(name, blend);
        processAnim();
    }
    std::vector<StringID> log;
};

// make() builds a cage with a light and three characters, stick() sends landings and leavings, and
// played() shows what the cage asked its light to play. The animation set is shared by all the
// cages of a test.
class BreakableCageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Actors listen only for classes the events factory knows.
        m_actors.getEventsFactory().RegisterObject<EventStickOnPolyline>();
        for (const char* name : AnimNames) {
            SubAnim_Template sub;
            sub.m_name = StringID(name);
            sub.m_start = 0.f;
            // Each animation runs from 0 to 1 and does not loop, so setting its time to 1 puts it
            // at its end.
            sub.m_stop = 1.f;
            sub.m_loop = 0;
            m_set.m_subAnims.push_back(sub);
        }
        m_set.postSerialize(String());
        m_tpl.m_cageIntactAnim = StringID("intact");
        m_tpl.m_cageDamagedAnim = StringID("damaged");
        m_tpl.m_cageBrokenAnim = StringID("broken");
        m_tpl.m_cageCrackAnim = StringID("crack");
        m_tpl.m_cageBreakAnim = StringID("break");
        make();
    }
    void TearDown() override { clear(); }
    // A new cage and its characters.
    void make() {
        // Run by SetUp and again for each row of the sequence table, so no landing or state
        // carries over from the cage before.
        clear();
        m_actor = new Actor();
        m_light = new PlayingLight();
        // The light gets its animations before the cage is loaded, so the cage's first request
        // already finds them.
        m_light->getSubAnimSet().setTemplate(&m_set);
        m_actor->addComponent(m_light);
        m_cage = zoktest::addLoadedComponent<C>(*m_actor, m_tpl);
        for (int i = 0; i < 3; ++i)
            m_characters[i] = new Actor();
    }
    void clear() {
        delete m_actor;
        // Nulled so that clear() can run again, from make() or TearDown, without deleting anything
        // twice.
        m_actor = nullptr;
        for (Actor*& a : m_characters) {
            delete a;
            a = nullptr;
        }
    }
    // The event is sent to the cage's actor and names the character in it. Stuck 1 is a landing, 0
    // a leaving.
    void stick(int who, i32 stuck) {
        EventStickOnPolyline e;
        e.setActor(m_characters[who]->getRef());
        e.setStuck(stuck);
        m_actor->onEvent(&e);
    }
    std::string played() const {
        std::string out;
        // An id is matched by comparing it with the id of each known name; one that matches none
        // adds nothing to the text.
        for (const StringID& id : m_light->log)
            for (const char* n : AnimNames)
                if (id == StringID(n))
                    out += (out.empty() ? "" : " ") + std::string(n);
        return out;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    ActorsManager m_actors;
    SubAnimSet_Template m_set;
    T m_tpl;
    Actor* m_actor = nullptr;
    PlayingLight* m_light = nullptr;
    C* m_cage = nullptr;
    Actor* m_characters[3] = {};
};

// A landing counts only if the same character left before, as in "LuOLu". An update takes at most
// one step however many landings count. In "OLuOLuOLuOLu" a leaving without an earlier landing is
// enough, and the four updates give cracking, damaged, breaking and broken.
TEST_F(BreakableCageTest, LandingSequences) {
    // Each step: 'L' a landing of character 0, 'l' of 1, 'O' leaving of 0,
    // 'o' of 1, 'u' an update while the animation plays, 'f' an update once
    // it ended.
    const struct {
        const char* name;
        const char* steps;
        C::STATES state;
        const char* played;
    } rows[] = {
        {"a first landing does nothing", "Lu", C::State_Intact, "intact"},
        {"landing again after leaving: cracking", "LuOLu", C::State_Cracking, "intact crack"},
        {"the crack ends: damaged", "LuOLuf", C::State_Damaged, "intact crack damaged"},
        {"a landing during the crack: damaged at once", "LuOLuOLu", C::State_Damaged, "intact crack damaged"},
        {"two landing again in one update: one step", "LlOoLlu", C::State_Cracking, "intact crack"},
        {"leaving alone does nothing", "OoOu", C::State_Intact, "intact"},
        {"a landing without leaving first, twice", "LuLu", C::State_Intact, "intact"},
        {"through breaking to broken by landings", "OLuOLuOLuOLu", C::State_Broken,
         "intact crack damaged break broken"},
        {"the break ends: broken", "OLuOLuOLuf", C::State_Broken, "intact crack damaged break broken"},
        {"broken is final", "OLuOLuOLuOLuOLuff", C::State_Broken, "intact crack damaged break broken"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        make();
        for (const char* s = row.steps; *s; ++s) {
            switch (*s) {
            case 'L':
                stick(0, 1);
                break;
            case 'l':
                stick(1, 1);
                break;
            case 'O':
                stick(0, 0);
                break;
            case 'o':
                stick(1, 0);
                break;
            case 'f':
                // Moves the playing animation to its end and then falls into the ordinary update,
                // which is where the cage notices it.
                m_light->setCurTime(1.f, 0);
                [[fallthrough]];
            case 'u':
                m_cage->Update(1.f / 60.f);
                break;
            }
        }
        EXPECT_EQ(m_cage->getState(), row.state);
        EXPECT_EQ(played(), row.played);
        // Every row ends with an update, and an update uses up the landings gathered since the
        // last one, whether they led to a step or not.
        EXPECT_TRUE(m_cage->getLandedThisFrame().empty());
        if (row.state == C::State_Broken) {
            EXPECT_TRUE(m_cage->getLeftCage().empty()) << "a broken cage keeps no list";
        }
    }
}

TEST_F(BreakableCageTest, WithoutAnAnimationComponentTheCrackAndBreakEndAtOnce) {
    // Drops the cage that SetUp built with a light; the new one is loaded on an actor without any.
    clear();
    m_actor = new Actor();
    m_cage = zoktest::addLoadedComponent<C>(*m_actor, m_tpl);
    for (int i = 0; i < 3; ++i)
        m_characters[i] = new Actor();
    stick(0, 1);
    m_cage->Update(0.f);
    stick(0, 0);
    stick(0, 1);
    m_cage->Update(0.f);
    EXPECT_EQ(m_cage->getState(), C::State_Cracking);
    // The update lasts 0 s and nothing lands before it, so the step to damaged comes only from
    // there being no animation to wait for. Cracking is still held for one update and is not
    // skipped.
    m_cage->Update(0.f);
    EXPECT_EQ(m_cage->getState(), C::State_Damaged);
    stick(0, 0);
    stick(0, 1);
    m_cage->Update(0.f);
    // The same again from damaged: the update before enters breaking, this one ends it.
    m_cage->Update(0.f);
    EXPECT_EQ(m_cage->getState(), C::State_Broken);
}

TEST_F(BreakableCageTest, TheTemplateReadsWhatOurWriterWroteAndFailsWhenCut) {
    const T defaults;
    EXPECT_FALSE(defaults.m_cageIntactAnim.isValid());
    EXPECT_FALSE(defaults.m_cageBreakAnim.isValid());
    const testsupport::Bytes bytes = testsupport::writeRecord(m_tpl);
    // Five names in the order intact, damaged, broken, crack, break.
    testsupport::Bytes expected;
    for (const char* n : {"intact", "damaged", "broken", "crack", "break"})
        testsupport::putBE32(expected, StringID(n).getId());
    ASSERT_GE(bytes.size(), expected.size());
    // Five ids of four bytes each, 20 in all, compared from the end so that whatever the base
    // writes first does not matter.
    EXPECT_EQ(testsupport::Bytes(bytes.end() - expected.size(), bytes.end()), expected);
    T back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_cageDamagedAnim, StringID("damaged"));
    EXPECT_EQ(back.m_cageCrackAnim, StringID("crack"));
    // Cuts of 1, 5, 9, 13 and 17 bytes each end inside a different name, from the break animation
    // back to the intact one, so every field's read is made to fail once.
    for (size_t cut = 1; cut <= expected.size(); cut += 4) {
        T truncated;
        EXPECT_TRUE(testsupport::readRecord(truncated, bytes.data(), bytes.size() - cut).failed) << cut;
    }
}

} // namespace
} // namespace cagetest
