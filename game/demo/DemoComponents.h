#pragma once
// Demo content: the two small component kinds that the demo level's actors
// are made of. The demo data tool writes them into actor templates and the
// scene; the program reads them back and runs them.
//
//   DemoMoverComponent   moves its actor back and forth along x, at the
//                        template's speed, at most the template's range
//                        from where it started, and counts its updates.
//                        Instance field: the direction it starts in.
//   DemoSpriteComponent  names the texture every actor of its template
//                        needs (the template's resource group), draws a
//                        quad round its actor in its tint and counts its
//                        draws. Instance field: a tint index.
#include "core/file/Path.h"
#include "core/types.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class DemoMoverComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoMoverComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoMoverComponent, MemoryId::mId_ConfigTemplate)

public:
    DemoMoverComponent() : m_direction(1), m_originX(0.f), m_offset(0.f), m_updates(0) {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;

    i32 getDirection() const { return m_direction; }
    void setDirection(i32 direction) { m_direction = direction < 0 ? -1 : 1; }
    u32 getUpdateCount() const { return m_updates; }
    f32 getOffset() const { return m_offset; }

    // Updates of every mover since start-up (main thread only).
    static u32 s_totalUpdates;

private:
    i32 m_direction; // +1 or -1
    f32 m_originX;   // where the actor started
    f32 m_offset;    // from the origin, within the range
    u32 m_updates;
};

class DemoMoverComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoMoverComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoMoverComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    DemoMoverComponent_Template() : m_speed(1.f), m_range(1.f) {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return DemoMoverComponent::GetClassCRCStatic(); }

    f32 getSpeed() const { return m_speed; }
    f32 getRange() const { return m_range; }
    void set(f32 speed, f32 range) {
        m_speed = speed;
        m_range = range;
    }

private:
    f32 m_speed; // units per second
    f32 m_range; // largest distance from the origin
};

class DemoSpriteComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoSpriteComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoSpriteComponent, MemoryId::mId_ConfigTemplate)

public:
    DemoSpriteComponent() : m_tint(0), m_draws(0), m_resourcesReady(0) {}
    // A quad still queued for the frame leaves the renderer's lists.
    ~DemoSpriteComponent() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    void Draw() override;
    void onResourceReady() override { ++m_resourcesReady; }

    i32 getTint() const { return m_tint; }
    void setTint(i32 tint) { m_tint = tint; }
    u32 getDrawCount() const { return m_draws; }
    // The quad queued by the last draw (kind 17).
    const GFX_3DQUAD& getQuad() const { return m_quad; }
    // Where the sprite's legend square goes on layer 0 (screen pixels).
    static Vec2d legendPosition(i32 tint);
    static constexpr f32 LegendSize = 24.f;
    // The quad is sorted this much behind its actor's depth: what else the
    // actor draws at that depth (a drifter's flip-book) goes over it,
    // whatever the two primitives' addresses (which order ties).
    static constexpr f32 BehindOwnDepth = 0.001f;
    // Times the actor's resources became ready.
    u32 getResourcesReadyCount() const { return m_resourcesReady; }

    // Draws of every sprite since start-up (main thread only).
    static u32 s_totalDraws;

private:
    i32 m_tint;
    u32 m_draws;
    u32 m_resourcesReady;
    GFX_3DQUAD m_quad;
    bool m_queued = false;
};

class DemoSpriteComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoSpriteComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoSpriteComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return DemoSpriteComponent::GetClassCRCStatic(); }
    // The texture joins the actor template's resource group.
    void onTemplateLoaded() override;

    const Path& getTexture() const { return m_texture; }
    void setTexture(const Path& texture) { m_texture = texture; }
    // The texture resource the template's group holds (invalid before the
    // template is loaded or without a texture).
    const ResourceID& getTextureId() const { return m_textureId; }
    void setTextureId(const ResourceID& id) { m_textureId = id; }

private:
    Path m_texture;
    ResourceID m_textureId;
};

} // namespace ZOK
