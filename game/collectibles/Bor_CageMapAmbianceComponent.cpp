/*
 * Runs a cage map's colour and decor through a state machine that only moves forward until the
 * actor is loaded again. Each Update asks both cage groups whether they are open, advances the
 * state, runs the spreads under way and only then moves the clocks. Draw submits the colour Update
 * left behind. The link component found at load supplies both the decor and the cages; without it
 * there is no decor to fade.
 */
#include "game/collectibles/Bor_CageMapAmbianceComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

const StringID Bor_CageMapAmbianceComponent::VanishingTag(0xEE6CD660u);
const StringID Bor_CageMapAmbianceComponent::AppearingTag(0x6D95CA7Au);
const StringID Bor_CageMapAmbianceComponent::FirstCagesTag(0x70460753u);
const StringID Bor_CageMapAmbianceComponent::SecondCagesTag(0x776C33EDu);

namespace {

// The after-effect kind that covers the screen with a colour.
constexpr i32 ColorScreenEffect = 9;

} // namespace

void Bor_CageMapAmbianceComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_firstColor);
    serializer->Serialize(nullptr, m_secondColor);
    serializer->Serialize(nullptr, m_thirdColor);
    serializer->Serialize(nullptr, m_firstDuration);
    serializer->Serialize(nullptr, m_secondDuration);
    serializer->Serialize(nullptr, m_nearOffset);
    serializer->Serialize(nullptr, m_farOffset);
    serializer->Serialize(nullptr, m_firstFadeWidth);
    serializer->Serialize(nullptr, m_firstSpeed);
    serializer->Serialize(nullptr, m_secondFadeWidth);
    serializer->Serialize(nullptr, m_secondSpeed);
    // The extent sits in a block of its own; if that does not open, the box keeps its default of
    // -1 to 1 on both axes.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_extent.m_min);
        serializer->Serialize(nullptr, m_extent.m_max);
        serializer->CloseObjectGroup();
    }
}

ActorComponent* Bor_CageMapAmbianceComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_CageMapAmbianceComponent();
}

Bor_CageMapAmbianceComponent::Bor_CageMapAmbianceComponent() {
    // These two stay fixed; Draw fills in the colour and the depths each time.
    m_primitive.m_type = ColorScreenEffect;
    m_primitive.m_blendMode = GFX_BLEND_ALPHA;
}

const Bor_CageMapAmbianceComponent_Template* Bor_CageMapAmbianceComponent::tpl() const {
    return DynamicCast<Bor_CageMapAmbianceComponent_Template>(getTemplate());
}

// Both spreads count as finished so that nothing fades before a cage group opens. The timer and
// the spread clocks need no reset here, as each change sets its own when it starts.
void Bor_CageMapAmbianceComponent::onActorLoaded(Pickable::HotReloadType) {
    const Bor_CageMapAmbianceComponent_Template* t = tpl();
    m_state = State_WaitFirst;
    m_color = t ? t->m_firstColor : Color();
    m_links = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    m_firstFrameDone = false;
    m_firstSpreadFinished = true;
    m_secondSpreadFinished = true;
    m_vanishing.clear();
    m_appearing.clear();
}

Color Bor_CageMapAmbianceComponent::blend(const Color& a, const Color& b, f32 p) {
    // Written as a negation so that a fraction that is not a number also gives the start colour.
    // Between the snaps the mix is linear, alpha included: at 0.25, a red of 0.2 going to 0.6
    // gives 0.75 * 0.2 + 0.25 * 0.6 = 0.3.
    if (!(p > SnapLow))
        return a;
    if (p >= SnapHigh)
        return b;
    const f32 q = 1.f - p;
    return Color(q * a.m_r + p * b.m_r, q * a.m_g + p * b.m_g, q * a.m_b + p * b.m_b, q * a.m_a + p * b.m_a);
}

i32 Bor_CageMapAmbianceComponent::spreadAlpha(Pickable* pickable, const Vec2d& centre, f32 speed, f32 time, f32 width,
                                              int appear) {
    if (!(speed > 0.f) || !(width > 0.f)) {
        AIUtils::setAlpha(pickable, appear ? 1.f : 0.f);
        return 1;
    }
    return AIUtils::setRadialAlpha(pickable, centre, speed, time, width, appear);
}

// Runs once per load, so a child whose object is not found now stays out of the spreads. A child
// with both tags enters both lists, and the first frame leaves it invisible because the appearing
// group is set last.
void Bor_CageMapAmbianceComponent::gatherDecor() {
    m_vanishing.clear();
    m_appearing.clear();
    if (!m_links)
        return;
    for (const ChildEntry& child : m_links->getChildren()) {
        const bool vanishing = child.hasTag(VanishingTag);
        const bool appearing = child.hasTag(AppearingTag);
        if (!vanishing && !appearing)
            continue;
        Pickable* p = m_links->getChildObject(child.getPath());
        if (!p)
            continue;
        if (vanishing)
            m_vanishing.push_back(p->getRef());
        if (appearing)
            m_appearing.push_back(p->getRef());
    }
}

// Uses the actor's position without a check, so the caller must have tested the actor, as Update
// does.
i32 Bor_CageMapAmbianceComponent::spread(const DecorList& list, f32 speed, f32 time, f32 width, int appear) const {
    // An empty group has nothing left to fade.
    i32 done = 1;
    for (const ObjectRef& ref : list)
        done = spreadAlpha(DynamicCast<Pickable>(ref.getObject()), m_actor->get2DPos(), speed, time, width, appear);
    return done;
}

