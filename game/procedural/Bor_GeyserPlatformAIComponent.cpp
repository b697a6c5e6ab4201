// The geyser's template, its column frames and length, the force zone, the
// wind tunnel, the reach platform, the punch stim, hits and timers, its
// users and the jump query, aiming, the frame and the life cycle.
#include "game/procedural/Bor_GeyserPlatformAIComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/platforms/PolylineComponent.h"

namespace ZOK {

namespace geyser_detail {

// Collision group of the actors the column touches.
constexpr ECollisionFilter ActorsFilter = 4;
// Below this squared length a direction is taken as none.
constexpr f32 MinDirectionSq = 9.9999994e-11f;

// acos of the direction's x (clamped), negated when y is 0 or less.
f32 signedAngle(const Vec2d& d) {
    // Rounding can leave a unit vector's x just past 1 or -1, where acos returns NaN, so both ends
    // are answered directly.
    f32 a = d.x > 1.f ? 0.f : (d.x < -1.f ? MTH_PI : std::acos(d.x));
    // A y of exactly 0 falls on the negative side: (0, 1) gives pi/2, but (-1, 0) gives -pi rather
    // than pi. The zero vector gives -pi/2, since acos(0) is pi/2 and its y is 0.
    return d.y <= 0.f ? -a : a;
}

// Returns the zero vector for a length too small to divide by, such as a bone whose two ends
// coincide. signedAngle then reads that as -pi/2, not as 0.
Vec2d unitOrZero(const Vec2d& v) {
    const f32 sq = v.sqrnorm();
    return sq <= MinDirectionSq ? Vec2d() : v * (1.f / std::sqrt(sq));
}

// serializeTwoValueEnum passes a fixed count of 2, so each of these tables must hold two entries
// with the values 0 and 1.
const CSerializerObject::EnumValue UvModes[] = {{0, "UvMode_0"}, {1, "UvMode_1"}};
const CSerializerObject::EnumValue GeneratorModes[] = {{0, "Ballistic"}, {1, "Box"}};

// An enum read outside its two values is taken as its first.
void serializeTwoValueEnum(CSerializerObject* serializer, i32& value, const CSerializerObject::EnumValue* values) {
    serializer->SerializeEnum(nullptr, value, values, 2);
    // The correction applies to reading alone; a value being written goes out as it stands.
    if (serializer->isReading() && value != 0 && value != 1)
        value = 0;
}

// Grows by doubling from 8.
template <class Array, class T>
void appendDoubling(Array& array, const T& value) {
    if (array.size() == array.capacity())
        array.reserve(array.capacity() < 8 ? 8 : array.capacity() * 2);
    array.push_back(value);
}

} // namespace geyser_detail

// --- template ------------------------------------------------------------------

void Bor_GeyserPlatformAIComponent_Template::RegionData::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    // Without the group the fields keep the values they had, and CloseObjectGroup is skipped
    // because nothing was opened.
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    serializer->Serialize(nullptr, m_widthMargin);
    serializer->Serialize(nullptr, m_lengthMargin);
    serializer->Serialize(nullptr, m_regionId);
    serializer->Serialize(nullptr, m_gameMaterial);
    serializer->CloseObjectGroup();
}

Bor_GeyserPlatformAIComponent_Template::Bor_GeyserPlatformAIComponent_Template() {}

// Force excludes the other two, while wind tunnel and reach can both hold. A wind tunnel kind or
// reach flag without a valid platform polyline reference turns its own mode off and still keeps
// force off, so all three can be 0. Punching is no mode here: Update tests m_punchMode by itself.
Bor_GeyserPlatformAIComponent_Template::Modes Bor_GeyserPlatformAIComponent_Template::getModes() const {
    Modes m;
    m.force = m_punchMode == 0 && m_reachPlatform == 0 && m_windTunnelKind == NoWindTunnel;
    m.windTunnel = m_windTunnelKind != NoWindTunnel && m_platformPolylineRef.isValid();
    m.reach = m_reachPlatform != 0 && m_platformPolylineRef.isValid();
    return m;
}

