#pragma once
// A music staff: a textured ribbon along the curve of the actor's
// CurveComponent that unrolls and rolls up along it when triggered (an
// EventTrigger toggles it). Its width starts at m_startWidth and waves
// around m_baseWidth along the rest; its tip fades out over its last 2
// units; the texture may scroll with the tip. Children bound to the score
// that carry a Bor_MusicScoreSnapComponent wait, disabled, at a distance
// along the curve: each is enabled and told with Bor_MusicScoreOpenEvent
// when the staff reaches it and told with Bor_MusicScoreCloseEvent when it
// rolls back past it.
//
// States: 0 Closed, 1 Opening, 2 Open, 3 Closing.
//
// Bor_MusicScoreAIComponent_Template's record, after the graphic base's:
// texture path, texture length, start width, base width, width wave
// amplitude, width wave frequency (radians per curve point), deploy speed,
// scroll texture, an unread factor, open effect, close effect. The
// instance's, after the graphic base's and in the data passes only (0xC3):
// start open.
//
// The children's side is game/procedural/Bor_MusicScoreSnapComponent.h.
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/BezierPatch.h"
#include "engine/display/GraphicComponent.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class CurveComponent;
class FXControllerComponent;

class Bor_MusicScoreAIComponent_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_MusicScoreAIComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_MusicScoreAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Path m_texturePath;
    f32 m_textureLength = 0.f; // curve length of one texture repeat; the data must set it
    f32 m_startWidth = 1.f;
    f32 m_baseWidth = 1.f;
    f32 m_widthWaveAmplitude = 0.f;
    f32 m_widthWaveFrequency = 0.f; // radians per curve point
    f32 m_deploySpeed = 5.f;        // curve length per second
    i32 m_scrollTexture = 1;        // the texture is anchored at the moving tip
    f32 m_extraFactor = 0.2f;       // read, not used
    StringID m_openFx;
    StringID m_closeFx;
};

class Bor_MusicScoreAIComponent : public GraphicComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_MusicScoreAIComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_MusicScoreAIComponent, MemoryId::mId_Factory)

public:
    enum State : u32 { State_Closed = 0, State_Opening = 1, State_Open = 2, State_Closing = 3 };
    enum ChildMessage : u32 {
        Message_Register = 0,
        Message_Opening = 1,
        Message_OpenAtOnce = 2,
        Message_Closing = 3,
    };
    // The tip fades out over this much of the staff.
    static constexpr f32 TipFadeLength = 2.f;

    struct SegmentMusic {
        BezierPatch m_drawer;
        f32 m_startWidth = 0.f;
        f32 m_endWidth = 0.f;
        // What its last draw handed to the drawer.
        BezierPatchParams m_lastParams;
        bool m_drawnLastFrame = false;
    };

    Bor_MusicScoreAIComponent() = default;
    ~Bor_MusicScoreAIComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onEvent(Event* event) override;
    void validate(int& valid) override { valid = 1; }

    void init(bool open);
    void open();
    void close();
    void sendMessageToChilds(ChildMessage kind);

    State getState() const { return m_state; }
    static const char* stateName(State state);
    f32 getDeployLength() const { return m_deployLength; }
    const Vector<SegmentMusic>& getSegments() const { return m_segments; }
    i32 getStartOpen() const { return m_startOpen; }
    void setStartOpen(i32 open) { m_startOpen = open; }
    f32 getCurveLength() const;
    // The texture's u for a length of staff: 0 (no repeat) without a
    // texture length above 0.
    static f32 uOf(f32 length, f32 textureLength) { return textureLength > 0.f ? length / textureLength : 0.f; }

private:
    const Bor_MusicScoreAIComponent_Template* getScoreTemplate() const {
        return static_cast<const Bor_MusicScoreAIComponent_Template*>(m_template);
    }
    void updateDeploy(f32 dt);
    void growAABB();
    void playSound(const StringID& fx);

    i32 m_startOpen = 0;
    CurveComponent* m_curve = nullptr;
    FXControllerComponent* m_fxController = nullptr;
    ResourceID m_texture;
    f32 m_deployLength = 0.f;
    State m_state = State_Closed;
    Vector<SegmentMusic> m_segments;
    bool m_childrenRegistered = false;
};

} // namespace ZOK
