#pragma once
// The tuning of the in-game follow camera. CamModifier_Template is the
// large parameter set (a camera carries one as its defaults, every modifier
// zone another); CamModifier the small per-placement set. The override masks
// (CamModifierOverride_Template, CamModifierOverride) say which of a zone's
// values replace the camera's while the camera is inside it.
// CamModifierUpdate is the working record the values travel through: a zone
// builds one, the camera keeps several and moves the values between them by
// copying, by a spring, or by a cross-fade across a zone border.
//
// Field order below is the cooked data order; bools are stored as ints.
#include <vector>

#include "core/container/AllocVector.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/MemoryId.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"

namespace ZOK {

class CSerializerObject;

// 53 fields, always stored. Distances in world units, times in seconds,
// factors per camera update.
struct CamModifier_Template {
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    f32 m_cameraModifierBlend = 0.f;                      // 1: spring factor towards a zone's values
    f32 m_cameraModifierInertie = 0.f;                    // 2: spring inertia
    Vec3d m_constraintDelayToActivate = Vec3d();          // 3
    Vec3d m_constraintDelayToDisable = Vec3d();           // 4
    f32 m_cameraLookAtOffsetYUp = 0.f;                    // 5
    f32 m_cameraLookAtOffsetYDown = 0.f;                  // 6
    Vec3d m_cameraLookAtOffset = Vec3d();                 // 7: z is the camera's distance
    Vec3d m_cameraLookAtOffsetMaxInMulti = Vec3d();       // 8
    f32 m_focale = 0.7853982f;                            // 9: radians
    i32 m_subjectDepthLocked = 0;                         // 10
    f32 m_zoneNeutralDepthMin = 8.f;                      // 11
    f32 m_zoneNeutralDepthMax = 22.f;                     // 12
    Vec2d m_zoneNeutralMin = Vec2d(0.1f, 0.1f);           // 13
    Vec2d m_zoneNeutralMax = Vec2d(2.f, 2.f);             // 14
    f32 m_zoneNeutralBlend = 0.01f;                       // 15
    Vec2d m_decenteringRatioMin = Vec2d(0.1f, 0.1f);      // 16
    Vec2d m_decenteringRatioMax = Vec2d(0.1f, 0.1f);      // 17
    Vec2d m_decenteringSpeedMin = Vec2d();                // 18
    Vec2d m_decenteringSpeedMax = Vec2d();                // 19
    Vec2d m_decenteringBlendMin = Vec2d();                // 20
    Vec2d m_decenteringBlendMax = Vec2d();                // 21
    Vec2d m_decenteringReserved = Vec2d();                // 22: read and kept
    Vec2d m_decenteringInertiaMin = Vec2d();              // 23
    Vec2d m_decenteringInertiaMax = Vec2d();              // 24
    Vec2d m_decenteringSmooth = Vec2d();                  // 25
    Vec2d m_decenteringDirectionSpeed = Vec2d();          // 26
    f32 m_decenteringDepthMin = 0.f;                      // 27
    f32 m_decenteringDepthMax = 0.f;                      // 28
    Vec2d m_cameraBaseSpeedMin = Vec2d();                 // 29
    Vec2d m_cameraBaseSpeedMax = Vec2d();                 // 30
    Vec2d m_cameraBaseBlendMin = Vec2d();                 // 31
    Vec2d m_cameraBaseBlendMax = Vec2d();                 // 32
    Vec2d m_cameraBaseSmooth = Vec2d();                   // 33
    f32 m_cameraBaseYBoost = 0.f;                         // 34
    f32 m_rayCastDownLength = 0.f;                        // 35
    f32 m_subjectLockBlendIn = 0.01f;                     // 36
    f32 m_subjectLockBlendOut = 0.1f;                     // 37
    f32 m_screenBaseJumpRatio = 0.f;                      // 38
    f32 m_screenBaseRatio = 0.f;                          // 39
    f32 m_subjectFadeOutTime = 0.f;                       // 40
    f32 m_subjectFadeInTime = 0.f;                        // 41
    Vec2d m_visibilityOffsetHorizontal = Vec2d(1.f, 1.f); // 42
    Vec2d m_visibilityOffsetVertical = Vec2d(1.f, 1.f);   // 43
    f32 m_leadSubjectBlendRatio = 0.5f;                   // 44
    f32 m_visibilityOffsetSpeed = 0.f;                    // 45
    f32 m_zoomInBlend = 0.f;                              // 46
    f32 m_zoomInInertie = 0.f;                            // 47
    f32 m_zoomInDelay = 0.f;                              // 48
    f32 m_zoomOutBlend = 0.f;                             // 49
    f32 m_zoomOutInertie = 0.f;                           // 50
    f32 m_noSubjectDriftTime = 0.f;                       // 51
    f32 m_subjectLeaveDriftTime = 0.f;                    // 52
    i32 m_useVisibilityOffset = 1;                        // 53
};

// A zone edge that may give way for a while: offset (how far it moves
// out), then the increase, hold and return times, in that data order.
struct ConstraintExtended {
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    f32 m_offset = 0.f;
    f32 m_timeToIncrease = 1.f;
    f32 m_timeToWait = 5.f;
    f32 m_timeToDecrease = 2.f;
};

// 14 fields, stored only under the instance-data flags (0xC3).
struct CamModifier {
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    i32 m_priority = 0;
    i32 m_constraintLeftIsActive = 1;
    i32 m_constraintRightIsActive = 1;
    i32 m_constraintTopIsActive = 1;
    i32 m_constraintBottomIsActive = 1;
    i32 m_constraintMatchView = 0;
    ConstraintExtended m_constraintExtendedLeft;
    ConstraintExtended m_constraintExtendedRight;
    ConstraintExtended m_constraintExtendedTop;
    ConstraintExtended m_constraintExtendedBottom;
    f32 m_borderBlendingEntry = 0.f; // strip on the side the map direction comes from
    f32 m_borderBlendingExit = 0.f;
    Vec2d m_zoneNeutral = Vec2d(); // 0 on an axis keeps the camera's margin
    i32 m_decenteringIsActive = 1;
};

// Which template values a zone imposes: seven flags, always stored.
struct CamModifierOverride_Template {
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    i32 m_cameraModifierBlend = 0;
    i32 m_cameraModifierInertie = 0;
    i32 m_constraintDelayToActivate = 0;
    i32 m_constraintDelayToDisable = 0;
    i32 m_cameraLookAtOffset = 0;
    i32 m_cameraLookAtOffsetMaxInMulti = 0;
    i32 m_focale = 0;
};

// Which instance values a zone imposes: five flags, stored under the
// instance-data flags; at run time also the zone template's mask.
struct CamModifierOverride {
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    const CamModifierOverride_Template* m_template = nullptr; // not stored
    i32 m_constraintLeftIsActive = 1;
    i32 m_constraintRightIsActive = 1;
    i32 m_constraintTopIsActive = 1;
    i32 m_constraintBottomIsActive = 1;
    i32 m_constraintMatchView = 1;
};

// The working record (never stored).
class CamModifierUpdate {
public:
    typedef void (*TemplateUpdate)(const CamModifier_Template& source, CamModifierUpdate& dest);
    typedef void (*ModifierUpdate)(const CamModifier& source, CamModifierUpdate& dest);