// Every field goes out with a null name, so the order of these calls is the layout of the record.
// Adding, removing or moving one shifts all that follow it in existing data.
void Bor_GeyserPlatformAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_baseBone);
    serializer->Serialize(nullptr, m_ignoreActorScale);
    serializer->Serialize(nullptr, m_defaultLength);
    serializer->Serialize(nullptr, m_lockLength);
    serializer->Serialize(nullptr, m_lockAngle);
    serializer->Serialize(nullptr, m_openSmoothing);
    serializer->Serialize(nullptr, m_openSmoothing2);
    serializer->Serialize(nullptr, m_closeSmoothing);
    serializer->Serialize(nullptr, m_closeSmoothing2);
    serializer->Serialize(nullptr, m_wobbleAmplitude);
    serializer->Serialize(nullptr, m_wobbleFrequency);
    serializer->Serialize(nullptr, m_jumpHeightRatio);
    serializer->Serialize(nullptr, m_openOnHit);
    serializer->Serialize(nullptr, m_hitOpenDelay);
    serializer->Serialize(nullptr, m_autoCloseDelay);
    serializer->Serialize(nullptr, m_defaultStartOpen);
    serializer->Serialize(nullptr, m_toggleOnTrigger);
    serializer->Serialize(nullptr, m_texturePath);
    serializer->Serialize(nullptr, m_patchStartOffset);
    serializer->Serialize(nullptr, m_patchEndOffset);
    serializer->Serialize(nullptr, m_patchEndFactor);
    serializer->Serialize(nullptr, m_patchStartWidth);
    serializer->Serialize(nullptr, m_patchEndWidth);
    serializer->Serialize(nullptr, m_patchAcross);
    serializer->Serialize(nullptr, m_tileLengthU);
    serializer->Serialize(nullptr, m_tileLengthV);
    serializer->Serialize(nullptr, m_uvScrollSpeed);
    geyser_detail::serializeTwoValueEnum(serializer, m_uvMode, geyser_detail::UvModes);
    serializer->Serialize(nullptr, m_fadeInLength);
    serializer->Serialize(nullptr, m_fadeOutLength);
    serializer->Serialize(nullptr, m_zOffset);
    serializer->Serialize(nullptr, m_tessellationStep);
    // The modifier writes its own fields in place here, so a change to its record also moves
    // everything after it.
    m_forceModifier.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_forceDirection);
    serializer->Serialize(nullptr, m_forceLengthOffset);
    serializer->Serialize(nullptr, m_forceLengthFactor);
    serializer->Serialize(nullptr, m_forceBaseWidth);
    serializer->Serialize(nullptr, m_forceTopWidth);
    serializer->Serialize(nullptr, m_forceFadeDistance);
    serializer->Serialize(nullptr, m_proceduralPlatform);
    serializer->Serialize(nullptr, m_platformGameMaterial);
    serializer->Serialize(nullptr, m_platformWidth);
    serializer->Serialize(nullptr, m_platformBone);
    serializer->Serialize(nullptr, m_platformPolylineRef);
    serializer->Serialize(nullptr, m_platformBoneFactor);
    serializer->Serialize(nullptr, m_platformBoneOffset);
    serializer->Serialize(nullptr, m_usedShrink);
    serializer->Serialize(nullptr, m_columnFx);
    serializer->Serialize(nullptr, m_placeFxAtBase);
    geyser_detail::serializeTwoValueEnum(serializer, m_fxGeneratorMode, geyser_detail::GeneratorModes);
    serializer->Serialize(nullptr, m_fxGenerators, flags);
    serializer->Serialize(nullptr, m_fxHeightOffset);
    serializer->Serialize(nullptr, m_fxHeightFactor);
    serializer->Serialize(nullptr, m_fxWidthFactor);
    serializer->Serialize(nullptr, m_fxLifetimeOffset);
    serializer->Serialize(nullptr, m_fxLifetimeFactor);
    serializer->Serialize(nullptr, m_userFx);
    serializer->Serialize(nullptr, m_closedFx);
    serializer->Serialize(nullptr, m_closedFxLength);
    serializer->Serialize(nullptr, m_openAnim);
    serializer->Serialize(nullptr, m_closeAnim);
    serializer->Serialize(nullptr, m_punchMode);
    serializer->Serialize(nullptr, m_reachPlatform);
    serializer->Serialize(nullptr, m_faction);
    serializer->Serialize(nullptr, m_windTunnelKind);
    serializer->Serialize(nullptr, m_regions, flags);
    serializer->Serialize(nullptr, m_geyserBehavior);
    serializer->Serialize(nullptr, m_registerInAIManager);
}

void Bor_GeyserPlatformAIComponent_Template::onTemplateLoaded() {
    // The search starts at 0, so the result is not negative even if every width is. Widths of 2,
    // 5, 3, 1 and 4 give 5.
    f32 w = 0.f;
    for (f32 v : {m_platformWidth, m_patchStartWidth, m_patchEndWidth, m_forceBaseWidth, m_forceTopWidth})
        w = v > w ? v : w;
    m_maxWidth = w;
    // Turns the step into a density: a step of 0.1 gives 10 segments per unit of length. A step of
    // 0 or less gives 0 instead of a division by zero.
    m_segmentsPerLength = m_tessellationStep > 0.f ? 1.f / m_tessellationStep : 0.f;
}

ActorComponent* Bor_GeyserPlatformAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_GeyserPlatformAIComponent();
}

// --- component: construction and record ----------------------------------------

Bor_GeyserPlatformAIComponent::Bor_GeyserPlatformAIComponent() {}

// The physics world is handed a pointer to m_forceInstance, a member, so clear() has to unregister
// it before the members are destroyed.
Bor_GeyserPlatformAIComponent::~Bor_GeyserPlatformAIComponent() { clear(); }

// The cast gives null for a template of another class, which is why the callers test the result
// before using it.
const Bor_GeyserPlatformAIComponent_Template* Bor_GeyserPlatformAIComponent::getGeyserTemplate() const {
    return DynamicCast<Bor_GeyserPlatformAIComponent_Template>(m_template);
}

void Bor_GeyserPlatformAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent::SerializeImpl(serializer, flags);
    // Without one of these flags the three instance fields are neither read nor written, and the
    // fix-up below is skipped too.
    if (!(flags & ESerializeFlag_DataOrEdit))
        return;
    serializer->Serialize(nullptr, m_startOpen);
    serializer->Serialize(nullptr, m_length);
    serializer->Serialize(nullptr, m_angle);
    if ((flags & ESerializeFlag_EditRead) && !serializer->hasProperty(SerializerProperty_NoLoadFixups) &&
        !serializer->hasFailed() && getGeyserTemplate()) {
        // The properties were just edited: the length as at load (the angle
        // is kept), then the open state they ask, -1 counting as open.
        resolveLength();
        // Both calls set the lengths even when the geyser is already in the state asked for, so an
        // edited length takes effect at once instead of easing in.
        if (m_startOpen != 0)
            forceOpen();
        else
            forceClose();
    }
}

// A locked length replaces whatever the instance holds; otherwise the template's default fills in
// only for the Unset marker. Without a template m_length is left alone, marker included.
void Bor_GeyserPlatformAIComponent::resolveLength() {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if (tpl && (tpl->m_lockLength || m_length == Unset))
        m_length = tpl->m_defaultLength;
}

// --- frames --------------------------------------------------------------------

Vec2d Bor_GeyserPlatformAIComponent::getScale() const {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if ((tpl && tpl->m_ignoreActorScale) || !m_actor)
        return Vec2d(1.f, 1.f);
    return m_actor->getScale();
}

