/*
 * Draws a textured ribbon along the actor's curve and moves its tip along that curve when an
 * EventTrigger arrives. Loading finds the curve and the texture and lets init size one segment for
 * each pair of neighbouring curve points. Update then moves m_deployLength according to the state,
 * and Draw turns that one length into whole patches plus a split last one. The bound children get
 * the same length and compare it with their own distance. They must be registered before they are
 * told of an opening, since registering disables them.
 */
#include "game/procedural/Bor_MusicScoreAIComponent.h"

#include "core/math/AABB.h"
#include "core/math/Bezier4.h"
#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/Texture.h"
#include "engine/events/ActorEvents.h"
#include "game/procedural/Bor_MusicScoreSnapComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/sequence/CurveComponent.h"

namespace ZOK {

namespace {

// The strip's alpha profile: ramp end, start tip, ramp start, end tip.
void setFades(BezierPatchParams& p, f32 rampEnd, f32 startTip, f32 rampStart, f32 endTip) {
    // The two ramp values are fractions of the patch's length, as the (l - TipFadeLength) / l
    // passed by Draw shows; the two tip values are alphas.
    p.m_alphaRampEnd = rampEnd;
    p.m_startTipAlpha = startTip;
    p.m_alphaRampStart = rampStart;
    p.m_endTipAlpha = endTip;
}

} // namespace

// --- template ----------------------------------------------------------------------------

void Bor_MusicScoreAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent_Template::SerializeImpl(serializer, flags);
    // The fields carry no name, so their order here is the layout of the record. Even the unused
    // m_extraFactor must stay, or the two effects after it would be read from the wrong place.
    serializer->Serialize(nullptr, m_texturePath);
    serializer->Serialize(nullptr, m_textureLength);
    serializer->Serialize(nullptr, m_startWidth);
    serializer->Serialize(nullptr, m_baseWidth);
    serializer->Serialize(nullptr, m_widthWaveAmplitude);
    serializer->Serialize(nullptr, m_widthWaveFrequency);
    serializer->Serialize(nullptr, m_deploySpeed);
    serializer->Serialize(nullptr, m_scrollTexture);
    serializer->Serialize(nullptr, m_extraFactor);
    serializer->Serialize(nullptr, m_openFx);
    serializer->Serialize(nullptr, m_closeFx);
}

ActorComponent* Bor_MusicScoreAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_MusicScoreAIComponent();
}

u32 Bor_MusicScoreAIComponent_Template::getComponentClassCRC() const {
    return Bor_MusicScoreAIComponent::GetClassCRCStatic();
}

// --- lifecycle ---------------------------------------------------------------------------

const char* Bor_MusicScoreAIComponent::stateName(State state) {
    switch (state) {
    case State_Opening:
        return "Opening";
    case State_Open:
        return "Open";
    case State_Closing:
        return "Closing";
    case State_Closed:
        break;
    }
    return "Closed";
}

Bor_MusicScoreAIComponent::~Bor_MusicScoreAIComponent() {
    // The texture was added through the actor, so it is given back through the actor.
    if (m_actor && m_texture.isValid())
        m_actor->removeResource(m_texture);
    m_segments.clear();
}

void Bor_MusicScoreAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent::SerializeImpl(serializer, flags);
    if (flags & ESerializeFlag_DataOrEdit)
        serializer->Serialize(nullptr, m_startOpen);
}

void Bor_MusicScoreAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    GraphicComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    // Either lookup may give null: the code that uses the curve tests it first, and playSound
    // tests the controller.
    m_curve = m_actor->GetComponent<CurveComponent>();
    m_fxController = m_actor->GetComponent<FXControllerComponent>();
    const Bor_MusicScoreAIComponent_Template* tpl = getScoreTemplate();
    // A repeated load keeps an id that is already valid, so the resource is not added twice
    // against the destructor's one removal.
    if (tpl && !m_texture.isValid() && !tpl->m_texturePath.isEmpty())
        m_texture = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_texturePath);
    // Must follow the curve lookup, because init takes the segment count and the lengths from
    // m_curve.
    init(false);
}

