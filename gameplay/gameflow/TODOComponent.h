#pragma once
// An on-screen to-do note at its actor's place: a spawned text actor (one
// with a UITextBox) shows the text in a box of its own colours and size, is
// moved to the actor's screen position every frame and is enabled only
// while its box is on screen. EventActivate freezes and resumes the note.
#include "core/file/Path.h"
#include "core/string/String.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Spawner.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class TODOComponent_Template;

class TODOComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(TODOComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(TODOComponent, MemoryId::mId_Factory)

public:
    // The 2D depth rank of the note's box.
    static constexpr i32 NoteDepthRank = 14;

    TODOComponent();
    ~TODOComponent() override;

    // The note's fields, in the placed-object passes (0xC3) only.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Spawns the text actor and listens for EventActivate.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    // Queues the text actor's removal.
    void onActorClearComponents() override;
    void onEvent(Event* event) override;
    // Fills, moves and shows or hides the text actor.
    void Update(f32 dt) override;

    // 0xRRGGBBAA, each channel clamped to [0, 1], times 255, truncated.
    static u32 packColor(f32 a, f32 r, f32 g, f32 b);

    Actor* getTextActor() const { return m_textActor.getActor(); }
    // A text actor made elsewhere (tools and tests place one by hand).
    void setTextActor(const ActorRef& actor) { m_textActor = actor; }
    i32 isNoteActive() const { return m_active; }

    String m_text;
    i32 m_visible;
    f32 m_width;
    f32 m_height;
    f32 m_textSize;
    f32 m_textColorA, m_textColorR, m_textColorG, m_textColorB;
    f32 m_bgColorA, m_bgColorR, m_bgColorG, m_bgColorB;
    i32 m_centered;

private:
    const TODOComponent_Template* getTODOTemplate() const;

    SpawneeGenerator m_spawneeGenerator;
    ActorRef m_textActor;
    i32 m_active;
};

class TODOComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(TODOComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(TODOComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return TODOComponent::GetClassCRCStatic(); }

    Path m_textActorPath; // empty: no note
};

} // namespace ZOK
