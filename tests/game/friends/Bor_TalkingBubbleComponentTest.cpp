// The speech bubble: the size factor and box over sentence lengths, the
// size spring, the camera zoom, the busy test of the current text box, the
// balloon's inputs over appear, next and disappear, the auto-advance to the
// last sentence and a sentence list longer than what was spawned.
#include "game/friends/Bor_TalkingBubbleComponent.h"

#include <gtest/gtest.h>

#include "engine/animation/AnimMarkerEvent.h"
#include "tests/game/friends/TalkingTestSupport.h"

namespace talkingbubbletest {
namespace {

using namespace ZOK;
using namespace talktest;
typedef Bor_TalkingBubbleComponent Bubble;

// Between the bounds the factor is linear: 60 in 20 to 100 gives (60 - 20) / (100 - 20) = 0.5.
// Equal bounds would make that a division by zero, so there the factor is a step: 19 gives 0 and
// 20 already gives 1, although a count at the minimum gives 0 when the bounds differ. With the
// bounds swapped, 40 lies under lo = 50 but over hi = 30 and gives 1, so reaching hi decides.
TEST(Bor_TalkingBubbleMathTest, TheSizeFactorOverSentenceLengths) {
    const struct {
        const char* name;
        u32 count, lo, hi;
        f32 factor;
    } cases[] = {
        {"below the minimum", 5, 20, 100, 0.f},
        {"at the minimum", 20, 20, 100, 0.f},
        {"between", 60, 20, 100, 0.5f},
        {"at the maximum", 100, 20, 100, 1.f},
        {"above the maximum", 150, 20, 100, 1.f},
        {"equal bounds, below", 19, 20, 20, 0.f},
        {"equal bounds, at", 20, 20, 20, 1.f},
        {"equal bounds, above", 21, 20, 20, 1.f},
        {"bounds the wrong way round, below", 10, 50, 30, 0.f},
        {"bounds the wrong way round, above", 40, 50, 30, 1.f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Bubble::sizeFactor(c.count, c.lo, c.hi), c.factor) << c.name;
}

// The zoom rises linearly from 1 at ratio 1 to scaleMax at ratioMax and is clamped at both ends:
// 1.25 is half way to 1.5, so the factor is half way from 1 to 2. A ratioMax of 1 or less leaves
// no range to interpolate over, and the factor then stays 1 even at ratio 3.
TEST(Bor_TalkingBubbleMathTest, TheZoomOverCameraDepths) {
    const struct {
        const char* name;
        f32 ratio, ratioMax, scaleMax, k;
    } cases[] = {
        {"nearer than the reference", 0.5f, 1.5f, 2.f, 1.f},
        {"at the reference", 1.f, 1.5f, 2.f, 1.f},
        {"half way to the ratio max", 1.25f, 1.5f, 2.f, 1.5f},
        {"at the ratio max", 1.5f, 1.5f, 2.f, 2.f},
        {"farther", 3.f, 1.5f, 2.f, 2.f},
        {"a ratio max of 1", 3.f, 1.f, 2.f, 1.f},
        {"a ratio max below 1", 3.f, 0.5f, 2.f, 1.f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Bubble::zoomFactor(c.ratio, c.ratioMax, c.scaleMax), c.k) << c.name;
}

TEST(Bor_TalkingBubbleMathTest, TheSizeSpringsFirstSteps) {
    // Stiffness 10, damping 2, a tenth of a second: from 0 toward 1.
    f32 x = 0.f, v = 0.f;
    // The speed is stepped first and the position uses the new speed: v = 0 + (1 * 10 - 0 * 2) *
    // 0.1 = 1, then x = 0 + 1 * 0.1 = 0.1. With the old speed x would still be 0 after this step.
    Bubble::springStep(x, v, 1.f, 10.f, 2.f, 0.1f);
    EXPECT_FLOAT_EQ(v, 1.f);
    EXPECT_FLOAT_EQ(x, 0.1f);
    Bubble::springStep(x, v, 1.f, 10.f, 2.f, 0.1f);
    // v = 1 + (0.9 * 10 - 1 * 2) * 0.1 = 1.7; x = 0.1 + 0.17.
    EXPECT_FLOAT_EQ(v, 1.7f);
    EXPECT_FLOAT_EQ(x, 0.27f);
    // At the target and at rest it stays.
    f32 y = 1.f, w = 0.f;
    Bubble::springStep(y, w, 1.f, 10.f, 2.f, 0.1f);
    EXPECT_FLOAT_EQ(y, 1.f);
    EXPECT_FLOAT_EQ(w, 0.f);
}

class TalkingBubbleTest : public TalkFixture {
protected:
    // Reads back an input by name from the balloon's animation. A missing input gives 0xDEAD
    // rather than 0, because 0 is a value the tests expect for a closed or still balloon and would
    // hide the missing name.
    static u32 inputU(const Bubble& b, u32 name) {
        const AnimatedComponent* anim = b.getActor()->GetComponent<AnimatedComponent>();
        const i32 i = anim->findInputIndex(StringID(name));
        return i < 0 ? 0xDEADu : anim->getInputs()[u32(i)].getU32();
    }
    // The float twin of inputU; -99 is outside the scales and orientation compared here, so a
    // missing input fails the comparison.
    static f32 inputF(const Bubble& b, u32 name) {
        const AnimatedComponent* anim = b.getActor()->GetComponent<AnimatedComponent>();
        const i32 i = anim->findInputIndex(StringID(name));
        return i < 0 ? -99.f : anim->getInputs()[u32(i)].getF32();
    }
    // Plays the part of the animation reaching a named marker. The event lives on the stack, so
    // the bubble has to deal with it within onEvent.
    static void marker(Bubble& b, u32 name) {
        AnimGameplayEvent e;
        e.m_name = StringID(name);
        b.onEvent(&e);
    }
    // The text boxes laid out and idle.
    void settleBoxes(Bubble& b) {
        // An update of zero time is enough to lay the text out and clear its pending flag. Until
        // that happens isDialogPlaying() stays true and an auto-advancing bubble waits.
        for (u32 i = 0; i < b.getSentenceCount(); ++i)
            if (UITextBox* box = boxOf(b, i))
                box->Update(0.f);
    }
};

TEST_F(TalkingBubbleTest, EachSentenceGetsADisabledTextBoxSizedToItsLength) {
    Bubble* b = bubble();
    ASSERT_NE(b, nullptr);
    b->setSentences(ids({ShortLine, MiddleLine, LongLine}));
    ASSERT_EQ(b->getSentenceCount(), 3u);
    // The box side runs from 5 at factor 0 to 10 at factor 1, so the middle line's 0.5 gives 5 +
    // 0.5 * 5 = 7.5. The 150 characters of the long line are clamped to factor 1 and get no more
    // than 10.
    const struct {
        u32 chars;
        f32 factor, width, height;
    } rows[] = {{10, 0.f, 5.f, 5.f}, {60, 0.5f, 7.5f, 7.5f}, {150, 1.f, 10.f, 10.f}};
    for (u32 i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b->getSentence(i).m_charCount, rows[i].chars);
        EXPECT_FLOAT_EQ(b->getSentence(i).m_sizeFactor, rows[i].factor);
        UITextBox* box = boxOf(*b, i);
        ASSERT_NE(box, nullptr);
        EXPECT_FLOAT_EQ(box->getBoxWidth(), rows[i].width);
        EXPECT_FLOAT_EQ(box->getBoxHeight(), rows[i].height);
        ASSERT_EQ(box->getSourceTexts().size(), 1u);
        EXPECT_EQ(box->getSourceTexts()[0].m_lineId, LocalisationId(ids({ShortLine, MiddleLine, LongLine})[i]));
        EXPECT_FALSE(actorOf(*b, i)->isEnabled()) << "hidden until its turn";
        EXPECT_EQ(actorOf(*b, i)->getBinding()->getParent(), b->getActor()->getRef()) << "bound to the bubble";
    }
    // The spring starts on the first sentence, at rest.
    EXPECT_FLOAT_EQ(b->getScale().x, 0.f);
    EXPECT_FLOAT_EQ(b->getTargetScale().y, 0.f);
    // Giving sentences again destroys the previous boxes.
    const ObjectRef first = b->getSentence(0).m_actor;
    // The reference to the old first actor was taken before this call, which replaces the sentence
    // entries. The old actor is looked up only after flush(), which carries out pending
    // destructions.
    b->setSentences(ids({LongLine}));
    flush();
    EXPECT_EQ(AIUtils::getActor(first), nullptr);
    ASSERT_EQ(b->getSentenceCount(), 1u);
    EXPECT_FLOAT_EQ(b->getScale().x, 1.f) << "the size is the new first sentence's at once";
    EXPECT_FLOAT_EQ(b->getScaleSpeed().x, 0.f);
    // An empty list leaves no box and does not touch the size.
    b->setSentences(ids({}));
    EXPECT_EQ(b->getSentenceCount(), 0u);
    // The 1 is left over from the long line given before; an empty list has no first sentence to
    // take a size from.
    EXPECT_FLOAT_EQ(b->getScale().x, 1.f);
    EXPECT_FALSE(b->isDialogPlaying());
}

TEST_F(TalkingBubbleTest, WithoutATextPathNothingIsSpawnedAndTheDialogIsFinished) {
    Bubble* mute = bubble("actor/bubble_mute.act");
    ASSERT_NE(mute, nullptr);
    mute->setSentences(ids({ShortLine, MiddleLine}));
    // The count is that of the boxes spawned, not of the sentences asked for, so two ids give 0
    // here.
    EXPECT_EQ(mute->getSentenceCount(), 0u);
    EXPECT_FALSE(mute->isDialogPlaying());
    // With no sentences neither call may move the index; stepping must cope with a count of 0
    // instead of wrapping by it.
    mute->showNextSentence();
    mute->showSentence(1);
    EXPECT_EQ(mute->getCurrentSentence(), 0u);
    EXPECT_TRUE(mute->isDoneTalking()) << "no box to show: the dialog is finished";
    // A current index past the boxes (set by an owner) shows nothing.
    mute->setAppear();
    // The bubble is opened first, so that the next update has to look for a box to show at index 5
    // and find none.
    mute->Update(0.1f);
    mute->setCurrentSentence(5);
    mute->Update(0.1f);
    EXPECT_EQ(mute->getCurrentTextBox(), nullptr);
    // A list longer than the boxes: past the last box, finished too.
    Bubble* b = bubble();
    b->setSentences(ids({ShortLine, MiddleLine}));
    EXPECT_FALSE(b->isDoneTalking()) << "on a box, not auto-advanced past the last";
    // Index 2 is the first one past two boxes. That alone ends the dialog, even for a bubble that
    // does not advance by itself.
    b->setCurrentSentence(2);
    EXPECT_FALSE(b->isDialogPlaying());
    EXPECT_TRUE(b->isDoneTalking());
}

TEST_F(TalkingBubbleTest, IsDialogPlayingOverTheBoxesPendingFlagAndReadyState) {
    Bubble* b = bubble();
    b->setSentences(ids({ShortLine, MiddleLine}));
    UITextBox* box = boxOf(*b, 0);
    ASSERT_NE(box, nullptr);
    // Added text is pending until the box lays it out.
    EXPECT_EQ(box->isRebuildRequested(), 1u);
    EXPECT_TRUE(b->isDialogPlaying()) << "text pending";
    box->Update(0.f);
    EXPECT_EQ(box->isRebuildRequested(), 0u);
    EXPECT_EQ(box->isReady(), 1u);
    EXPECT_FALSE(b->isDialogPlaying()) << "laid out, ready and silent";
    // A box whose actor is gone, and an index out of range.
    b->setCurrentSentence(1);
    // Only the first box was updated above, so the second still has its text waiting.
    EXPECT_TRUE(b->isDialogPlaying()) << "the second box is still pending";
    // The sentence entry outlives its actor. A box that can no longer be found counts as silent,
    // otherwise the dialog would never end.
    actorOf(*b, 1)->requestDestruction();
    flush();
    EXPECT_FALSE(b->isDialogPlaying()) << "its actor is gone";
    b->setCurrentSentence(7);
    EXPECT_FALSE(b->isDialogPlaying()) << "out of range";
}

TEST_F(TalkingBubbleTest, AppearNextAndDisappearDriveTheBalloonsInputs) {
    Bubble* b = bubble();
    b->setSentences(ids({ShortLine, LongLine}));
    settleBoxes(*b);
    AnimatedComponent* anim = b->getActor()->GetComponent<AnimatedComponent>();
    ASSERT_NE(anim, nullptr);
    // The animation asks the bubble itself for its inputs; the steps below call updateAnimInput()
    // by hand in its place.
    EXPECT_EQ(anim->getUpdateAnimInput(), b);
    EXPECT_EQ(anim->m_drawEnabled, 0) << "the balloon starts hidden";
    // One row is one operation followed by one frame, with the values expected afterwards.
    struct Step {
        const char* name;
        enum { Appear, Next, Disappear, Bounce, Frame } op;
        u32 state, shake;
        f32 scaleTargetX;
        u32 current;
        bool shown;
    };
    // The rows run on the same bubble and build on each other, so their order matters. The target
    // is 0 for the short line and 1 for the long one. Shake stays 1 across disappear and the
    // second appear, since closing does not clear it: in these rows only the bounce marker does.
    // With two sentences, next goes from 0 to 1 and back to 0.
    const Step steps[] = {
        {"closed", Step::Frame, 0, 0, 0.f, 0, false},
        {"appear is taken by the next update", Step::Appear, 1, 0, 0.f, 0, true},
        {"next: shake and the long sentence's size", Step::Next, 1, 1, 1.f, 1, true},
        {"the bounce marker ends the shake", Step::Bounce, 1, 0, 1.f, 1, true},
        {"next wraps to the first", Step::Next, 1, 1, 0.f, 0, true},
        {"disappear", Step::Disappear, 0, 1, 0.f, 0, false},
        {"appear again", Step::Appear, 1, 1, 0.f, 0, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        switch (s.op) {
        case Step::Appear:
            b->setAppear();
            break;
        case Step::Next:
            b->showNextSentence();
            break;
        case Step::Disappear:
            b->setDisappear();
            break;
        case Step::Bounce:
            marker(*b, Bubble::MarkerBounceFinish);
            break;
        case Step::Frame:
            break;
        }
        // setAppear() and setDisappear() only leave a request, which Update() carries out;
        // updateAnimInput() then copies the result to the inputs. The checks need both calls, in
        // this order.
        b->Update(1.f / 60.f);
        b->updateAnimInput();
        EXPECT_EQ(inputU(*b, Bubble::InputBubbleState), s.state);
        EXPECT_EQ(inputU(*b, Bubble::InputShake), s.shake);
        EXPECT_FLOAT_EQ(b->getTargetScale().x, s.scaleTargetX);
        // The inputs follow the springing size and not its target, which differ while the spring
        // is moving, so they are compared with getScale().
        EXPECT_FLOAT_EQ(inputF(*b, Bubble::InputScaleX), b->getScale().x);
        EXPECT_FLOAT_EQ(inputF(*b, Bubble::InputScaleY), b->getScale().y);
        EXPECT_EQ(b->getCurrentSentence(), s.current);
        // At most one box is enabled at a time: the current sentence's, and only while the balloon
        // is open.
        for (u32 i = 0; i < 2; ++i)
            EXPECT_EQ(actorOf(*b, i)->isEnabled() != 0, s.shown && i == s.current) << "sentence " << i;
    }
    // Only the shown box was asked for its voice line.
    EXPECT_EQ(anim->m_drawEnabled, 1);
    // The orientation is set from outside and reaches the animation with the next
    // updateAnimInput().
    b->m_orientation = 0.25f;
    b->updateAnimInput();
    EXPECT_FLOAT_EQ(inputF(*b, Bubble::InputBubbleOrientation), 0.25f);
    // Appear while open and disappear while closed are ignored.
    b->setAppear();
    EXPECT_FALSE(b->isAppearRequested());
    b->setDisappear();
    // This update closes the bubble, which makes the second setDisappear() a call on a closed one.
    b->Update(0.f);
    b->setDisappear();
    EXPECT_FALSE(b->isDisappearRequested());
    b->Update(0.f);
    EXPECT_EQ(anim->m_drawEnabled, 0) << "closed and settled: hidden";
}

TEST_F(TalkingBubbleTest, ShowSentenceNeedsTwoSentencesAndAnIndexInRange) {
    Bubble* b = bubble();
    b->setSentences(ids({ShortLine, MiddleLine, LongLine}));
    // Index 3 is the first one out of range for three sentences. The call changes nothing, not
    // even the shake.
    b->showSentence(3);
    EXPECT_EQ(b->getCurrentSentence(), 0u);
    EXPECT_FALSE(b->isShaking());
    // This works on a bubble that has not appeared: index, shake and target size change at once,
    // without an update. The target goes from the short line's 0 to the long line's 1, which
    // starts the scaling.
    b->showSentence(2);
    EXPECT_EQ(b->getCurrentSentence(), 2u);
    EXPECT_TRUE(b->isShaking());
    EXPECT_TRUE(b->isScaling());
    EXPECT_FLOAT_EQ(b->getTargetScale().y, 1.f);
    Bubble* one = bubble();
    one->setSentences(ids({LongLine}));
    // The index is in range here, so it is the lone sentence that keeps the shake away.
    one->showSentence(0);
    EXPECT_FALSE(one->isShaking()) << "a single sentence does not shake";
}

TEST_F(TalkingBubbleTest, AutoAdvanceStepsWhenIdleStopsAtTheLastAndReportsDone) {
    Bubble* b = bubble("actor/bubble_auto.act");
    b->setSentences(ids({ShortLine, MiddleLine}));
    b->setAppear();
    // This update takes the appear request, starts the first sentence and enables its box. It does
    // not advance, because the text is still pending.
    b->Update(0.1f);
    EXPECT_TRUE(b->isSentenceStarted());
    EXPECT_TRUE(actorOf(*b, 0)->isEnabled());
    // The first text still pending: no step.
    b->Update(0.1f);
    EXPECT_EQ(b->getCurrentSentence(), 0u);
    // Laying the boxes out by hand ends the pending state that held the advance back.
    settleBoxes(*b);
    b->Update(0.1f);
    EXPECT_EQ(b->getCurrentSentence(), 1u) << "idle: the next sentence";
    EXPECT_TRUE(b->isScaling());
    // The size settles before the next step.
    for (int i = 0; i < 600 && b->isScaling(); ++i)
        b->Update(1.f / 60.f);
    // The wait above is limited to 600 frames, ten seconds at 60 per second, so a spring that
    // never settles fails here instead of hanging the test.
    EXPECT_FALSE(b->isScaling());
    // The end of the scaling does not finish the dialog by itself; that takes the step past the
    // last sentence in the update below.
    EXPECT_FALSE(b->isFinished());
    EXPECT_FALSE(b->isDoneTalking());
    settleBoxes(*b);
    b->Update(0.1f);
    EXPECT_TRUE(b->isFinished()) << "stepping past the last";
    EXPECT_EQ(b->getCurrentSentence(), 1u) << "the index stays on the last";
    EXPECT_FALSE(b->isDoneTalking()) << "its text not shown yet";
    // An auto-advancing bubble is done only when it has stepped past its last sentence and the
    // balloon's animation has reported the text as shown. Finished alone would cut the last line
    // off before it is visible.
    marker(*b, Bubble::MarkerShowText);
    EXPECT_TRUE(b->isDoneTalking());
    // Further steps do nothing; a new appear keeps it finished.
    b->showNextSentence();
    EXPECT_EQ(b->getCurrentSentence(), 1u);
    b->setDisappear();
    b->Update(0.1f);
    // Closing clears the shown flag, so the text has to be reported again by the marker after a
    // new appear.
    EXPECT_FALSE(b->isTextShown());
    b->setAppear();
    b->Update(0.1f);
    EXPECT_EQ(b->getCurrentSentence(), 0u) << "restarted on appear";
    // Restarting puts the index back to 0 but keeps the finished flag.
    EXPECT_TRUE(b->isFinished());
}

TEST_F(TalkingBubbleTest, WithoutRestartOnAppearTheCurrentSentenceIsKept) {
    Bubble* b = bubble("actor/bubble_keep.act");
    b->setSentences(ids({ShortLine, MiddleLine, LongLine}));
    // The sentence is picked before the bubble opens, so the appear request would put it back to 0
    // if this template restarted on appear.
    b->showSentence(2);
    b->setAppear();
    b->Update(0.1f);
    EXPECT_EQ(b->getCurrentSentence(), 2u);
    EXPECT_TRUE(actorOf(*b, 2)->isEnabled());
    EXPECT_FALSE(actorOf(*b, 0)->isEnabled());
}

TEST_F(TalkingBubbleTest, TheBalloonGrowsAsTheCameraPullsBack) {
    Bubble* b = bubble();
    b->setSentences(ids({ShortLine}));
    CameraControllerManager* cameras = CameraControllerManager::instance();
    ASSERT_NE(cameras, nullptr);
    const f32 reference = cameras->getInGameDefaultDepth();
    EXPECT_FLOAT_EQ(reference, 13.f);
    b->setAppear();
    // The depth is divided by the reference of 13: 16.25 / 13 = 1.25 gives 1.5, 19.5 / 13 = 1.5
    // reaches the maximum of 2, and 40 stays there. At 6.5 the ratio is 0.5 and the scale does not
    // drop below 1.
    const struct { f32 depth, scale; } rows[] = {{6.5f, 1.f}, {13.f, 1.f}, {16.25f, 1.5f}, {19.5f, 2.f}, {40.f, 2.f}};
    for (const auto& r : rows) {
        cameras->setCameraDepth(r.depth);
        // No time passes in this update, so the zoom follows the camera at once and is not sprung
        // like the sentence size.
        b->Update(0.f);
        // This is the actor's own scale, separate from the bubble's getScale(), which holds the
        // sprung sentence size and is 0 for this short line.
        EXPECT_FLOAT_EQ(b->getActor()->getScale().x, r.scale) << r.depth;
        EXPECT_FLOAT_EQ(b->getActor()->getScale().y, r.scale) << r.depth;
    }
}

} // namespace
} // namespace talkingbubbletest