namespace geyser_detail {

// The y axis is the x axis turned a quarter turn counter-clockwise: angle 0 gives (1, 0) and (0,
// 1), angle pi/2 gives (0, 1) and (-1, 0). The axes stay right-handed even for a flipped actor;
// m_flip carries the mirroring separately.
void setAxes(Bor_GeyserPlatformAIComponent::Frame& f) {
    f.m_xAxis = Vec2d(std::cos(f.m_angle), std::sin(f.m_angle));
    f.m_yAxis = Vec2d(-f.m_xAxis.y, f.m_xAxis.x);
}

} // namespace geyser_detail

// World frame of the column's base, taken from the base bone when there is one and from the actor
// otherwise. For a flipped actor the x axis points backwards along the column, so a caller must
// multiply its x coordinate by m_flip, as onJumpQuery and setTarget do.
Bor_GeyserPlatformAIComponent::Frame Bor_GeyserPlatformAIComponent::getWorldTransform2d(int withAngle) const {
    Frame f;
    if (!m_actor)
        return f;
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    const bool flipped = m_actor->isFlipped() != 0;
    f.m_flip = flipped ? -1.f : 1.f;
    Vec2d origin = m_actor->get2DPos();
    f32 reference = m_actor->getAngle();
    const AnimBoneDyn* bone =
        m_animComponent && m_baseBoneIndex != NoBone ? m_animComponent->getBone(m_baseBoneIndex) : nullptr;
    if (bone) {
        origin = bone->m_pos;
        // The half turn undoes the mirroring of a flipped actor's bone. A bone pointing along (-1,
        // 0) measures -pi, and adding pi gives a reference of 0, with m_flip at -1 to say the
        // rest.
        reference = geyser_detail::signedAngle(geyser_detail::unitOrZero(bone->m_posEnd - bone->m_pos)) +
                    (flipped ? MTH_PI : 0.f);
    }
    const Vec2d offset = tpl ? tpl->m_posOffset : Vec2d();
    // The offset's x is mirrored before the rotation, so the offset stays on the same side of the
    // drawn actor when it flips.
    f.m_pos = origin + Vec2d(offset.x * f.m_flip, offset.y).Rotate(reference);
    f.m_angle = reference;
    // Flipped with a reference of 0 and m_angle pi/2, the angle is -pi/2 and the x axis (0, -1);
    // multiplied by m_flip it is (0, 1), so the column still points up.
    if (withAngle)
        f.m_angle += flipped ? -m_angle : m_angle;
    geyser_detail::setAxes(f);
    return f;
}

// The same frame relative to the actor's position and angle, as the force outline needs it. Here a
// flip is built into the angle itself and m_flip is left at its default, unlike in
// getWorldTransform2d. A non-zero keepUnmirrored asks for the frame as if the actor were not
// flipped.
Bor_GeyserPlatformAIComponent::Frame Bor_GeyserPlatformAIComponent::getLocalTransform2d(int keepUnmirrored) const {
    Frame f;
    if (!m_actor)
        return f;
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    const bool flipped = m_actor->isFlipped() != 0;
    const bool mirror = keepUnmirrored == 0 && flipped;
    const AnimBoneDyn* bone =
        m_animComponent && m_baseBoneIndex != NoBone ? m_animComponent->getBone(m_baseBoneIndex) : nullptr;
    if (bone) {
        // Subtracting the actor's position and rotating by minus its angle takes the bone from
        // world space into the actor's.
        f.m_pos = (bone->m_pos - m_actor->get2DPos()).Rotate(-m_actor->getAngle());
        if (keepUnmirrored && flipped)
            f.m_pos.x = -f.m_pos.x;
        f.m_angle = geyser_detail::signedAngle(geyser_detail::unitOrZero(bone->m_posEnd - bone->m_pos)) -
                    m_actor->getAngle() + (mirror ? MTH_PI : 0.f);
    }
    const Vec2d offset = tpl ? tpl->m_posOffset : Vec2d();
    if (!mirror) {
        f.m_angle += m_angle;
        f.m_pos += offset;
    } else {
        // Without a bone, pi - m_angle mirrors the column across the vertical: pi/6 becomes 5pi/6,
        // and pi/2 stays put. With a bone, this pi and the one added above make a full turn, which
        // leaves the bone's angle minus m_angle.
        f.m_angle += MTH_PI - m_angle;
        f.m_pos += Vec2d(-offset.x, offset.y);
    }
    geyser_detail::setAxes(f);
    return f;
}

// Both outputs are set before the first return, so a caller without an actor still gets a zero
// base and the instance's angle. The tunnel and the punch read the column from here, while
// updateForce uses getLocalTransform2d.
void Bor_GeyserPlatformAIComponent::getColumnInActorSpace(Vec2d& base, f32& angle) const {
    base = Vec2d();
    angle = m_angle;
    if (!m_actor)
        return;
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    const bool flipped = m_actor->isFlipped() != 0;
    const AnimBoneDyn* bone =
        m_animComponent && m_baseBoneIndex != NoBone ? m_animComponent->getBone(m_baseBoneIndex) : nullptr;
    if (bone) {
        base = (bone->m_pos - m_actor->get2DPos()).Rotate(-m_actor->getAngle());
        angle = geyser_detail::signedAngle(geyser_detail::unitOrZero(bone->m_posEnd - bone->m_pos)) -
                m_actor->getAngle() + (flipped ? -m_angle : m_angle);
        return;
    }
    const Vec2d offset = tpl ? tpl->m_posOffset : Vec2d();
    if (flipped) {
        // A flipped geyser without a bone takes the force zone's mirrored
        // frame, so that its tunnel, punch and regions lie on its zone.
        base = Vec2d(-offset.x, offset.y);
        angle = MTH_PI - m_angle;
    } else {
        base = offset;
    }
}

