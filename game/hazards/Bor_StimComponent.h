#pragma once
// A shape that hurts: every frame the current shape of the ShapeComponent
// base sends a punch stim swept from the shape's last position to its
// current one, so that whatever it passes over receives the hit. The first
// stim after load, and after being switched on again (setDisabled), is not
// swept: start and end are the same point. By default a stim goes out only
// while the doubled swept box is in the main view (the view test runs
// before any stim is asked for, so an off-screen hazard costs nothing); a
// hazard standing between the camera and the level still counts as seen.
// While its actor is active the hazard is filed in the AI manager with its
// faction, so AI characters know of it; pausing the component (the wave
// ball does) stops its stims and takes it out of the AI manager, and
// resuming puts both back.
//
// Template record: the shape template's fields, then faction, fixed-angle
// switch, fixed angle, angle offset (radians), punch type, hit level, punch
// parameter, a reserved word, the AI-manager switch, the on-screen switch
// and the no-rehit switch. No instance record. Main thread only.
#include "core/math/AABB.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "gameplay/triggers/ShapeComponent.h"

namespace ZOK {

class Bor_StimComponent_Template : public ShapeComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_StimComponent_Template, ShapeComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_StimComponent_Template, MemoryId::mId_Factory)

public:
    // Stream bytes of the fields after the shape template's: eleven words.
    static constexpr u32 OwnFieldBytes = 44;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    u32 m_faction = 0;
    i32 m_useFixedAngle = 0;
    Angle m_fixedAngle;  // radians
    Angle m_angleOffset; // radians, added to the actor's angle
    i32 m_punchType = 0; // the punch's received-hit type
    u32 m_hitLevel = 0;
    i32 m_punchParam = 0; // the punch's integer after its first float
    i32 m_reserved = 0;   // read by nothing here
    i32 m_registerInAIManager = 1;
    i32 m_onScreenOnly = 1;
    i32 m_noRehitBySameSender = 0; // the punch's repeat guard
};

class Bor_StimComponent : public ShapeComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_StimComponent, ShapeComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_StimComponent, MemoryId::mId_Factory)

public:
    // The swept box is scaled by this about its centre for the view test.
    static constexpr f32 k_shapeAABBScale = 2.f;

    Bor_StimComponent() = default;
    // Out of the AI manager before the shape base goes.
    ~Bor_StimComponent() override;

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onDepthChanged(f32 oldZ, f32 newZ) override;

    // Switching back on after being off restarts the sweep.
    void setDisabled(int disabled);
    int isDisabled() const { return m_disabled; }
    u32 getFaction() const;
    // The fixed hit direction used while the template asks for one
    // (radians); bosses turn it at run time.
    void setAngle(f32 angle) { m_angle = angle; }
    f32 getAngle() const { return m_angle; }
    // The hit direction: the fixed angle, or the actor's plus the offset.
    Vec2d getHitDirection() const;

    const Vec2d& getPreviousPos() const { return m_previousPos; }
    const AABB& getSweptBox() const { return m_sweptBox; }
    int isRegistered() const { return m_registered; }
    // Whether a box at a depth is in the main view: the camera's point
    // inside the box grown by the view's half extent at the depth distance
    // (either side of the camera). Without a main camera, yes.
    static bool isBoxInView(const AABB& box, f32 depth);

    // Punch stims this component has sent, and all of them have.
    u32 getSentCount() const { return m_sentCount; }
    static u32 getSentTotal() { return s_sentTotal; }

private:
    const Bor_StimComponent_Template* getStimTemplate() const {
        return static_cast<const Bor_StimComponent_Template*>(m_template);
    }
    void registerObjects();
    void unregisterObjects();

    i32 m_disabled = 0;
    f32 m_angle = 0.f;
    Vec2d m_previousPos; // (0, 0): none
    i32 m_registered = 0;
    AABB m_sweptBox;
    u32 m_sentCount = 0;
    static u32 s_sentTotal;
};

} // namespace ZOK