    // Both pointers; the map direction back to Vec2d::Right; the template's
    // values when there is a template; the five constraint flags from the
    // instance, or all 0 without one.
    void init(const CamModifier* modifier, const CamModifier_Template* modifierTemplate);
    // Map direction, visibility-offset switch and depth lock, then every
    // imposed value (template copiers, then instance copiers) into dest.
    void getModifierList(CamModifierUpdate& dest) const;
    // Empties both copier lists.
    void clear();
    // The plain fields from src; the look-at offsets spring towards src's.
    void setModifierList(CamModifierUpdate& src, f32 blend, f32 inertie);
    // The plain fields from inside; the look-at offsets cross-faded from
    // outside (weight 0) to inside (weight 1).
    void setModifierListByBorderBlending(CamModifierUpdate& inside, CamModifierUpdate& outside, f32 weight);

    // speed := (target - current) * blend + speed * inertie; current += speed.
    static void blendModifierVec3d(Vec3d& target, Vec3d& current, Vec3d& speed, f32 blend, f32 inertie);
    static void blendModifierF32(f32& target, f32& current, f32& speed, f32 blend, f32 inertie);
    // result := outside + (inside - outside) * weight.
    static void borderBlendingModifierVec3d(Vec3d& result, Vec3d& inside, Vec3d& outside, f32 weight);
    static void borderBlendingModifierF32(f32& result, f32& inside, f32& outside, f32 weight);

