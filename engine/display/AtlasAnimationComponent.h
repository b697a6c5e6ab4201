#pragma once
// A flip-book: one cell of a UV-atlas texture on a quad centred on the
// actor, stepping through the atlas cells in index order at the template's
// speed (cells per update at any frame time) and looping. Mirrored with a
// flipped actor; drawn in the world's depth-sorted list.
#include "core/file/Path.h"
#include "core/math/Vec2d.h"
#include "engine/display/AtlasDynamicObject.h"
#include "engine/display/GraphicComponent.h"

namespace ZOK {

class AtlasAnimationComponent_Template;

class AtlasAnimationComponent : public GraphicComponent {
    ZOK_DECLARE_CLASS_CRC(AtlasAnimationComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(AtlasAnimationComponent, MemoryId::mId_Factory)

public:
    AtlasAnimationComponent() {}

    bool needsDraw() const override { return true; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;
    void Draw() override;

    void updatePosition();
    // Advances the cell; a frame of dt 0 or less advances nothing.
    void updateAnimation(f32 dt);
    void updateAABB();

    const AtlasAnimationComponent_Template* getAtlasTemplate() const;
    AtlasDynamicObject& getBatch() { return m_batch; }
    const Vec2d* getCorners() const { return m_corners; }
    i32 getCurrentCell() const { return m_currentCell; }
    i32 getCellCount() const { return m_cellCount; }
    f32 getTimer() const { return m_timer; }

    // Over every flip-book since start-up (for reports): the cell quads
    // drawn, and the steps from one cell to another.
    static u32 s_totalQuads;
    static u32 s_totalSteps;

private:
    AtlasDynamicObject m_batch;
    Vec2d m_corners[4]; // top-left, bottom-left, bottom-right, top-right
    i32 m_currentCell = 0;
    i32 m_cellCount = 0;
    f32 m_timer = 0.f;
};

// Serialised after the graphic fields: texture, speed, width, height.
class AtlasAnimationComponent_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(AtlasAnimationComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(AtlasAnimationComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    AtlasAnimationComponent_Template() {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return AtlasAnimationComponent::GetClassCRCStatic(); }

    Path m_texture;
    f32 m_width = 1.f;
    f32 m_height = 1.f;
    f32 m_speed = 1.f;
};

} // namespace ZOK
