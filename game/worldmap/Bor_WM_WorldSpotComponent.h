#pragma once
// The entrance of a world on the world map: arriving on it makes it the
// current world and shows its recap, its sign shows the world's title, and
// its action (the land-of-the-dead world only, which is a level itself)
// loads its level; other worlds are entered by the lead ability's teleport
// to their level selection.
//
// Template record: the spot's. Instance record: the spot's.
// Main thread only.
#include "engine/actors/Actor.h"
#include "game/worldmap/Bor_WM_SpotComponent.h"

namespace ZOK {

class Bor_WM_WorldSpotComponent_Template : public Bor_WM_SpotComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_WorldSpotComponent_Template, Bor_WM_SpotComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_WorldSpotComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
};

class Bor_WM_WorldSpotComponent : public Bor_WM_SpotComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_WorldSpotComponent, Bor_WM_SpotComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_WorldSpotComponent, MemoryId::mId_Factory)

public:
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onSceneActive() override;
    void onEnter(int playMusic) override;
    void onExit() override;
    void onAction() override;
    void onConnection() override;

    const ActorRef& getSignActor() const { return m_signActor; }

protected:
    ActorRef m_signActor;
};

} // namespace ZOK