// The clocks advance at the end, so a change or spread that starts in this call is first worked
// out at time 0.
void Bor_CageMapAmbianceComponent::Update(f32 dt) {
    const Bor_CageMapAmbianceComponent_Template* t = tpl();
    if (!m_actor || !t)
        return;
    // 1.
    if (!m_firstFrameDone) {
        m_firstFrameDone = true;
        gatherDecor();
        for (const ObjectRef& ref : m_vanishing)
            AIUtils::setAlpha(DynamicCast<Pickable>(ref.getObject()), 1.f);
        for (const ObjectRef& ref : m_appearing)
            AIUtils::setAlpha(DynamicCast<Pickable>(ref.getObject()), 0.f);
    }
    // 2. One query for both groups, not cleared between them.
    Bor_EventQueryOpen query;
    // The second answer starts from the first: if nothing in the second group writes to the query,
    // m_secondOpen equals m_firstOpen.
    query.setSender(m_actor->getRef());
    if (m_links) {
        m_links->sendEventToChildren(&query, FirstCagesTag);
        m_firstOpen = query.m_open;
        m_links->sendEventToChildren(&query, SecondCagesTag);
        m_secondOpen = query.m_open;
    } else {
        m_firstOpen = m_secondOpen = query.m_open;
    }
    // 3.
    switch (m_state) {
    case State_WaitFirst:
        if (m_firstOpen) {
            m_state = State_FirstChange;
            m_timer = t->m_firstDuration;
            // The spread clocks run in every state, so this one holds the time spent waiting.
            // Unless it is set back to 0, the circle would start already far out.
            m_firstSpreadTime = 0.f;
            m_firstSpreadFinished = false;
        }
        break;
    case State_FirstChange:
        // Also the way out for a duration of 0: the timer is then 0 on the first pass, and the
        // division below is never reached.
        if (!(m_timer > 0.f)) {
            // The change ends on its colour whatever the last frame's
            // fraction was.
            m_color = t->m_secondColor;
            m_state = State_WaitSecond;
        } else {
            // The timer counts down, so the fraction is the part already elapsed: with a duration
            // of 2 and 1.5 left it is 1 - 0.75 = 0.25.
            m_color = blend(t->m_firstColor, t->m_secondColor, 1.f - m_timer / t->m_firstDuration);
        }
        break;
    case State_WaitSecond:
        // Looked at only in this state. If the second group opened during the first change, its
        // own change starts on the Update after that one ends.
        if (m_secondOpen) {
            m_state = State_SecondChange;
            m_timer = t->m_secondDuration;
            m_secondSpreadTime = 0.f;
            m_secondSpreadFinished = false;
        }
        break;
    case State_SecondChange:
        if (!(m_timer > 0.f)) {
            m_color = t->m_thirdColor;
            m_state = State_Done;
        } else {
            m_color = blend(t->m_secondColor, t->m_thirdColor, 1.f - m_timer / t->m_secondDuration);
        }
        break;
    default:
        break;
    }
    // 4. and 5.
    if (!m_firstSpreadFinished)
        m_firstSpreadFinished = spread(m_vanishing, t->m_firstSpeed, m_firstSpreadTime, t->m_firstFadeWidth, 0) != 0;
    // The spreads do not depend on the colour state: one may outlast its colour change, and both
    // may run at once.
    if (!m_secondSpreadFinished)
        m_secondSpreadFinished =
            spread(m_appearing, t->m_secondSpeed, m_secondSpreadTime, t->m_secondFadeWidth, 1) != 0;
    // 6.
    m_firstSpreadTime += dt;
    m_secondSpreadTime += dt;
    // Stops at 0, which is what the end tests above wait for: with 0.01 left and a dt of 0.016 the
    // timer becomes 0, and the next Update ends the change.
    m_timer = m_timer - dt > 0.f ? m_timer - dt : 0.f;
    updateAABB();
}

void Bor_CageMapAmbianceComponent::Draw() {
    const Bor_CageMapAmbianceComponent_Template* t = tpl();
    if (!m_actor || !t)
        return;
    const f32 z = m_actor->getDepth();
    m_primitive.m_colorParams[0] = m_color;
    // The offsets shift both ends from the actor's scaled depth: at depth 2 the default offsets
    // give 10 - 1000 = -990 and 10 + 1000 = 1010.
    m_primitive.m_startDepth = 5.f * z + f32(t->m_nearOffset);
    m_primitive.m_depth = 5.f * z + f32(t->m_farOffset);
    if (GFXAdapter* gfx = GFXAdapter::instance())
        gfx->addPrimitiveInZList(&m_primitive, GFX_ITF_AFTERFX, nullptr, z, 0, m_actor->getRef());
}

void Bor_CageMapAmbianceComponent::updateAABB() {
    const Bor_CageMapAmbianceComponent_Template* t = tpl();
    if (!m_actor || !t)
        return;
    const Vec2d& scale = m_actor->getScale();
    const Vec2d pos = m_actor->get2DPos();
    // The box starts as one corner and grows to the other, so a negative scale that swaps them
    // still gives a proper box: an extent of -1 to 1 at scale -2 and position 10 gives corners 12
    // and 8, and the box spans 8 to 12. The actor's angle is not applied.
    AABB box(Vec2d(t->m_extent.m_min.x * scale.x, t->m_extent.m_min.y * scale.y) + pos);
    box.grow(Vec2d(t->m_extent.m_max.x * scale.x, t->m_extent.m_max.y * scale.y) + pos);
    m_actor->growRelativeAABBFromAbsolute(box);
}

} // namespace ZOK