// Passes 0 so that the column's own m_angle is left out: setTarget measures the target in this
// frame to work out a new m_angle, which must not depend on the old one.
Bor_GeyserPlatformAIComponent::Frame3d Bor_GeyserPlatformAIComponent::getTransform() const {
    const Frame w = getWorldTransform2d(0);
    Frame3d f;
    f.m_pos = Vec3d(w.m_pos.x, w.m_pos.y, m_actor ? m_actor->getDepth() : 0.f);
    f.m_xAxis = w.m_xAxis;
    f.m_yAxis = w.m_yAxis;
    f.m_flip = w.m_flip;
    f.m_angle = w.m_angle;
    return f;
}

// Drops to 0 as soon as the geyser closes, although m_currentLength is still easing down. A
// current length of 10 with factor 0.8 and offset 1 gives 9. The wobble is included, because
// m_currentLength already holds it.
f32 Bor_GeyserPlatformAIComponent::getForceLength() const {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if (!m_isOpen || !tpl)
        return 0.f;
    return m_currentLength * tpl->m_forceLengthFactor + tpl->m_forceLengthOffset;
}

// --- drivers -------------------------------------------------------------------

void Bor_GeyserPlatformAIComponent::playAnim(const StringID& name) {
    if (m_animComponent && name.isValid())
        m_animComponent->setAnim(name, 0xFFFFFFFFu);
}

void Bor_GeyserPlatformAIComponent::open() {
    // Opening an open geyser changes nothing: neither the animation nor the auto-close timer
    // restarts. The length is not touched here either; updateLength grows it over the next frames.
    if (m_isOpen)
        return;
    m_isOpen = 1;
    m_stateChanged = 1;
    m_autoCloseTimer = 0.f;
    if (const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate())
        playAnim(tpl->m_openAnim);
}

// Looks the platform up by its animation reference at each call, so no pointer to it is kept
// between frames. updateReachPlatform passes final as 0 for each contact, and close() passes 1
// once the geyser shuts.
void Bor_GeyserPlatformAIComponent::sendJumpToPlatform(Actor* actor, int final, const ObjectRef& sender) {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    PolyLine* platform =
        m_polylineComponent && tpl ? m_polylineComponent->getPolylineFromAnimRef(tpl->m_platformPolylineRef) : nullptr;
    if (!platform || !actor)
        return;
    Bor_EventJumpToPos jump(platform->getRef(), 0xFFFFFFFFu, 0.f);
    jump.m_flag = final;
    jump.setSender(sender);
    actor->onEvent(&jump);
}

void Bor_GeyserPlatformAIComponent::close() {
    if (!m_isOpen)
        return;
    // Whoever the reach platform ever sent up is told to land for good.
    for (u32 i = 0; i < m_reachActors.size(); ++i)
        if (Actor* a = m_reachActors[i].getActor())
            sendJumpToPlatform(a, 1, ObjectRef());
    // Only the state flips here. getForceLength gives 0 from now on, while updateLength eases the
    // column's length down with the closing factors.
    m_isOpen = 0;
    m_stateChanged = 1;
    if (const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate())
        playAnim(tpl->m_closeAnim);
}

void Bor_GeyserPlatformAIComponent::forceOpen() {
    // open() may return early, but the lines below still run, so this also refreshes an open
    // geyser whose m_length has changed. The previous length is set as well, so no growth shows
    // between two frames.
    open();
    m_lengthStage1 = m_lengthStage2 = m_currentLength = m_previousLength = m_length;
    m_openRatio = 1.f;
}

void Bor_GeyserPlatformAIComponent::forceClose() {
    // close() still sends its landing events and plays its animation; what is skipped is the
    // easing, as every length drops to 0.
    close();
    m_lengthStage1 = m_lengthStage2 = m_currentLength = m_previousLength = 0.f;
    m_openRatio = 0.f;
}

void Bor_GeyserPlatformAIComponent::setTarget(const Vec3d& target) {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    // With both the angle and the length locked there is nothing left to aim.
    if (!tpl || (tpl->m_lockAngle && tpl->m_lockLength))
        return;
    const Frame3d t = getTransform();
    const Vec2d d(target.x - t.m_pos.x, target.y - t.m_pos.y);
    // Multiplying x by m_flip brings a flipped actor's target back to the unmirrored side, where
    // m_angle is defined. Flipped at the origin with no rotation, a target at (-3, 4) becomes (3,
    // 4).
    Vec2d local(d.dot(t.m_xAxis) * t.m_flip, d.dot(t.m_yAxis));
    if (tpl->m_lockAngle) {
        // Undoing the column's angle makes x the distance along it. With m_angle at pi/2, a local
        // target of (2, 5) becomes (5, -2) and the length is 5. A target behind the base would
        // give a negative length, so it becomes 0.
        local = local.Rotate(-m_angle);
        m_length = local.x > 0.f ? local.x : 0.f;
    } else {
        const f32 n = local.norm();
        // A local target of (3, 4) gives length 5 and angle acos(0.6), about 0.93. A target on the
        // base itself passes the zero vector, which means angle -pi/2 and length 0.
        m_angle = geyser_detail::signedAngle(n > 0.f ? local * (1.f / n) : Vec2d());
        m_length = n;
    }
    // An open column jumps to its new length without easing. A closed one keeps m_length for its
    // next opening.
    if (m_isOpen)
        m_lengthStage1 = m_lengthStage2 = m_currentLength = m_previousLength = m_length;
}

// --- events --------------------------------------------------------------------