f32 Bor_MusicScoreAIComponent::getCurveLength() const { return m_curve ? m_curve->getTotalLength() : 0.f; }

void Bor_MusicScoreAIComponent::init(bool openNow) {
    m_segments.clear();
    const Bor_MusicScoreAIComponent_Template* tpl = getScoreTemplate();
    // n points make n - 1 segments; with fewer than 2 points m_segments stays empty and Draw
    // returns early.
    const u32 points = m_curve ? m_curve->getNodes().size() : 0u;
    if (tpl && points >= 2) {
        // w(1) is the base width, w(j) waves around it for j >= 2.
        auto widthAt = [tpl](u32 j) {
            return j <= 1
                       ? tpl->m_baseWidth
                       : tpl->m_baseWidth + tpl->m_widthWaveAmplitude * f32_Sin(f32(j - 1) * tpl->m_widthWaveFrequency);
        };
        m_segments.resize(points - 1);
        for (u32 k = 0; k + 1 < points; ++k) {
            // Neighbours share a width, so the ribbon has no step at a point. With base 1,
            // amplitude 0.5 and frequency 1.57, segment 1 runs from widthAt(1) = 1 to widthAt(2) =
            // 1 + 0.5 * sin(1.57), about 1.5, and segment 2 starts at that same 1.5.
            m_segments[k].m_startWidth = k == 0 ? tpl->m_startWidth : widthAt(k);
            m_segments[k].m_endWidth = k == 0 ? tpl->m_baseWidth : widthAt(k + 1);
        }
    }
    if (openNow) {
        m_deployLength = getCurveLength();
    } else if (m_startOpen) {
        m_deployLength = getCurveLength();
        m_state = State_Open;
    } else {
        m_deployLength = 0.f;
        m_state = State_Closed;
    }
}

void Bor_MusicScoreAIComponent::onBecomeActive() {
    GraphicComponent::onBecomeActive();
    // Registering again on a later activation would disable children that have opened since.
    if (m_childrenRegistered)
        return;
    sendMessageToChilds(Message_Register);
    // Comes after the registration: in the other order the children would be enabled and then
    // disabled again.
    if (m_startOpen)
        sendMessageToChilds(Message_OpenAtOnce);
    m_childrenRegistered = true;
}

void Bor_MusicScoreAIComponent::sendMessageToChilds(ChildMessage kind) {
    if (!m_actor)
        return;
    if (kind == Message_OpenAtOnce)
        m_deployLength = getCurveLength();
    AIUtils::ActorBindIterator children(m_actor);
    while (BaseObject* object = children.getNextChild()) {
        Actor* child = DynamicCast<Actor>(object);
        Bor_MusicScoreSnapComponent* snap = child ? child->GetComponent<Bor_MusicScoreSnapComponent>() : nullptr;
        // A bound object that is no actor, or has no snap component, is passed over and the walk
        // goes on.
        if (!snap)
            continue;
        switch (kind) {
        case Message_Register:
            snap->registerMusicScore(m_actor, true);
            break;
        case Message_Opening:
            snap->updateOpening(m_deployLength, false);
            break;
        case Message_OpenAtOnce:
            snap->updateOpening(m_deployLength, true);
            break;
        case Message_Closing:
            snap->updateClosing(m_deployLength);
            break;
        }
    }
}

// --- events ------------------------------------------------------------------------------

void Bor_MusicScoreAIComponent::onEvent(Event* event) {
    GraphicComponent::onEvent(event);
    if (!DynamicCast<EventTrigger>(event))
        return;
    // A trigger in mid-move reverses it from where it is: m_deployLength is kept, so a staff
    // opening at 3 of 10 rolls back from 3.
    if (m_state == State_Closed || m_state == State_Closing)
        open();
    else
        close();
}

