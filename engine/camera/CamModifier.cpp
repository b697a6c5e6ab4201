/*
 * Stores the camera modifier records and turns them into the values a camera uses.
 * CamModifierUpdate::init takes its starting values from a modifier and its template and keeps
 * both pointers; getModifierList then runs the listed update functions, which copy single fields
 * from those two records into a destination. The result is applied to another CamModifierUpdate in
 * one of two ways: setModifierList eases towards it over repeated calls, while
 * setModifierListByBorderBlending mixes two sets by a weight in one call. In the serializers,
 * fields are passed without names, so the order of the calls is the layout of the data.
 */
#include "engine/camera/CamModifier.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

namespace {

// The usual wrapper: an unnamed group around the fields.
template <class T>
void serializeGroup(T& object, CSerializerObject* serializer, ESerializeFlags flags) {
    // When the group does not open, the object keeps its present values and nothing is closed;
    // open and close stay paired.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        object.SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

// One common bit with the mask is enough. The instance records test this before touching their
// fields; the template records do not and serialize under whatever flags they get.
bool isInstanceData(ESerializeFlags flags) { return (flags & ESerializeFlag_DataOrEdit) != 0; }

// A bool kept and stored as a 32-bit int (0 = false).
void serializeBool(CSerializerObject* serializer, i32& value) {
    // The serializer works on a local int, and the field changes only on reading. The number read
    // is kept as it is, so a stored 2 stays 2 and is not turned into 1.
    int v = value;
    serializer->Serialize(nullptr, v);
    if (serializer->isReading())
        value = v;
}

} // namespace

void CamModifier_Template::Serialize(CSerializerObject* s, ESerializeFlags flags) { serializeGroup(*this, s, flags); }

void CamModifier_Template::SerializeImpl(CSerializerObject* s, ESerializeFlags) {
    // Moving, adding or dropping a call here shifts the meaning of what follows it in existing
    // data. New code has to keep this sequence even where related fields stand apart.
    s->Serialize(nullptr, m_cameraModifierBlend);
    s->Serialize(nullptr, m_cameraModifierInertie);
    s->Serialize(nullptr, m_constraintDelayToActivate);
    s->Serialize(nullptr, m_constraintDelayToDisable);
    s->Serialize(nullptr, m_cameraLookAtOffsetYUp);
    s->Serialize(nullptr, m_cameraLookAtOffsetYDown);
    s->Serialize(nullptr, m_cameraLookAtOffset);
    s->Serialize(nullptr, m_cameraLookAtOffsetMaxInMulti);
    s->Serialize(nullptr, m_focale);
    // Goes through the int helper in the middle of the plain fields; it holds its place in the
    // sequence like the others.
    serializeBool(s, m_subjectDepthLocked);
    s->Serialize(nullptr, m_zoneNeutralDepthMin);
    s->Serialize(nullptr, m_zoneNeutralDepthMax);
    s->Serialize(nullptr, m_zoneNeutralMin);
    s->Serialize(nullptr, m_zoneNeutralMax);
    s->Serialize(nullptr, m_zoneNeutralBlend);
    s->Serialize(nullptr, m_decenteringRatioMin);
    s->Serialize(nullptr, m_decenteringRatioMax);
    s->Serialize(nullptr, m_decenteringSpeedMin);
    s->Serialize(nullptr, m_decenteringSpeedMax);
    s->Serialize(nullptr, m_decenteringBlendMin);
    s->Serialize(nullptr, m_decenteringBlendMax);
    s->Serialize(nullptr, m_decenteringReserved);
    s->Serialize(nullptr, m_decenteringInertiaMin);
    s->Serialize(nullptr, m_decenteringInertiaMax);
    s->Serialize(nullptr, m_decenteringSmooth);
    s->Serialize(nullptr, m_decenteringDirectionSpeed);
    s->Serialize(nullptr, m_decenteringDepthMin);
    s->Serialize(nullptr, m_decenteringDepthMax);
    s->Serialize(nullptr, m_cameraBaseSpeedMin);
    s->Serialize(nullptr, m_cameraBaseSpeedMax);
    s->Serialize(nullptr, m_cameraBaseBlendMin);
    s->Serialize(nullptr, m_cameraBaseBlendMax);
    s->Serialize(nullptr, m_cameraBaseSmooth);
    s->Serialize(nullptr, m_cameraBaseYBoost);
    s->Serialize(nullptr, m_rayCastDownLength);
    s->Serialize(nullptr, m_subjectLockBlendIn);
    s->Serialize(nullptr, m_subjectLockBlendOut);
    s->Serialize(nullptr, m_screenBaseJumpRatio);
    s->Serialize(nullptr, m_screenBaseRatio);
    s->Serialize(nullptr, m_subjectFadeOutTime);
    s->Serialize(nullptr, m_subjectFadeInTime);
    s->Serialize(nullptr, m_visibilityOffsetHorizontal);
    s->Serialize(nullptr, m_visibilityOffsetVertical);
    s->Serialize(nullptr, m_leadSubjectBlendRatio);
    s->Serialize(nullptr, m_visibilityOffsetSpeed);
    s->Serialize(nullptr, m_zoomInBlend);
    s->Serialize(nullptr, m_zoomInInertie);
    s->Serialize(nullptr, m_zoomInDelay);
    s->Serialize(nullptr, m_zoomOutBlend);
    s->Serialize(nullptr, m_zoomOutInertie);
    s->Serialize(nullptr, m_noSubjectDriftTime);
    s->Serialize(nullptr, m_subjectLeaveDriftTime);
    // Stored last, away from the other visibility offset fields; grouping it with them would
    // change the layout.
    serializeBool(s, m_useVisibilityOffset);
}

void ConstraintExtended::Serialize(CSerializerObject* s, ESerializeFlags flags) {
    // The member's group, then the class's.
    if (s->OpenObjectGroup(nullptr, 0)) {
        // The inner group may fail to open without harm to the nesting: the outer one is closed
        // here in either case.
        serializeGroup(*this, s, flags);
        s->CloseObjectGroup();
    }
}

void ConstraintExtended::SerializeImpl(CSerializerObject* s, ESerializeFlags flags) {
    // The groups are opened before this test, so with other flags they are still there but hold no
    // fields.
    if (!isInstanceData(flags))
        return;
    s->Serialize(nullptr, m_offset);
    s->Serialize(nullptr, m_timeToIncrease);
    s->Serialize(nullptr, m_timeToWait);
    s->Serialize(nullptr, m_timeToDecrease);
}

void CamModifier::Serialize(CSerializerObject* s, ESerializeFlags flags) { serializeGroup(*this, s, flags); }

void CamModifier::SerializeImpl(CSerializerObject* s, ESerializeFlags flags) {
    if (!isInstanceData(flags))
        return;
    s->Serialize(nullptr, m_priority);
    serializeBool(s, m_constraintLeftIsActive);
    serializeBool(s, m_constraintRightIsActive);
    serializeBool(s, m_constraintTopIsActive);
    serializeBool(s, m_constraintBottomIsActive);
    serializeBool(s, m_constraintMatchView);
    // The four sides go through Serialize, not SerializeImpl, so that each gets its own pair of
    // groups. They sit between the flags and the border blending values, in the order left, right,
    // top, bottom.
    m_constraintExtendedLeft.Serialize(s, flags);
    m_constraintExtendedRight.Serialize(s, flags);
    m_constraintExtendedTop.Serialize(s, flags);
    m_constraintExtendedBottom.Serialize(s, flags);
    s->Serialize(nullptr, m_borderBlendingEntry);
    s->Serialize(nullptr, m_borderBlendingExit);
    s->Serialize(nullptr, m_zoneNeutral);
    serializeBool(s, m_decenteringIsActive);
}

void CamModifierOverride_Template::Serialize(CSerializerObject* s, ESerializeFlags flags) {
    serializeGroup(*this, s, flags);
}

void CamModifierOverride_Template::SerializeImpl(CSerializerObject* s, ESerializeFlags) {
    // The members here are ints used as yes or no, although CamModifier_Template has members of
    // the same names that hold the values themselves. The two records therefore cannot share a
    // serializer.
    serializeBool(s, m_cameraModifierBlend);
    serializeBool(s, m_cameraModifierInertie);
    serializeBool(s, m_constraintDelayToActivate);
    serializeBool(s, m_constraintDelayToDisable);
    serializeBool(s, m_cameraLookAtOffset);
    serializeBool(s, m_cameraLookAtOffsetMaxInMulti);
    serializeBool(s, m_focale);
}

void CamModifierOverride::Serialize(CSerializerObject* s, ESerializeFlags flags) { serializeGroup(*this, s, flags); }

void CamModifierOverride::SerializeImpl(CSerializerObject* s, ESerializeFlags flags) {
    if (!isInstanceData(flags))
        return;
    // The same five flags, in the same order, as in CamModifier, but without the priority before
    // them or the extended constraints after them.
    serializeBool(s, m_constraintLeftIsActive);
    serializeBool(s, m_constraintRightIsActive);
    serializeBool(s, m_constraintTopIsActive);
    serializeBool(s, m_constraintBottomIsActive);
    serializeBool(s, m_constraintMatchView);
}

// --- CamModifierUpdate ---------------------------------------------------------

void CamModifierUpdate::init(const CamModifier* modifier, const CamModifier_Template* modifierTemplate) {
    // Both records are kept by pointer and read again by getModifierList, so they must stay alive
    // until another init replaces them or this object is no longer used.
    m_modifier = modifier;
    m_modifierTemplate = modifierTemplate;
    m_mapDirection = Vec2d::Right;
    // Without a template the fields below keep what they held before the call; they are not reset.
    if (const CamModifier_Template* t = modifierTemplate) {
        m_focale = t->m_focale;
        m_cameraLookAtOffsetYUp = t->m_cameraLookAtOffsetYUp;
        m_cameraLookAtOffsetYDown = t->m_cameraLookAtOffsetYDown;
        m_cameraLookAtOffset = t->m_cameraLookAtOffset;
        m_cameraLookAtOffsetMaxInMulti = t->m_cameraLookAtOffsetMaxInMulti;
        m_constraintDelayToActivate = t->m_constraintDelayToActivate;
        m_constraintDelayToDisable = t->m_constraintDelayToDisable;
        m_cameraModifierInertie = t->m_cameraModifierInertie;
        m_cameraModifierBlend = t->m_cameraModifierBlend;
        m_subjectDepthLocked = t->m_subjectDepthLocked;
        m_useVisibilityOffset = t->m_useVisibilityOffset;
    }
    // Unlike the template's fields, these are reset when their source is null: no modifier means
    // that no constraint is active.
    m_constraintLeftIsActive = modifier ? modifier->m_constraintLeftIsActive : 0;
    m_constraintRightIsActive = modifier ? modifier->m_constraintRightIsActive : 0;
    m_constraintTopIsActive = modifier ? modifier->m_constraintTopIsActive : 0;
    m_constraintBottomIsActive = modifier ? modifier->m_constraintBottomIsActive : 0;
    m_constraintMatchView = modifier ? modifier->m_constraintMatchView : 0;
}

void CamModifierUpdate::getModifierList(CamModifierUpdate& dest) const {
    // These three are copied directly from this object's own values, so the destination gets them
    // even when both lists are empty or both records are null.
    dest.m_mapDirection = m_mapDirection;
    dest.m_useVisibilityOffset = m_useVisibilityOffset;
    dest.m_subjectDepthLocked = m_subjectDepthLocked;
    // A field of the destination that no listed function writes keeps its earlier value, which
    // lets several sources fill one destination in turn, the later one winning where they overlap.
    // A null record skips its whole list, as the functions take it by reference.
    if (m_modifierTemplate)
        for (TemplateUpdate update : m_templateUpdates)
            update(*m_modifierTemplate, dest);
    if (m_modifier)
        for (ModifierUpdate update : m_modifierUpdates)
            update(*m_modifier, dest);
}

void CamModifierUpdate::clear() {
    // Only the lists are emptied. The two record pointers and the values copied by init stay, so
    // getModifierList can still be called and then passes on just its three direct fields.
    m_templateUpdates.clear();
    m_modifierUpdates.clear();
}

namespace {

// The fields both setModifierList forms copy as they are.
void copyPlainFields(CamModifierUpdate& d, const CamModifierUpdate& s) {
    // Flags, delays and factors take their new value in one step. Blending a flag would give
    // numbers between 0 and 1 that an int cannot hold.
    d.m_constraintLeftIsActive = s.m_constraintLeftIsActive;
    d.m_constraintRightIsActive = s.m_constraintRightIsActive;
    d.m_constraintTopIsActive = s.m_constraintTopIsActive;
    d.m_constraintBottomIsActive = s.m_constraintBottomIsActive;
    d.m_constraintMatchView = s.m_constraintMatchView;
    d.m_useVisibilityOffset = s.m_useVisibilityOffset;
    // A vector, yet copied whole: a change of direction is not eased, unlike the look-at offsets.
    d.m_mapDirection = s.m_mapDirection;
    d.m_constraintDelayToActivate = s.m_constraintDelayToActivate;
    d.m_constraintDelayToDisable = s.m_constraintDelayToDisable;
    d.m_cameraModifierBlend = s.m_cameraModifierBlend;
    d.m_cameraModifierInertie = s.m_cameraModifierInertie;
}

} // namespace

void CamModifierUpdate::setModifierList(CamModifierUpdate& src, f32 blend, f32 inertie) {
    // This also copies the source's own blend and inertia factors into this object, but the easing
    // below uses the two arguments, not those fields.
    copyPlainFields(*this, src);
    // Each eased value has a speed member of its own that lives between calls. Sharing one between
    // two values would carry the motion of one over into the other.
    blendModifierVec3d(src.m_cameraLookAtOffset, m_cameraLookAtOffset, m_cameraLookAtOffsetSpeed, blend, inertie);
    blendModifierVec3d(src.m_cameraLookAtOffsetMaxInMulti, m_cameraLookAtOffsetMaxInMulti,
                       m_cameraLookAtOffsetMaxInMultiSpeed, blend, inertie);
    blendModifierF32(src.m_cameraLookAtOffsetYDir, m_cameraLookAtOffsetYDir, m_cameraLookAtOffsetYDirSpeed, blend,
                     inertie);
}

void CamModifierUpdate::setModifierListByBorderBlending(CamModifierUpdate& inside, CamModifierUpdate& outside,
                                                        f32 weight) {
    // The plain fields come from the inside set whatever the weight is, so even at weight 0, where
    // the offsets equal the outside ones, the flags and delays are those of the inside.
    copyPlainFields(*this, inside);
    borderBlendingModifierVec3d(m_cameraLookAtOffset, inside.m_cameraLookAtOffset, outside.m_cameraLookAtOffset,
                                weight);
    borderBlendingModifierVec3d(m_cameraLookAtOffsetMaxInMulti, inside.m_cameraLookAtOffsetMaxInMulti,
                                outside.m_cameraLookAtOffsetMaxInMulti, weight);
    borderBlendingModifierF32(m_cameraLookAtOffsetYDir, inside.m_cameraLookAtOffsetYDir,
                              outside.m_cameraLookAtOffsetYDir, weight);
}

void CamModifierUpdate::blendModifierF32(f32& target, f32& current, f32& speed, f32 blend, f32 inertie) {
    // The speed is a share of the remaining distance plus a share of the previous speed. With
    // target 10, current 0, speed 0, blend 0.1 and inertie 0.5, the first call gives speed 1 and
    // current 1, the second speed 0.9 + 0.5 = 1.4 and current 2.4. No frame time enters, so the
    // pace depends on how often this is called. A high inertie can carry current past the target
    // before it comes back: with blend 0.5 and inertie 0.8 the same start gives 5, then 11.5.
    speed = (target - current) * blend + speed * inertie;
    current += speed;
}

void CamModifierUpdate::blendModifierVec3d(Vec3d& target, Vec3d& current, Vec3d& speed, f32 blend, f32 inertie) {
    // The axes are eased separately, so one that is at its target with no speed stays still while
    // the others move.
    blendModifierF32(target.x, current.x, speed.x, blend, inertie);
    blendModifierF32(target.y, current.y, speed.y, blend, inertie);
    blendModifierF32(target.z, current.z, speed.z, blend, inertie);
}

void CamModifierUpdate::borderBlendingModifierF32(f32& result, f32& inside, f32& outside, f32 weight) {
    // Weight 0 gives the outside value and 1 the inside one: outside 2, inside 6 and weight 0.25
    // give 3. The weight is not clamped, so a value beyond that range goes past the two ends. The
    // sum is complete before it is stored, so result may be the same variable as either input.
    result = outside + (inside - outside) * weight;
}

void CamModifierUpdate::borderBlendingModifierVec3d(Vec3d& result, Vec3d& inside, Vec3d& outside, f32 weight) {
    borderBlendingModifierF32(result.x, inside.x, outside.x, weight);
    borderBlendingModifierF32(result.y, inside.y, outside.y, weight);
    borderBlendingModifierF32(result.z, inside.z, outside.z, weight);
}

void CamModifierUpdate::update_cameraModifierBlend(const CamModifier_Template& s, CamModifierUpdate& d) {
    // Each update function from here on writes a single field of d and leaves the rest alone,
    // which is what lets a list of them select the fields to override. A new overridable field
    // needs a function of this form.
    d.m_cameraModifierBlend = s.m_cameraModifierBlend;
}
void CamModifierUpdate::update_cameraModifierInertie(const CamModifier_Template& s, CamModifierUpdate& d) {
    d.m_cameraModifierInertie = s.m_cameraModifierInertie;
}
void CamModifierUpdate::update_constraintDelayToActivate(const CamModifier_Template& s, CamModifierUpdate& d) {
    d.m_constraintDelayToActivate = s.m_constraintDelayToActivate;
}
void CamModifierUpdate::update_constraintDelayToDisable(const CamModifier_Template& s, CamModifierUpdate& d) {
    d.m_constraintDelayToDisable = s.m_constraintDelayToDisable;
}
void CamModifierUpdate::update_cameraLookAtOffsetMaxInMulti(const CamModifier_Template& s, CamModifierUpdate& d) {
    d.m_cameraLookAtOffsetMaxInMulti = s.m_cameraLookAtOffsetMaxInMulti;
}
void CamModifierUpdate::update_cameraLookAtOffset(const CamModifier_Template& s, CamModifierUpdate& d) {
    d.m_cameraLookAtOffset = s.m_cameraLookAtOffset;
}
void CamModifierUpdate::update_focale(const CamModifier_Template& s, CamModifierUpdate& d) { d.m_focale = s.m_focale; }
// From here on the source is the modifier and not its template, so these functions fit
// m_modifierUpdates and not m_templateUpdates.
void CamModifierUpdate::update_constraintLeftIsActive(const CamModifier& s, CamModifierUpdate& d) {
    d.m_constraintLeftIsActive = s.m_constraintLeftIsActive;
}
void CamModifierUpdate::update_constraintRightIsActive(const CamModifier& s, CamModifierUpdate& d) {
    d.m_constraintRightIsActive = s.m_constraintRightIsActive;
}
void CamModifierUpdate::update_constraintTopIsActive(const CamModifier& s, CamModifierUpdate& d) {
    d.m_constraintTopIsActive = s.m_constraintTopIsActive;
}
void CamModifierUpdate::update_constraintBottomIsActive(const CamModifier& s, CamModifierUpdate& d) {
    d.m_constraintBottomIsActive = s.m_constraintBottomIsActive;
}
void CamModifierUpdate::update_constraintMatchView(const CamModifier& s, CamModifierUpdate& d) {
    d.m_constraintMatchView = s.m_constraintMatchView;
}

} // namespace ZOK