    // The value copiers.
    static void update_cameraModifierBlend(const CamModifier_Template& s, CamModifierUpdate& d);
    static void update_cameraModifierInertie(const CamModifier_Template& s, CamModifierUpdate& d);
    static void update_constraintDelayToActivate(const CamModifier_Template& s, CamModifierUpdate& d);
    static void update_constraintDelayToDisable(const CamModifier_Template& s, CamModifierUpdate& d);
    static void update_cameraLookAtOffsetMaxInMulti(const CamModifier_Template& s, CamModifierUpdate& d);
    static void update_cameraLookAtOffset(const CamModifier_Template& s, CamModifierUpdate& d);
    static void update_focale(const CamModifier_Template& s, CamModifierUpdate& d);
    static void update_constraintLeftIsActive(const CamModifier& s, CamModifierUpdate& d);
    static void update_constraintRightIsActive(const CamModifier& s, CamModifierUpdate& d);
    static void update_constraintTopIsActive(const CamModifier& s, CamModifierUpdate& d);
    static void update_constraintBottomIsActive(const CamModifier& s, CamModifierUpdate& d);
    static void update_constraintMatchView(const CamModifier& s, CamModifierUpdate& d);

    const CamModifier* m_modifier = nullptr;
    const CamModifier_Template* m_modifierTemplate = nullptr;
    f32 m_focale = 0.7853982f;
    f32 m_cameraLookAtOffsetYUp = 0.f;
    f32 m_cameraLookAtOffsetYDown = 0.f;
    Vec3d m_cameraLookAtOffset = Vec3d();
    Vec3d m_cameraLookAtOffsetMaxInMulti = Vec3d();
    Vec3d m_constraintDelayToActivate = Vec3d();
    Vec3d m_constraintDelayToDisable = Vec3d();
    Vec2d m_mapDirection = Vec2d(1.f, 0.f); // unit vector: where the level runs
    Vec3d m_cameraLookAtOffsetSpeed = Vec3d();
    Vec3d m_cameraLookAtOffsetMaxInMultiSpeed = Vec3d();
    f32 m_cameraModifierInertie = 0.f;
    f32 m_cameraModifierBlend = 0.f;
    i32 m_subjectDepthLocked = 0;
    i32 m_constraintLeftIsActive = 0;
    i32 m_constraintRightIsActive = 0;
    i32 m_constraintTopIsActive = 0;
    i32 m_constraintBottomIsActive = 0;
    i32 m_constraintMatchView = 0;
    f32 m_cameraLookAtOffsetYDir = 0.f;
    f32 m_cameraLookAtOffsetYDirSpeed = 0.f;
    i32 m_useVisibilityOffset = 1;
    std::vector<TemplateUpdate, AllocVector<TemplateUpdate, MemoryId::mId_ArrayPointer>> m_templateUpdates;
    std::vector<ModifierUpdate, AllocVector<ModifierUpdate, MemoryId::mId_ArrayPointer>> m_modifierUpdates;
};

} // namespace ZOK