void Bor_MusicScoreAIComponent::playSound(const StringID& fx) {
    if (m_fxController && fx.isValid())
        m_fxController->playFX(fx);
}

// Changes the state and plays the effect; the length itself moves in updateDeploy on later
// updates.
void Bor_MusicScoreAIComponent::open() {
    m_state = State_Opening;
    if (const Bor_MusicScoreAIComponent_Template* tpl = getScoreTemplate())
        playSound(tpl->m_openFx);
}

void Bor_MusicScoreAIComponent::close() {
    m_state = State_Closing;
    if (const Bor_MusicScoreAIComponent_Template* tpl = getScoreTemplate())
        playSound(tpl->m_closeFx);
}

// --- the frame ---------------------------------------------------------------------------

void Bor_MusicScoreAIComponent::Update(f32 dt) {
    GraphicComponent::Update(dt);
    growAABB();
    updateDeploy(dt);
}

void Bor_MusicScoreAIComponent::updateDeploy(f32 dt) {
    const Bor_MusicScoreAIComponent_Template* tpl = getScoreTemplate();
    if (!tpl || (m_state != State_Opening && m_state != State_Closing))
        return;
    const f32 length = getCurveLength();
    const f32 step = dt * tpl->m_deploySpeed;
    m_deployLength += m_state == State_Opening ? step : -step;
    // Leaving the range ends the move and pins the length. With a curve of 10, speed 5 and dt 0.1
    // the step is 0.5: opening from 9.8 gives 10.3, which becomes 10 in State_Open, and closing
    // from 0.3 gives -0.2, which becomes 0 in State_Closed.
    if (!(m_deployLength > 0.f && m_deployLength <= length)) {
        if (m_state == State_Opening) {
            m_state = State_Open;
            m_deployLength = length;
        } else {
            m_state = State_Closed;
            m_deployLength = 0.f;
        }
        return;
    }
    sendMessageToChilds(m_state == State_Opening ? Message_Opening : Message_Closing);
}

void Bor_MusicScoreAIComponent::growAABB() {
    if (!m_actor || !m_curve)
        return;
    // A Bezier curve stays inside the hull of its control points, so growing by each node's
    // position and both handles covers the centre line without sampling it.
    AABB box(m_actor->get2DPos());
    for (const CurveComponent::TrajectoryNode& node : m_curve->getNodes()) {
        box.grow(m_curve->actorTransform(node.m_pos, 1).truncateTo2D());
        box.grow(m_curve->actorTransform(node.m_in, 1).truncateTo2D());
        box.grow(m_curve->actorTransform(node.m_out, 1).truncateTo2D());
    }
    m_actor->growRelativeAABBFromAbsolute(box);
}