void Bor_GeyserPlatformAIComponent::onEvent(Event* event) {
    GraphicComponent::onEvent(event);
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if (!tpl)
        return;
    if (DynamicCast<EventTrigger>(event)) {
        // A trigger is consumed by this branch even when toggling is off, so it does not reach the
        // procedural platform below.
        if (tpl->m_toggleOnTrigger) {
            if (m_isOpen)
                close();
            else
                open();
        }
    } else if (EventGeneric* g = DynamicCast<EventGeneric>(event)) {
        if (g->m_id == StringID("Open"))
            open();
        else if (g->m_id == StringID("Close"))
            close();
    } else if (DynamicCast<EventScaleChanged>(event)) {
        if (tpl->getModes().any())
            m_forceInstance.setScale(getScale());
        // The scale changes the size of the column, so it is flagged like an opening or closing
        // for the effect step to take up.
        m_stateChanged = 1;
    } else if (Bor_EventQueryCanJumpFromCurrent* q = DynamicCast<Bor_EventQueryCanJumpFromCurrent>(event)) {
        onJumpQuery(q);
    } else if (Bor_EventQueryWindTunnelInfo* w = DynamicCast<Bor_EventQueryWindTunnelInfo>(event)) {
        // Queries are answered by writing into the event itself. The two points are world
        // positions from the last updateWindTunnel, so they can be a frame old.
        w->m_tunnel = i32(tpl->m_windTunnelKind);
        w->m_first = m_windTunnelStart;
        w->m_second = m_windTunnelEnd;
    } else if (Bor_EventQueryGeyserBehavior* b = DynamicCast<Bor_EventQueryGeyserBehavior>(event)) {
        b->m_value = tpl->m_geyserBehavior;
    } else if (HitStim* hit = DynamicCast<HitStim>(event)) {
        onHit(hit);
    } else if (tpl->m_proceduralPlatform) {
        // The procedural platform gets just the events that no branch above has taken.
        m_proceduralPolyline.onEvent(event);
    }
}

void Bor_GeyserPlatformAIComponent::onHit(HitStim* hit) {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if (!tpl || !AIUtils::isEnemyHit(hit, tpl->m_faction, nullptr))
        return;
    if (!m_isOpen) {
        if (tpl->m_hitOpenDelay != 0.f) {
            // A timer of 0 means no opening is pending. Further hits during the wait therefore
            // neither restart it nor replay the animation; updateAutoClose counts it down and
            // opens the geyser.
            if (m_openDelayTimer == 0.f) {
                m_openDelayTimer = tpl->m_hitOpenDelay;
                playAnim(tpl->m_openAnim);
            }
        } else {
            open();
        }
    }
    // Each enemy hit restarts the auto-close delay, also on a geyser already open, so repeated
    // hits keep it open.
    m_autoCloseTimer = 0.f;
}

// The query also serves as a sign of presence: its sender is recorded as a user of the column, and
// updateUsers drops it when it stops asking. The recording comes before the height test, so a user
// who is refused the jump still counts.
void Bor_GeyserPlatformAIComponent::onJumpQuery(Bor_EventQueryCanJumpFromCurrent* query) {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    const f32 length = getForceLength();
    if (!m_isOpen || length < MinJumpLength || !tpl)
        return;
    const u32 frame = Singletons::m_this.getFrameCount();
    const ActorRef sender(query->getSender());
    bool known = false;
    for (u32 i = 0; i < m_users.size() && !known; ++i)
        if (m_users[i].m_actor == sender) {
            m_users[i].m_lastFrame = frame;
            known = true;
        }
    if (!known) {
        User u;
        u.m_actor = sender;
        u.m_lastFrame = frame;
        geyser_detail::appendDoubling(m_users, u);
    }
    // With a ratio of 1 or more the height is not tested, and m_canJump keeps the value the sender
    // gave it.
    if (tpl->m_jumpHeightRatio >= 1.f)
        return;
    const Frame w = getWorldTransform2d(1);
    const f32 x = (Vec2d(query->m_posX, query->m_posY) - w.m_pos).dot(w.m_xAxis) * w.m_flip;
    // x is the distance along the column from its base. With a ratio of 0.5 and a length of 10, a
    // user at 6 may jump (0.6) and one at 4 may not.
    query->m_canJump = x / length > tpl->m_jumpHeightRatio ? 1 : 0;
}

// --- the frame -----------------------------------------------------------------

void Bor_GeyserPlatformAIComponent::updateUsers(f32) {
    const u32 frame = Singletons::m_this.getFrameCount();
    for (u32 i = 0; i < m_users.size();) {
        // One frame of grace, so the order in which actors update does not matter: a user last
        // seen in frame 100 is kept in 101 and dropped in 102.
        if (m_users[i].m_lastFrame + 1u < frame) {
            // The effect has to stop before the entry is overwritten, because the handle is lost
            // with it.
            if (m_fxController && m_users[i].m_fxHandle != NoHandle)
                m_fxController->stopFX(m_users[i].m_fxHandle, 0);
            // The last entry fills the gap, and the index stays where it is so that the moved
            // entry is tested next. The order of users is not kept.
            m_users[i] = m_users[m_users.size() - 1];
            m_users.pop_back();
        } else {
            ++i;
        }
    }
}

// A procedural platform takes precedence over the polyline one, which counts only when its bone
// was found. These are the actors on the platform, not the jumpers held in m_users.
u32 Bor_GeyserPlatformAIComponent::getPlatformUserCount() const {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if (!tpl)
        return 0;
    if (tpl->m_proceduralPlatform)
        return m_proceduralPolyline.getUsers().size();
    if (m_platformBoneIndex != NoBone && m_polylineComponent)
        return m_polylineComponent->getUserCount(tpl->m_platformPolylineRef);
    return 0;
}

