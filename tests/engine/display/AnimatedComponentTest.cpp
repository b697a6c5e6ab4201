// The animated component's request side: setAnim's pending request, the
// input updater its data update calls, and when the requested animation
// reads as played out.
#include "engine/display/AnimatedComponent.h"

#include <gtest/gtest.h>

#include "engine/display/UpdateInputCriteria.h"

namespace {

using namespace ZOK;

class CountingUpdater : public IUpdateAnimInputCriteria {
public:
    void updateAnimInput() override { ++calls; }
    int calls = 0;
};

TEST(AnimatedComponentTest, TheDataUpdateAsksTheUpdaterAndTakesThePendingRequest) {
    AnimatedComponent anim;
    EXPECT_TRUE(anim.IsClassCRC(AnimLightComponent::GetClassCRCStatic()));
    CountingUpdater updater;
    anim.setUpdateAnimInput(&updater);

    anim.setAnim(StringID(), 4); // an invalid id records nothing
    EXPECT_EQ(anim.isAnimChangePending(), 0);
    anim.setAnim(StringID("run"), 4);
    EXPECT_EQ(anim.isAnimChangePending(), 1);
    EXPECT_EQ(anim.getAnimToPlayBlend(), 4u);

    anim.Update(0.f);
    EXPECT_EQ(updater.calls, 0) << "not for a frame of time 0";
    EXPECT_EQ(anim.isAnimChangePending(), 0);
    EXPECT_EQ(anim.getCurrentAnim(), StringID("run"));
    anim.Update(0.016f);
    EXPECT_EQ(updater.calls, 1);
}

TEST(AnimatedComponentTest, TheRequestedAnimationIsFinishedOnlyUnlockedPlayedOutAndWithNothingPending) {
    struct Case {
        const char* name;
        i32 lock, finished;
        bool request;
        bool expected;
    };
    const Case cases[] = {
        {"played out", 0, 1, false, true},
        {"still playing", 0, 0, false, false},
        {"locked", 1, 1, false, false},
        {"a new request pending", 0, 1, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AnimatedComponent anim;
        anim.setAnim(StringID("idle"), AnimatedComponent::DefaultBlend);
        anim.Update(0.016f);
        anim.setAnimFinished(k.finished);
        anim.setLockAnim(k.lock);
        if (k.request)
            anim.setAnim(StringID("jump"), 0);
        EXPECT_EQ(anim.isAnimToPlayFinished(), k.expected);
    }
}

} // namespace
