#pragma once
// A child of a music score (game/procedural/Bor_MusicScoreAIComponent.h):
// it waits, disabled, at a distance along the score's curve; the score
// enables it and sends it Bor_MusicScoreOpenEvent when the unrolling staff
// passes that distance (or at once when the score opens at once), and
// Bor_MusicScoreCloseEvent when the staff rolls back below it (the actor
// stays enabled). Both events go to its own actor with no sender; creatures
// that sit on the staff react to them.
//
// Bor_MusicScoreSnapComponent_Template has no field. The instance record,
// in the data passes only (0xC0): open distance, open factor, open value.
// Main thread only.
#include "core/id/ObjectRef.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Actor;

class Bor_MusicScoreSnapComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_MusicScoreSnapComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_MusicScoreSnapComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
};

class Bor_MusicScoreSnapComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_MusicScoreSnapComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_MusicScoreSnapComponent, MemoryId::mId_Factory)

public:
    // The first value of every open event.
    static constexpr i32 OpenEventKind = 5;

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void validate(int& valid) override { valid = 1; }

    void registerMusicScore(Actor* score, bool disable);
    void updateOpening(f32 length, bool instant);
    void updateClosing(f32 length);

    f32 m_openDistance = 0.f; // unrolled length at which it opens, and below which it closes
    f32 m_openFactor = 1.f;   // passed on in the open event
    u32 m_openValue = 0;      // likewise
    bool isOpened() const { return m_opened; }
    const ObjectRef& getMusicScore() const { return m_musicScore; }

private:
    ObjectRef m_musicScore;
    bool m_opened = false;
};

} // namespace ZOK