void Bor_GeyserPlatformAIComponent::updateLength(f32 dt) {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if (!tpl)
        return;
    // The starting values are those of a closed geyser: a target of 0, the closing factors and no
    // wobble.
    f32 target = 0.f, k1 = tpl->m_closeSmoothing, k2 = tpl->m_closeSmoothing2, wobble = 0.f;
    if (m_isOpen) {
        // The column sinks by a fixed amount as soon as anyone stands on the platform, however
        // many they are.
        target = getPlatformUserCount() > 0 ? m_length - tpl->m_usedShrink : m_length;
        k1 = tpl->m_openSmoothing;
        k2 = tpl->m_openSmoothing2;
        wobble = std::sin(m_time * tpl->m_wobbleFrequency) * tpl->m_wobbleAmplitude;
    }
    if (dt != 0.f) {
        // Two smoothings in a row make the length start gently. From 0 towards 10 with both
        // factors at 0.5, the first stage goes 5, 7.5 and the second 2.5, 5. The factors apply per
        // update and are not scaled by dt; a dt of 0 freezes both stages.
        m_lengthStage1 += k1 * (target - m_lengthStage1);
        m_lengthStage2 += k2 * (m_lengthStage1 - m_lengthStage2);
        // A closed geyser of no length has no opening to measure: ratio 0.
        const f32 divisor = target != 0.f ? target : m_length;
        // While closing, the target is 0 and the ratio is measured against m_length instead, so it
        // runs down from about 1 to 0 with the column.
        m_openRatio = divisor != 0.f ? m_lengthStage2 / divisor : 0.f;
    }
    // The result is rebuilt from the second stage each time, so the scale and the wobble added
    // below do not feed back into the smoothing.
    m_currentLength = m_lengthStage2;
    if (tpl->m_lockLength && !tpl->m_ignoreActorScale && m_actor)
        m_currentLength *= m_actor->getScale().x;
    m_currentLength += wobble;
}

void Bor_GeyserPlatformAIComponent::updateForce(f32) {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    // The outline is rebuilt for the polyline shape alone; with another shape the force instance
    // keeps what it was given at load.
    if (!tpl || tpl->m_forceModifier.m_shapeType != PhysForceModifier::ShapeType_Polyline)
        return;
    const f32 length = getForceLength();
    const Frame f = getLocalTransform2d(0);
    const Vec2d o = f.m_pos;
    const Vec2d e = o + f.m_xAxis * length;
    const Vec2d w = f.m_yAxis * (0.5f * getScale().y);
    // The corners go round the column without crossing: up one side, back down the other. At the
    // origin with angle 0, length 10, scale 1, base width 2 and top width 4, they are (0, 1), (10,
    // 2), (10, -2) and (0, -1).
    const Vec2d points[4] = {o + w * tpl->m_forceBaseWidth, e + w * tpl->m_forceTopWidth, e - w * tpl->m_forceTopWidth,
                             o - w * tpl->m_forceBaseWidth};
    m_forceInstance.getOutline().setPoints(points, 4);
    // The box starts from a corner rather than from an empty box, which could wrongly take in the
    // origin.
    AABB box(points[0]);
    for (const Vec2d& p : points)
        box.grow(p);
    m_forceInstance.setOutlineAABB(box);
    // The template gives the direction in the column's own axes, so (1, 0) pushes along the column
    // whatever its angle.
    m_forceInstance.setDirection(f.m_xAxis * tpl->m_forceDirection.x + f.m_yAxis * tpl->m_forceDirection.y);
    m_forceInstance.setAttractionPoint((o + e) * 0.5f);
    // The range is measured from the actor's origin, not from the column's base: a base at (3, 4)
    // with length 10 gives 5 to 15.
    m_forceInstance.setRange(o.norm(), o.norm() + length);
    if (tpl->m_forceFadeDistance != 0.f) {
        // A fade distance of 2 on a length of 10 gives 0.8. A column no longer than the fade
        // distance gives 0, which the next line raises to 0.01.
        const f32 ratio = length > tpl->m_forceFadeDistance ? 1.f - tpl->m_forceFadeDistance / length : 0.f;
        m_forceInstance.setFalloff(ratio > 0.01f ? ratio : 0.01f);
    }
}

void Bor_GeyserPlatformAIComponent::updateWindTunnel(f32 dt) {
    // This has to run first, as the collision query below uses the outline it builds.
    updateForce(dt);
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if (!tpl || !m_actor)
        return;
    const f32 length = getForceLength();
    Vec2d base;
    f32 a = 0.f;
    getColumnInActorSpace(base, a);
    const Vec2d end = base + Vec2d(std::cos(a), std::sin(a)) * length;
    const Vec2d at = m_actor->get2DPos();
    const f32 actorAngle = m_actor->getAngle();
    // The points are turned by the actor's angle and moved to its position, because the query
    // event hands them out in world space.
    m_windTunnelStart = at + base.Rotate(actorAngle);
    m_windTunnelEnd = at + end.Rotate(actorAngle);

    // One stim serves all newcomers of this frame; its direction is the column's angle plus the
    // actor's, so it is in world space.
    BounceStim stim;
    stim.setSender(m_actor->getRef());
    stim.m_bounceType = WindTunnelBounceType;
    stim.m_direction = Vec2d(std::cos(a + actorAngle), std::sin(a + actorAngle));
    stim.m_forceFactor = 1.f;
    stim.m_value = 0;

    ActorRef inside[MaxWindTunnelActors];
    u32 insideCount = 0;
    PhysContactsContainer contacts;
    if (const PhysWorld* world = PhysWorld::instance())
        world->collidePhantoms(at, at, actorAngle, &m_forceInstance.getOutline(), m_actor->getDepth(),
                               geyser_detail::ActorsFilter, contacts);
    for (u32 i = 0; i < contacts.size(); ++i) {
        const ActorRef who(contacts[i].m_owner);
        Actor* other = who.getActor();
        if (!other || other == m_actor)
            continue;
        bool handled = false;
        // An actor can appear in several contacts, and must get the stim once at most for all of
        // them.
        for (u32 k = 0; k < insideCount && !handled; ++k)
            handled = inside[k] == who;
        if (handled)
            continue;
        bool wasInside = false;
        for (u32 k = 0; k < m_windTunnelActors.size() && !wasInside; ++k)
            wasInside = m_windTunnelActors[k] == who;
        // The stim marks an entry: actors found inside during the previous update do not get it
        // again while they stay.
        if (!wasInside)
            other->onEvent(&stim);
        // The array has a fixed size, and this test keeps the write within it.
        if (insideCount < MaxWindTunnelActors)
            inside[insideCount++] = who;
    }
    // Last frame's list is replaced after the loop has finished comparing against it. An actor
    // that left is forgotten, so it gets the stim again when it returns.
    m_windTunnelActors.clear();
    for (u32 k = 0; k < insideCount; ++k)
        geyser_detail::appendDoubling(m_windTunnelActors, inside[k]);
}

