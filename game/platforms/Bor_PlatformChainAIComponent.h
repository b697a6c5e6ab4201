#pragma once
// One platform of a chain that appears link by link as players use it: the
// platforms are actors linked parent to children. A player landing on,
// hanging from or wall-jumping off a platform makes its children appear and
// the platforms a set number of links behind it disappear; appearing and
// disappearing are the two tween sets of the platform's own TweenComponent.
// Each platform learns its parents from the EventSetTarget they send their
// children when their scene becomes active (and again on checkpoint loads;
// a parent already known is not added twice).
//
// The walk back to the disappearing platforms visits each platform at most
// once, so a parent graph that loops back on itself, or a depth larger than
// the level's chain, ends.
//
// Bor_PlatformChainAIComponent_Template's record: the disappear depth (u32,
// 1; 0 makes none disappear). The component stores no field. Main thread
// only; no update of its own.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class LinkComponent;
class TweenComponent;

class Bor_PlatformChainAIComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PlatformChainAIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlatformChainAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    u32 m_disappearDepth = 1;
};

class Bor_PlatformChainAIComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PlatformChainAIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlatformChainAIComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 AppearSet = 0x75BACA2Eu;
    static constexpr u32 DisappearSet = 0x9DD4F191u;

    typedef Vector<ActorRef, MemoryId::mId_Vector> ParentList;

    Bor_PlatformChainAIComponent();
    ~Bor_PlatformChainAIComponent() override;

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onSceneActive() override;
    void onCheckpointLoaded() override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;

    // An EventSetTarget naming this actor to each linked child.
    void sendDataToChildren() const;
    // The parent, unless it is already known.
    void receiveDataFromParent(const ActorRef& parent);
    void appear();
    void makeChildrenAppear();
    void forceParentsToDisappear();

    const ParentList& getParents() const { return m_parents; }
    i32 hasAppeared() const { return m_appeared; }

    // Chain platforms alive now (the walk never visits more).
    static u32 getLiveCount() { return s_liveCount; }
    // Appear and disappear sets played since the start of the run, by every
    // platform (the program's closing report).
    static u32 getAppearCount() { return s_appearCount; }
    static u32 getDisappearCount() { return s_disappearCount; }

private:
    typedef Vector<const Bor_PlatformChainAIComponent*, MemoryId::mId_Vector> VisitList;

    const Bor_PlatformChainAIComponent_Template* getChainTemplate() const;
    void playSet(u32 set);
    void disappear();
    // The shared-counter walk: at 1 the parents disappear; above 1 the
    // counter drops by one and the walk goes on in each parent not visited.
    void forceParentsToDisappear(u32& counter, VisitList& visited);
    void onUsed();

    LinkComponent* m_link = nullptr;
    TweenComponent* m_tween = nullptr;
    ParentList m_parents;
    i32 m_appeared = 0;

    static u32 s_liveCount;
    static u32 s_appearCount;
    static u32 s_disappearCount;
};

} // namespace ZOK
