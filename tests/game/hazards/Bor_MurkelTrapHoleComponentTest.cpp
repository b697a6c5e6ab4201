// The Murkel trap hole: the open state the trap writes reaches the animated
// component's input only when the hole has an animation to drive and a start
// animation; the template's one field and a cut record.
#include "game/hazards/Bor_MurkelTrapHoleComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameTemplateDatabaseFixture.h"

namespace murkelholetest {
namespace {

using namespace ZOK;
// Loads a trap hole component next to a recording animated component and follows the open state
// from setHoleOpen() through updateAnimInput() into the animation input. At load the hole starts
// its animation and registers itself as the input provider, which takes both an animated component
// and a start animation. The last test covers the template record, whole and cut short.
typedef Bor_MurkelTrapHoleComponent H;
typedef Bor_MurkelTrapHoleComponent_Template T;

// Keeps the animations asked for.
class RecordingAnimated final : public AnimatedComponent {
public:
    // Records the name without passing the call on to the base class, so no real animation data is
    // needed.
    void setAnim(const StringID& name, u32) override { log.push_back(name); }
    std::vector<StringID> log;
};

TEST(Bor_MurkelTrapHoleComponentTest, TheOpenStateReachesTheInputOnlyWithAStartAnimation) {
    // Pinned as a number because the test builds its input from the same constant and would not
    // notice a change otherwise.
    EXPECT_EQ(H::HoleOpenInput, 0x3A73F084u);
    struct Row {
        const char* name;
        bool animated;
        const char* startAnim; // null: none
        bool provider;         // registered with the animated component
    };
    const Row rows[] = {
        {"animated, with a start animation", true, "closed", true},
        {"animated, no start animation", true, nullptr, false},
        {"no animated component", false, "closed", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Actor actor;
        RecordingAnimated* anim = nullptr;
        if (row.animated) {
            anim = new RecordingAnimated();
            anim->getInputs().push_back(Input(StringID(H::HoleOpenInput), InputType_U32));
            // 7 is neither of the states the hole writes, so an untouched input can be told from
            // one set to 0 or 1.
            anim->getInputs()[0].setValue(u32(7)); // what the graph held before
            actor.addComponent(anim);
        }
        T tpl;
        if (row.startAnim)
            tpl.m_startAnim = StringID(row.startAnim);
        // Added after the animated component, which the hole looks up while loading; in the last
        // row it finds none and keeps null.
        H* hole = zoktest::addLoadedComponent<H>(actor, tpl);
        EXPECT_EQ(hole->getAnimComponent(), anim);
        if (!anim)
            continue;
        EXPECT_EQ(anim->getUpdateAnimInput() == hole, row.provider);
        // The start animation is asked for once, during loading, before any update of the input.
        EXPECT_EQ(anim->log.size(), row.provider ? 1u : 0u);
        if (row.provider) {
            EXPECT_EQ(anim->log[0], StringID(row.startAnim));
            // Never written by a trap: 0.
            anim->getUpdateAnimInput()->updateAnimInput();
            EXPECT_EQ(anim->getInputs()[0].getU32(), 0u);
            // The state is read back after updateAnimInput(), the step that carries it to the
            // graph. Going to 1 and back to 0 shows that the input follows the current state
            // instead of latching the first opening.
            hole->setHoleOpen(1);
            anim->getUpdateAnimInput()->updateAnimInput();
            EXPECT_EQ(anim->getInputs()[0].getU32(), 1u);
            hole->setHoleOpen(0);
            anim->getUpdateAnimInput()->updateAnimInput();
            EXPECT_EQ(anim->getInputs()[0].getU32(), 0u);
        } else {
            EXPECT_EQ(anim->getInputs()[0].getU32(), 7u) << "inputs left untouched";
        }
    }
}

// The hole has a start animation and is open, but the graph's only input has another name. Had the
// hole written to the first input regardless of its name, it would hold 1 instead of its initial
// 0.
TEST(Bor_MurkelTrapHoleComponentTest, AGraphWithoutTheInputIsLeftAlone) {
    Actor actor;
    RecordingAnimated* anim = new RecordingAnimated();
    anim->getInputs().push_back(Input(StringID("other"), InputType_U32));
    actor.addComponent(anim);
    T tpl;
    tpl.m_startAnim = StringID("open");
    H* hole = zoktest::addLoadedComponent<H>(actor, tpl);
    hole->setHoleOpen(1);
    hole->updateAnimInput();
    EXPECT_EQ(anim->getInputs()[0].getU32(), 0u);
}

class MurkelHoleTemplateTest : public gametemplates::GameTemplateDatabaseFixture {};

// Cutting 2 bytes leaves half of the field and cutting 4 removes it whole; both must fail to load.
// Each cut gets its own path, so neither load can be answered by an earlier one.
TEST_F(MurkelHoleTemplateTest, ItsOneFieldRoundTripsAndACutFileFailsNamingIt) {
    EXPECT_FALSE(T().m_startAnim.isValid());
    T* t = T::CreateNewObjectStatic();
    t->m_startAnim = StringID("hole_closed");
    const std::vector<u8> bytes = gametest::templateBytes(t);
    const T* back = load<T>("world/murkel/hole.act", bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_startAnim, StringID("hole_closed"));
    // The last four bytes of the component are its field.
    for (size_t cut : {size_t(2), size_t(4)})
        expectLoadFails(("world/murkel/cut" + std::to_string(cut) + ".act").c_str(),
                        std::vector<u8>(bytes.begin(), bytes.end() - cut), ReadFailureCause::None);
}

} // namespace
} // namespace murkelholetest