void Bor_GeyserPlatformAIComponent::updateReachPlatform(f32 dt) {
    updateForce(dt);
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if (!tpl || !m_actor)
        return;
    const Vec2d at = m_actor->get2DPos();
    PhysContactsContainer contacts;
    if (const PhysWorld* world = PhysWorld::instance())
        world->collidePhantoms(at, at, m_actor->getAngle(), &m_forceInstance.getOutline(), m_actor->getDepth(),
                               geyser_detail::ActorsFilter, contacts);
    PolyLine* platform =
        m_polylineComponent ? m_polylineComponent->getPolylineFromAnimRef(tpl->m_platformPolylineRef) : nullptr;
    for (u32 i = 0; i < contacts.size(); ++i) {
        const ActorRef who(contacts[i].m_owner);
        Actor* other = who.getActor();
        if (!other || other == m_actor || !platform)
            continue;
        // The jump is sent anew each frame the actor is in the zone, but the actor is stored once,
        // so that close() can send it the final one.
        sendJumpToPlatform(other, 0, m_actor->getRef());
        bool known = false;
        for (u32 k = 0; k < m_reachActors.size() && !known; ++k)
            known = m_reachActors[k] == who;
        if (!known)
            geyser_detail::appendDoubling(m_reachActors, who);
    }
}

void Bor_GeyserPlatformAIComponent::updateStim(f32) {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    StimsManager* stims = StimsManager::instance();
    if (!tpl || !m_actor || !stims)
        return;
    const f32 length = getForceLength();
    Vec2d base;
    f32 a = 0.f;
    getColumnInActorSpace(base, a);
    const Vec2d end = base + Vec2d(length, 0.f);
    const Vec2d h(0.f, 0.5f * getScale().y);
    const Vec2d points[4] = {base + h * tpl->m_forceBaseWidth, end + h * tpl->m_forceTopWidth,
                             end - h * tpl->m_forceTopWidth, base - h * tpl->m_forceBaseWidth};
    // The shape is a member, so the pointer given to the stim request stays valid after this
    // method returns.
    m_stimShape.setPoints(points, 4);
    PunchStim* stim = stims->requestStim<PunchStim>(&m_stimShape);
    if (!stim)
        return;
    stim->m_receiveHitType = ColumnPunchType;
    stim->setSender(m_actor->getRef());
    stim->setLevel(0);
    stim->setAngle(a);
    stim->setDepth(m_actor->getDepth());
    stim->setPos(m_actor->get2DPos());
    // The previous position equals the current one, so the stim describes no movement of its own.
    stim->setPrevPos(m_actor->get2DPos());
    stim->setDirection(Vec2d(std::cos(a), std::sin(a)));
    stim->setFaction(tpl->m_faction);
    stims->sendStim(stim);
}

void Bor_GeyserPlatformAIComponent::updateAutoClose(f32 dt) {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if (!tpl)
        return;
    if (m_openDelayTimer > 0.f) {
        m_openDelayTimer -= dt;
        if (m_openDelayTimer <= 0.f) {
            // The timer must end at exactly 0, not slightly below, because onHit compares with 0
            // to see whether an opening is pending.
            m_openDelayTimer = 0.f;
            // The geyser may have been opened another way, by a trigger for instance, during the
            // wait.
            if (!m_isOpen)
                open();
        }
    }
    // A delay of 0 or less leaves the geyser open until something else closes it. With a delay of
    // 3 it closes in the first frame whose total goes past 3.
    if (tpl->m_autoCloseDelay > 0.f && m_isOpen) {
        m_autoCloseTimer += dt;
        if (m_autoCloseTimer > tpl->m_autoCloseDelay)
            close();
    }
}

void Bor_GeyserPlatformAIComponent::Update(f32 dt) {
    GraphicComponent::Update(dt);
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if (!tpl || !m_actor)
        return;
    // Taken before updateLength changes the current length, so that the two differ by this frame's
    // growth.
    m_previousLength = m_currentLength;
    m_time += dt;
    updateUsers(dt);
    // The length comes before the zone, tunnel, platform and punch steps, since they all read it
    // through getForceLength.
    updateLength(dt);
    const Bor_GeyserPlatformAIComponent_Template::Modes modes = tpl->getModes();
    if (modes.windTunnel)
        updateWindTunnel(dt);
    if (modes.force)
        updateForce(dt);
    if (modes.reach)
        updateReachPlatform(dt);
    if (tpl->m_punchMode)
        updateStim(dt);
    updateRegions(dt);
    updatePatch(dt);
    updatePolyline(dt);
    updateFX(dt);
    // Opening and closing by timer come after the other steps, so all of them saw the same state
    // this frame; the change reaches them in the next update.
    updateAutoClose(dt);
    growAABB();
}

// --- life cycle ----------------------------------------------------------------