void Bor_MusicScoreAIComponent::Draw() {
    const Bor_MusicScoreAIComponent_Template* tpl = getScoreTemplate();
    // Cleared before the early returns, so a frame that draws nothing leaves no segment marked as
    // drawn.
    for (SegmentMusic& s : m_segments)
        s.m_drawnLastFrame = false;
    if (!tpl || !m_actor || !m_curve || m_state == State_Closed || m_segments.empty() || m_deployLength == 0.f)
        return;
    Vec3d tipPos, tipTangent;
    u32 k = 0;
    f32 t = 0.f;
    if (!m_curve->getPosAndIndexSegAtDist(m_deployLength, tipPos, tipTangent, k, t))
        return;
    const auto& nodes = m_curve->getNodes();
    // nodes[i + 1] is read below, so k must remain the index of a segment, not of the last point.
    if (k >= m_segments.size())
        k = m_segments.size() - 1;
    const f32 texLength = tpl->m_textureLength;
    // Starting at minus the whole length puts u = 0 at the tip, so the texture moves with it:
    // length 6 and texture length 4 start at -1.5 and add 1.5 on the way.
    f32 u0 = tpl->m_scrollTexture ? -uOf(m_deployLength, texLength) : 0.f;
    f32 covered = 0.f;
    Texture* texture = static_cast<Texture*>(m_texture.getResource());
    for (u32 i = 0; i <= k; ++i) {
        SegmentMusic& seg = m_segments[i];
        const Vec2d c0 = m_curve->actorTransform(nodes[i].m_pos, 1).truncateTo2D();
        const Vec2d c1 = m_curve->actorTransform(nodes[i].m_out, 1).truncateTo2D();
        const Vec2d c2 = m_curve->actorTransform(nodes[i + 1].m_in, 1).truncateTo2D();
        const Vec2d c3 = m_curve->actorTransform(nodes[i + 1].m_pos, 1).truncateTo2D();
        BezierPatchParams p;
        p.m_texture = texture;
        p.m_z = m_actor->getDepth();
        p.m_startColor = m_colorFactor;
        p.m_endColor = m_colorFactor;
        p.m_fogColor = m_colorFog;
        p.m_uvStart = Vec2d(u0, 0.f);
        setFades(p, 0.2f, 1.f, 0.8f, 1.f);
        p.m_blendMode = 2;
        p.m_uvMode = 0;
        p.m_acrossCount = 4;
        p.m_alongLimit = 128;
        p.m_alongCount = BezierPatchParams::DrawerChoice;
        if (i < k) {
            const f32 ls = nodes[i].m_length;
            p.m_points[0] = c0;
            p.m_points[1] = c1;
            p.m_points[2] = c2;
            p.m_points[3] = c3;
            p.m_uvEnd = Vec2d(u0 + uOf(ls, texLength), 1.f);
            p.m_startWidth = seg.m_startWidth;
            p.m_endWidth = seg.m_endWidth;
            // r is how far the staff reaches past this segment. With ls = 10 and r = 1, the last 1
            // unit of the fade lies here: the ramp starts at (10 - 1) / 10 = 0.9 and ends at alpha
            // 1 - 1 * 0.5 = 0.5.
            const f32 r = m_deployLength - covered - ls;
            // The tip's fade reaches back into this segment.
            if (i + 1 == k && r <= TipFadeLength && ls > 0.f)
                setFades(p, 0.1f, 1.f, (ls - (TipFadeLength - r)) / ls, 1.f - (TipFadeLength - r) * 0.5f);
            u0 += uOf(ls, texLength);
            covered += ls;
        } else {
            const f32 l = m_deployLength - covered;
            const Bezier4<Vec2d> whole(c0, c1, c2, c3);
            Bezier4<Vec2d> left, right;
            // Only the part up to the tip is drawn: splitting at t gives a left curve of the same
            // shape, ending where the tip is.
            whole.split(t, left, right);
            p.m_points[0] = left.m_p0;
            p.m_points[1] = left.m_p1;
            p.m_points[2] = left.m_p2;
            p.m_points[3] = tipPos.truncateTo2D();
            p.m_uvEnd = Vec2d(u0 + uOf(l, texLength), 1.f);
            p.m_startWidth = seg.m_startWidth;
            // The width follows the curve parameter t, not the length: from 1 to 2 at t = 0.25 it
            // is 1.25.
            p.m_endWidth = seg.m_startWidth + t * (seg.m_endWidth - seg.m_startWidth);
            // The whole patch lies in the fade. At l = 1 it starts at alpha 0.5, the value the
            // previous segment ended with, and falls to 0.
            if (l <= TipFadeLength) {
                setFades(p, 1.f, l * 0.5f, 1.f, 0.f);
                p.m_startColor.m_a = 0.f;
                p.m_endColor.m_a = 0.f;
            } else {
                // For l = 5 the ramp starts at (5 - 2) / 5 = 0.6; l is above 2 here, so the
                // division is never by zero.
                setFades(p, 0.f, 1.f, (l - TipFadeLength) / l, 0.f);
            }
        }
        seg.m_lastParams = p;
        seg.m_drawnLastFrame = true;
        seg.m_drawer.drawPatch(p);
    }
}

} // namespace ZOK
