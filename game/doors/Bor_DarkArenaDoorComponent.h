#pragma once
// The dark arena door: an arena door (it opens once every actor it guards is
// dead, ArenaDoorComponent) that, while still closed, answers a strike (the
// generic event StrikeEvent) with its reaction animation and goes back to
// its idle animation when that ends; a strike during the reaction is
// ignored. Opening pauses the wind the door blows (the actor's
// WindComponent, when it has one); after that strikes are ignored.
//
// Bor_DarkArenaDoorComponent_Template, after the arena door's open
// animation: the reaction animation, the idle animation (StringIDs). No
// instance fields.
//
// Main thread only.
#include "core/id/StringID.h"
#include "gameplay/components/ArenaDoorComponent.h"

namespace ZOK {

class WindComponent;

class Bor_DarkArenaDoorComponent_Template : public ArenaDoorComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_DarkArenaDoorComponent_Template, ArenaDoorComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_DarkArenaDoorComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    StringID m_hitAnim;
    StringID m_idleAnim;
};

class Bor_DarkArenaDoorComponent : public ArenaDoorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_DarkArenaDoorComponent, ArenaDoorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_DarkArenaDoorComponent, MemoryId::mId_Factory)

public:
    // The generic event's id that strikes the door.
    static constexpr u32 StrikeEvent = 0x69AFCB33u;

    ~Bor_DarkArenaDoorComponent() override {}

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    // The arena door's update, then the end of a reaction.
    void Update(f32 dt) override;
    void validate(int& valid) override { valid = 1; }
    // Open, then the wind paused.
    void openDoor() override;

    bool isHitPlaying() const { return m_hitPlaying; }
    WindComponent* getWindComponent() const { return m_windComponent; }
    // Strikes that started a reaction (the frame line's).
    u32 getReactions() const { return m_reactions; }

private:
    const Bor_DarkArenaDoorComponent_Template* getDarkTemplate() const;

    WindComponent* m_windComponent = nullptr;
    bool m_hitPlaying = false;
    u32 m_reactions = 0;
};

} // namespace ZOK