void Bor_GeyserPlatformAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    GraphicComponent::onActorLoaded(type);
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if (!m_actor || !tpl)
        return;
    // Each of these components may be missing, so the other methods test the pointers before use.
    m_fxController = m_actor->GetComponent<FXControllerComponent>();
    m_animComponent = m_actor->GetComponent<AnimLightComponent>();
    m_polylineComponent = m_actor->GetComponent<PolylineComponent>();
    for (u32 crc :
         {EventTrigger::GetClassCRCStatic(), EventGeneric::GetClassCRCStatic(), EventScaleChanged::GetClassCRCStatic(),
          Bor_EventQueryCanJumpFromCurrent::GetClassCRCStatic(), Bor_EventQueryWindTunnelInfo::GetClassCRCStatic(),
          Bor_EventQueryGeyserBehavior::GetClassCRCStatic()})
        m_actor->registerEvent(crc, this);
    if (tpl->m_openOnHit)
        m_actor->registerEvent(HitStim::GetClassCRCStatic(), this);
    // The column updates in the actors' first group.
    m_actor->setObjectGroupIndex(0);
    preparePlatform();
    // Testing m_texture keeps a second load of the actor from adding the resource twice; clear()
    // removes it.
    if (!tpl->m_texturePath.isEmpty() && !m_texture.isValid())
        m_texture = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_texturePath);
    if (tpl->getModes().any()) {
        m_forceInstance.setScale(getScale());
        // The instance is given the address of the template's modifier, so the template must
        // outlive its use.
        m_forceInstance.setModifier(&tpl->m_forceModifier);
        m_forceInstance.setFalloff(tpl->m_forceModifier.m_falloff);
    }
    // The length has to be settled before forceOpen copies it into the smoothing stages, or the
    // Unset marker would become the column's length.
    resolveLength();
    if (tpl->m_lockAngle || m_angle == Unset)
        m_angle = tpl->m_angleOffset.ToRadians();
    // A value of -1 means the instance leaves the choice to the template. It is replaced here for
    // good, so later reads see the resolved value.
    if (m_startOpen == -1)
        m_startOpen = tpl->m_defaultStartOpen;
    if (m_startOpen != 0)
        forceOpen();
    else
        forceClose();
    createRegions();
    updatePatch(0.f);
    growAABB();
    // A geyser open from the start shows its column at once: its first
    // effect step starts it as on any change of state.
    m_stateChanged = 1;
}

void Bor_GeyserPlatformAIComponent::onResourceReady() {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if (!m_animComponent || !tpl)
        return;
    // An unnamed bone and one that is not found both end up as NoBone, which makes the frame
    // methods fall back on the actor's position and angle.
    const i32 base = tpl->m_baseBone.isValid() ? m_animComponent->getBoneIndex(tpl->m_baseBone) : -1;
    const i32 platform = tpl->m_platformBone.isValid() ? m_animComponent->getBoneIndex(tpl->m_platformBone) : -1;
    m_baseBoneIndex = base < 0 ? NoBone : u32(base);
    m_platformBoneIndex = platform < 0 ? NoBone : u32(platform);
    // Asks for the animation of the current state, since open() and close() play nothing when the
    // state already holds.
    playAnim(m_isOpen ? tpl->m_openAnim : tpl->m_closeAnim);
}

void Bor_GeyserPlatformAIComponent::registerObjects(int on) {
    // Keeps adding and removing in pairs: clear() can follow onBecomeInactive, and the second call
    // then does nothing. on must be 0 or 1 for the comparison to work.
    if (m_registered == on)
        return;
    m_registered = on;
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if (!tpl || !m_actor)
        return;
    const f32 z = m_actor->getDepth();
    // A test world may run without physics, regions or AI registry.
    if (tpl->getModes().force)
        if (PhysWorld* world = PhysWorld::instance()) {
            // The world receives the address of m_forceInstance, so later updates of its outline
            // act on the registered zone. Wind tunnel and reach geysers are not added; they use
            // the outline for their own queries.
            if (on)
                world->addWindForce(m_actor->getRef(), &m_forceInstance, z);
            else
                world->removeWindForce(m_actor->getRef(), &m_forceInstance);
        }
    if (RegionsManager* regions = RegionsManager::instance())
        for (u32 i = 0; i < m_regionPolylines.size() && i < tpl->m_regions.size(); ++i) {
            // Regions pair with the template's by index, so an entry without a polyline is
            // skipped, not removed.
            if (!m_regionPolylines[i])
                continue;
            if (on)
                regions->addRegion(m_regionPolylines[i]->getRef(), tpl->m_regions[i].m_regionId, DepthRange(z));
            else
                regions->removeRegion(m_regionPolylines[i]->getRef());
        }
    if (tpl->m_registerInAIManager)
        if (AIManager* ai = AIManager::instance()) {
            if (on) {
                // addActor may give no data, in which case there is no faction to set.
                if (AIData* data = ai->addActor(ActorRef(m_actor), DepthRange(z)))
                    data->m_faction = tpl->m_faction;
            } else {
                ai->removeActor(ActorRef(m_actor), DepthRange(z));
            }
        }
}

void Bor_GeyserPlatformAIComponent::onBecomeActive() { registerObjects(1); }

void Bor_GeyserPlatformAIComponent::onBecomeInactive() {
    registerObjects(0);
    // The effect is the controller's to stop as the actor goes.
    m_columnFxHandle = NoHandle;
    // With the handle dropped, the flag makes the effect step start the column's effect afresh
    // when the actor becomes active again.
    m_stateChanged = 1;
}

void Bor_GeyserPlatformAIComponent::onDepthChanged(f32 oldZ, f32 newZ) {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    // An unregistered geyser has no entry to move; registerObjects will use the depth it finds at
    // that time.
    if (!m_registered || !tpl || !tpl->m_registerInAIManager || !m_actor)
        return;
    if (AIManager* ai = AIManager::instance())
        ai->changeDepth(ActorRef(m_actor), DepthRange(oldZ), DepthRange(newZ));
}

void Bor_GeyserPlatformAIComponent::clear() {
    if (m_texture.isValid() && m_actor)
        m_actor->removeResource(m_texture);
    // Resetting the ID makes a second clear(), as from the destructor, skip the removal.
    m_texture = ResourceID();
    // This must come before deleteRegions, because unregistering reads the region polylines for
    // their references.
    registerObjects(0);
    deleteRegions();
    m_users.clear();
    m_windTunnelActors.clear();
    m_reachActors.clear();
    m_proceduralPolyline.clear();
}

} // namespace ZOK
