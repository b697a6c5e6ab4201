/*
 * Checks three small animation pieces apart from each other. The atlas player turns a list of
 * keys, each an atlas index with a frame count, into a looping frame counter, and the atlas itself
 * is written and read back as bytes. The synchronized component asks for an animation at each
 * activation event, and the simple render component takes over the drawing of an anim light found
 * on its actor. Each test builds its own objects and shares no state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/EventActivate.h"
#include "engine/events/IEventListener.h"
#include "gameplay/anim/AnimationAtlas.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "gameplay/anim/SynchronizedAnimComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/services/GameplayFactoryFiller.h"

namespace simpleanimtest {

using namespace ZOK;

// Each pair is an atlas index followed by the number of frames it stays current.
AnimationAtlas atlasOf(std::vector<std::pair<u32, u32>> keys) {
    AnimationAtlas a;
    for (const auto& k : keys)
        a.m_keys.push_back({k.first, k.second});
    return a;
}

// The keys give 2 + 0 + 1 = 3 frames: frames 0 and 1 show atlas 3, frame 2 shows atlas 7, and the
// next update wraps to frame 0. Setting frame 5 wraps the same way, to 5 - 3 = 2.
TEST(AnimationAtlasTest, ThePlayerWalksTheKeysAndLoops) {
    const AnimationAtlas a = atlasOf({{3, 2}, {5, 0}, {7, 1}});
    AnimationAtlasPlayer p;
    p.init(&a);
    EXPECT_EQ(p.getTotalFrames(), 3u);
    std::vector<u32> seen{p.getCurAtlas()};
    for (int i = 0; i < 5; ++i) {
        p.update();
        seen.push_back(p.getCurAtlas());
    }
    EXPECT_EQ(seen, (std::vector<u32>{3, 3, 7, 3, 3, 7})) << "a key of 0 frames is never current";
    p.setFrame(5);
    EXPECT_EQ(p.getCurFrame(), 2u);

    // A list without keys and one whose keys all have 0 frames both total 0, where there is
    // nothing to wrap against. The frame then stays at 0 whatever is set, and the atlas reads 0
    // rather than the first key's 4.
    for (const AnimationAtlas& empty : {atlasOf({}), atlasOf({{4, 0}, {6, 0}})}) {
        AnimationAtlasPlayer q;
        q.init(&empty);
        EXPECT_EQ(q.getTotalFrames(), 0u);
        q.update();
        EXPECT_EQ(q.getCurFrame(), 0u);
        q.setFrame(9);
        EXPECT_EQ(q.getCurFrame(), 0u);
        EXPECT_EQ(q.getCurAtlas(), 0u);
    }
}

TEST(AnimationAtlasTest, TheRecordIsACountThenKeyPairs) {
    AnimationAtlas a = atlasOf({{3, 2}, {7, 1}});
    ArchiveMemory out;
    {
        CSerializerObjectBinary s(&out);
        a.Serialize(&s, ESerializeFlag_DataWrite);
    }
    const std::vector<u8> bytes(out.getData(), out.getData() + out.getSize());
    // Each value takes four bytes, high byte first: the count 2, then index 3 with 2 frames, then
    // index 7 with 1 frame.
    EXPECT_EQ(bytes, (std::vector<u8>{0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0, 1}));
    AnimationAtlas back;
    {
        ArchiveMemory in(bytes.data(), u32(bytes.size()));
        CSerializerObjectBinary s(&in);
        back.Serialize(&s, ESerializeFlag_DataRead);
        ASSERT_FALSE(s.hasFailed());
    }
    ASSERT_EQ(back.m_keys.size(), 2u);
    EXPECT_EQ(back.m_keys[1].m_atlasIndex, 7u);
    // A count past the bytes left fails the read.
    std::vector<u8> bad{0, 0, 0, 9, 0, 0, 0, 3};
    // The count claims 9 keys of eight bytes each, but only four bytes follow it.
    ArchiveMemory in(bad.data(), u32(bad.size()));
    CSerializerObjectBinary s(&in);
    AnimationAtlas none;
    none.Serialize(&s, ESerializeFlag_DataRead);
    EXPECT_TRUE(s.hasFailed());
}

class RecordingAnimated final : public AnimatedComponent {
public:
    void setAnim(const StringID& name, u32) override { log.push_back(name); }
    std::vector<StringID> log;
};

class UpdatedLog final : public IEventListener {
public:
    // The comparison adds 1 for an EventAnimUpdated and 0 for any other event.
    void onEvent(Event* e) override { count += DynamicCast<EventAnimUpdated>(e) != nullptr; }
    int count = 0;
};

// The first "on" in the log comes from loading, before any event, so the component starts out
// active. Deactivating then asks for the inactive animation, which the template leaves unset.
TEST(SynchronizedAnimTest, ActivationSwitchesTheAnimation) {
    SynchronizedAnimComponent_Template tpl;
    tpl.m_activeAnim = StringID("on");
    Actor actor;
    RecordingAnimated* anim = new RecordingAnimated();
    actor.addComponent(anim);
    SynchronizedAnimComponent* c = new SynchronizedAnimComponent();
    c->setTemplate(&tpl);
    actor.addComponent(c);
    c->onActorLoaded(Pickable::HotReloadType(0));
    EventActivate e;
    e.setActivate(0);
    c->onEvent(&e);
    e.setActivate(1);
    c->onEvent(&e);
    c->onEvent(&e);
    EXPECT_EQ(anim->log, (std::vector<StringID>{StringID("on"), StringID(), StringID("on"), StringID("on")}))
        << "an invalid inactive animation is still asked for; every event asks again";
}

TEST(RenderSimpleAnimTest, TakesOverTheDrawAndWaitsForALoadedAnimation) {
    ActorsManager actors;
    GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
    Actor actor;
    RenderSimpleAnimComponent_Template tpl;
    RenderSimpleAnimComponent* bare = static_cast<RenderSimpleAnimComponent*>(tpl.createComponent());
    actor.addComponent(bare);
    bare->onActorLoaded(Pickable::HotReloadType(0));
    // Without an anim light on the actor there is nothing to draw, so the component asks for
    // neither pass.
    EXPECT_FALSE(bare->needsDraw());
    EXPECT_FALSE(bare->needsDraw2D());
    UpdatedLog log;
    actor.registerEvent(EventAnimUpdated::GetClassCRCStatic(), &log);
    bare->Update(0.1f);
    EXPECT_EQ(log.count, 0) << "no anim light";

    Actor lit;
    AnimLightComponent* light = new AnimLightComponent();
    // The light is added before the render component loads, since loading is where the takeover
    // happens.
    lit.addComponent(light);
    RenderSimpleAnimComponent* c = new RenderSimpleAnimComponent();
    lit.addComponent(c);
    c->onActorLoaded(Pickable::HotReloadType(0));
    // The flag silences the light's own draw while the render component reports one instead, so
    // the light is not drawn twice.
    EXPECT_EQ(light->m_externalDraw, 1);
    EXPECT_FALSE(light->needsDraw());
    EXPECT_TRUE(light->isSynchronous());
    EXPECT_TRUE(c->needsDraw()) << "a light without a 2D template draws in the 3D pass";
    EXPECT_FALSE(c->needsDraw2D());
    // The same log listens to both actors; its count is still 0 from the first, so any event from
    // either would show.
    lit.registerEvent(EventAnimUpdated::GetClassCRCStatic(), &log);
    c->Update(0.1f);
    EXPECT_EQ(log.count, 0) << "not loaded: no event";
    EXPECT_EQ(c->getComputeBones(), 1);
}

} // namespace simpleanimtest
