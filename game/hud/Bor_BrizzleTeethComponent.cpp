/*
 * Shows two counters near the right edge of the safe frame and flies one icon to them for each
 * item gained since the counts last recorded for the world map. A show event queues the icons with
 * staggered negative times. Update fades the display, advances the flights and raises a counter's
 * target when its icon lands; the shown number then climbs to it and ends with a sound and a
 * pulse. Draw2D draws boxes, icons and numbers from that state. onActorLoaded has to come first,
 * as it sets up the counters, the atlas and the event registration.
 */
#include "game/hud/Bor_BrizzleTeethComponent.h"

#include <cmath>

#include "core/Assert.h"
#include "core/id/StringID.h"
#include "core/math/AABB.h"
#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/display/FontCall.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/EventManager.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceGroup.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "game/manager/Bor_GameManager.h"

namespace ZOK {

namespace {

// The sounds, by their ids: a counter reaching its count, an icon leaving.
constexpr u32 BrizzleCountSound = 0xD0B6401Fu;
constexpr u32 ToothCountSound = 0x301A7A6Au;
constexpr u32 ToothLaunchSound = 0x2BE8C898u;
constexpr u32 BrizzleLaunchSound = 0x1A6409B5u;
// Icons are drawn from four frames before their launch.
constexpr f32 DrawLeadTime = 4.f / 60.f;

f32 clampf(f32 v, f32 lo, f32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The main camera's depth, 0 without one.
f32 cameraDepth() {
    const Camera* camera = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
    return camera ? camera->getPosition().z : 0.f;
}

// The world depth of a screen point; 0 without a renderer.
f32 worldDepthOf(const Vec3d& screen, const GFXAdapter* gfx) {
    // Icon depths are kept in screen space, so this turns one back into world units for the
    // perspective size in MovingIcon::update.
    if (!gfx)
        return 0.f;
    Vec3d world;
    gfx->compute2DTo3D(screen, world);
    return world.z;
}

// A quad on the box.
void addBoxQuad(AtlasDynamicObject& atlas, i32 cell, const AABB& box, u32 color) {
    const Vec2d& lo = box.getMin();
    const Vec2d& hi = box.getMax();
    atlas.addQuad(cell, lo, Vec2d(lo.x, hi.y), hi, Vec2d(hi.x, lo.y), Bor_BrizzleTeethComponent::QuadDepth, color);
}

// The centre stays put, so a pulsing box does not shift the landing point that addMissingIcons
// takes from it. A factor of 1.2 turns a width of 100 into 120.
AABB scaledAbout(const AABB& box, f32 factor) {
    const Vec2d c = box.getCenter();
    const Vec2d half = (box.getMax() - box.getMin()) * (0.5f * factor);
    return AABB(c - half, c + half);
}

} // namespace

// --- template ------------------------------------------------------------------

void Bor_BrizzleTeethComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_rightMargin);
    serializer->Serialize(nullptr, m_topMargin);
    serializer->Serialize(nullptr, m_boxWidth);
    serializer->Serialize(nullptr, m_boxHeight);
    serializer->Serialize(nullptr, m_boxGap);
    serializer->Serialize(nullptr, m_font);
    serializer->Serialize(nullptr, m_atlas);
    serializer->Serialize(nullptr, m_brizzleTextOffset);
    serializer->Serialize(nullptr, m_brizzleTextHeight);
    serializer->Serialize(nullptr, m_teethTextOffset);
    serializer->Serialize(nullptr, m_teethTextHeight);
    serializer->Serialize(nullptr, m_textColor);
    serializer->Serialize(nullptr, m_pulseDuration);
    serializer->Serialize(nullptr, m_pulseAmplitude);
    serializer->Serialize(nullptr, m_fadeSpeed);
    serializer->Serialize(nullptr, m_countSpeed);
    serializer->Serialize(nullptr, m_curveExaggeration);
    serializer->Serialize(nullptr, m_iconEndSize);
    serializer->Serialize(nullptr, m_middleDepth);
    serializer->Serialize(nullptr, m_launchDelay);
    serializer->Serialize(nullptr, m_flightDuration);
}

ActorComponent* Bor_BrizzleTeethComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BrizzleTeethComponent();
}

u32 Bor_BrizzleTeethComponent_Template::getComponentClassCRC() const {
    return Bor_BrizzleTeethComponent::GetClassCRCStatic();
}

// --- the flights -----------------------------------------------------------------

bool Bor_BrizzleTeethComponent::MovingIcon::update(f32 dt, f32 cameraZ, const GFXAdapter* gfx) {
    // Time starts negative for an icon that still waits; t then clamps to 0 and holds it at its
    // start point. A duration of 0 or less gives t = 1, which avoids the division.
    m_time += dt;
    const f32 t = m_duration > 0.f ? clampf(m_time / m_duration, 0.f, 1.f) : 1.f;
    const bool started = m_time > 0.f;
    // True for a single update, the one in which time passes 0, so the launch sound plays once.
    m_justStarted = started && !m_started;
    m_started = started;
    // Blends two straight paths, start towards middle and middle towards end, with a cubic weight
    // s. At t = 0 the weight is 0 and the icon is at the start; at 0.5 it is 0.5 and the icon is a
    // quarter of the way from middle to end; at 1 it is at the end.
    const f32 u = 2.f * t - 1.f;
    const f32 s = clampf(0.5f * (1.f + u * u * u), 0.f, 1.f);
    m_pos = (m_start + (m_middle - m_start) * (2.f * t)) * (1.f - s) + (m_middle + (m_end - m_middle) * t) * s;
    m_pos.z = clampf(m_pos.z, 0.0001f, 0.9999f);
    const f32 distance = cameraZ - worldDepthOf(m_pos, gfx);
    // A point on the camera's own plane has no size rather than an infinite one.
    m_size = distance != 0.f ? m_sizeFactor / distance : 0.f;
    return t >= 1.f;
}

// Gives the point a flight curves by: the screen centre, which may be pushed along the flight's
// normal by exaggeration times the width. On a 1280 by 720 screen with exaggeration 0.1, a level
// flight through the centre gets a point 128 pixels above or below it.
Vec2d Bor_BrizzleTeethComponent::computeExageratedCenterPoint(const Vec2d& start, const Vec2d& end, f32 exaggeration,
                                                              f32 w, f32 h) {
    Vec2d n = (end - start).getPerpendicular();
    // Equal start and end give a zero vector, which must not be normalised; the result is then the
    // centre itself.
    if (n.sqrnorm() > 0.f)
        n = n.normalized();
    const Vec2d k(w * 0.5f, h * 0.5f);
    const f32 p = (k - start).dot(n);
    if (p < 0.f)
        n = n * -1.f;
    const f32 bend = exaggeration * w;
    return p < bend ? k + n * bend : k;
}

// --- counting ----------------------------------------------------------------------

f32 Bor_BrizzleTeethComponent::updatePulse(f32 time, f32 duration, f32 amplitude) {
    if (time > duration || duration <= 0.f)
        return 1.f;
    // Half a sine wave: 1 at both ends and 1 + amplitude halfway, so amplitude 0.2 swells a box to
    // 1.2 and it settles without a jump.
    return 1.f + std::sin(MTH_PI * time / duration) * amplitude;
}

// Returns true only in the call that reaches the target, which restarts the pulse and lets
// updateCount play the sound. With target 5, shown 2 and speed 6, a step of 1/60 s first jumps to
// 4 and then gives 4.1.
bool Bor_BrizzleTeethComponent::stepCount(Counter& counter, f32 dt, f32 speed) {
    const f32 target = f32(counter.m_target);
    if (counter.m_shown == target)
        return false;
    if (counter.m_shown > target) {
        counter.m_shown = target;
    } else {
        // Never more than one unit behind when counting starts.
        if (counter.m_shown < target - 1.f)
            counter.m_shown = target - 1.f;
        counter.m_shown += dt * speed;
        if (counter.m_shown > target)
            counter.m_shown = target;
    }
    if (counter.m_shown != target)
        return false;
    counter.m_pulseTime = 0.f;
    return true;
}

u32 Bor_BrizzleTeethComponent::countGained(u32 current, u32 recorded) {
    // No record (all ones) or a count that went down: nothing flies.
    if (recorded == 0xFFFFFFFFu || current <= recorded)
        return 0;
    // The test above keeps this unsigned subtraction from wrapping; 12 now against 9 recorded
    // gives 3.
    return current - recorded;
}

void Bor_BrizzleTeethComponent::formatText(Counter& counter) {
    // Truncation keeps the old number on screen until the count is complete: 4.1 still reads 4.
    // m_formatted avoids formatting the same number again.
    const i32 value = i32(counter.m_shown);
    if (value == counter.m_formatted || counter.m_texts.empty())
        return;
    counter.m_formatted = value;
    counter.m_texts[0].m_text.setTextFormat("%d", value);
}

// --- component ---------------------------------------------------------------------

const Bor_BrizzleTeethComponent_Template* Bor_BrizzleTeethComponent::tpl() const {
    return DynamicCast<Bor_BrizzleTeethComponent_Template>(getTemplate());
}

Bor_BrizzleTeethComponent::~Bor_BrizzleTeethComponent() {
    m_atlas.clear();
    if (m_registered)
        if (EventManager* events = EventManager::instance()) {
            events->unregisterEvent(Bor_EventShowBrizzleToothScore::GetClassCRCStatic(), this);
            events->unregisterEvent(Bor_EventFetchBrizzleToothScoreInfos::GetClassCRCStatic(), this);
        }
}

void Bor_BrizzleTeethComponent::onActorLoaded(Pickable::HotReloadType) {
    m_shown = 0;
    m_sound = m_actor ? m_actor->GetComponent<SoundComponent>() : nullptr;
    if (const Bor_GameManager* game = Bor_GameManager::get()) {
        const u32 brizzles = game->getWMLastBrizzleCount();
        const u32 teeth = game->getWMLastToothCount();
        // Counting starts from the counts recorded for the world map, so the difference to the
        // current ones is left for the icons to bring in. All ones means no record, and the
        // current count is used.
        m_counters[Kind_Brizzle].m_target = i32(brizzles == 0xFFFFFFFFu ? game->getBrizzlesCount() : brizzles);
        m_counters[Kind_Tooth].m_target = i32(teeth == 0xFFFFFFFFu ? game->getTotalTakenToothCount() : teeth);
    }
    for (Counter& counter : m_counters) {
        counter.m_shown = f32(counter.m_target);
        counter.m_texts.clear();
        TextInfo text;
        text.m_friendly = StringID("score");
        text.m_text = String("0");
        counter.m_texts.push_back(text);
        // -1 makes formatText replace the initial text even when the count is 0.
        counter.m_formatted = -1;
        formatText(counter);
    }
    m_icons.reserve(AtlasQuads);
    const Bor_BrizzleTeethComponent_Template* t = tpl();
    ResourceGroup* group = m_actor ? m_actor->getResourceGroup_Slow() : nullptr;
    if (t) {
        m_atlas.initialize(group, t->m_atlas, AtlasQuads);
        if (group && !t->m_font.isEmpty())
            m_fontId = group->addResource(Resource::ResourceType_Font, t->m_font);
    }
    ZOK_ASSERT_MSG(EventManager::instance(), "the singletons record makes the event manager");
    // A repeated load must not register twice; the destructor unregisters only when this flag is
    // set.
    if (!m_registered)
        if (EventManager* events = EventManager::instance()) {
            events->registerEvent(Bor_EventShowBrizzleToothScore::GetClassCRCStatic(), this);
            events->registerEvent(Bor_EventFetchBrizzleToothScoreInfos::GetClassCRCStatic(), this);
            m_registered = 1;
        }
}

void Bor_BrizzleTeethComponent::onEvent(Event* event) {
    if (auto* show = DynamicCast<Bor_EventShowBrizzleToothScore>(event)) {
        addMissingIcons(show->m_position);
        m_shown = show->m_show != 0;
        show->m_handled = 1;
        return;
    }
    if (auto* fetch = DynamicCast<Bor_EventFetchBrizzleToothScoreInfos>(event))
        fetch->m_busy = m_icons.empty() ? 0 : 1;
}

void Bor_BrizzleTeethComponent::computeBoxes(const Bor_BrizzleTeethComponent_Template& t, const Vec2d& safeOffset,
                                             const Vec2d& safeSize, f32 w, f32 h, AABB& brizzleBox, AABB& teethBox) {
    // Works leftwards from the right edge of the safe frame, with x values as fractions of the
    // width and y values of the height. On a 1280 wide frame, margin 0.05, box width 0.1 and gap
    // 0.01 put the teeth box at 1088 to 1216 and the brizzle box at 947.2 to 1075.2.
    const Vec2d size(t.m_boxWidth * w, t.m_boxHeight * h);
    const f32 right = safeOffset.x + safeSize.x - t.m_rightMargin * w;
    const f32 top = safeOffset.y + t.m_topMargin * h;
    teethBox = AABB(Vec2d(right - size.x, top), Vec2d(right, top + size.y));
    const f32 brizzleRight = right - size.x - t.m_boxGap * w;
    brizzleBox = AABB(Vec2d(brizzleRight - size.x, top), Vec2d(brizzleRight, top + size.y));
}

void Bor_BrizzleTeethComponent::computeScoreItemAABB(AABB& brizzleBox, AABB& teethBox) const {
    const Bor_BrizzleTeethComponent_Template* t = tpl();
    const GFXAdapter* gfx = GFXAdapter::instance();
    if (!t || !gfx) {
        brizzleBox = teethBox = AABB();
        return;
    }
    Vec2d offset, size;
    gfx->computeSafeFrame(offset, size);
    computeBoxes(*t, offset, size, f32(gfx->getScreenWidth()), f32(gfx->getScreenHeight()), brizzleBox, teethBox);
    brizzleBox = scaledAbout(brizzleBox, m_counters[Kind_Brizzle].m_pulseFactor);
    teethBox = scaledAbout(teethBox, m_counters[Kind_Tooth].m_pulseFactor);
}

void Bor_BrizzleTeethComponent::addMissingIcons(const Vec3d& worldPos) {
    const Bor_BrizzleTeethComponent_Template* t = tpl();
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!t || !game)
        return;
    const GFXAdapter* gfx = GFXAdapter::instance();
    const f32 w = gfx ? f32(gfx->getScreenWidth()) : 0.f;
    const f32 h = gfx ? f32(gfx->getScreenHeight()) : 0.f;
    const u32 gained[KindCount] = {countGained(game->getBrizzlesCount(), game->getWMLastBrizzleCount()),
                                   countGained(game->getTotalTakenToothCount(), game->getWMLastToothCount())};
    AABB boxes[KindCount];
    computeScoreItemAABB(boxes[Kind_Brizzle], boxes[Kind_Tooth]);
    const f32 camZ = cameraDepth();

    MovingIcon icon;
    icon.m_start = worldPos;
    if (gfx)
        gfx->compute3DTo2D(worldPos, icon.m_start);
    icon.m_middle = Vec3d(0.f, 0.f, 0.f);
    if (gfx) {
        const Camera* camera = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
        const Vec3d camPos = camera ? camera->getPosition() : Vec3d(0.f, 0.f, 0.f);
        gfx->compute3DTo2D(Vec3d(camPos.x, camPos.y, camPos.z - t->m_middleDepth), icon.m_middle);
    }
    // MovingIcon::update divides this by the distance to the camera, so an icon as deep as
    // worldPos, as it is at both ends of its flight, gets m_iconEndSize times the screen width.
    icon.m_sizeFactor = t->m_iconEndSize * w * (camZ - worldPos.z);
    icon.m_duration = t->m_flightDuration;

    // One running delay spans both kinds, so teeth follow the brizzles. With 2 brizzles, 1 tooth
    // and a launch delay of 0.1, launches come 0, 0.1 and 0.2 s after FirstLaunchDelay.
    f32 delay = FirstLaunchDelay;
    for (u32 kind = 0; kind < KindCount; ++kind)
        for (u32 i = 0; i < gained[kind]; ++i) {
            MovingIcon& added = m_icons.emplace_back(icon);
            added.m_kind = Kind(kind);
            const Vec2d end = boxes[kind].getCenter();
            added.m_end = Vec3d(end.x, end.y, icon.m_start.z);
            const Vec2d mid =
                computeExageratedCenterPoint(Vec2d(icon.m_start.x, icon.m_start.y), end, t->m_curveExaggeration, w, h);
            added.m_middle.x = mid.x;
            added.m_middle.y = mid.y;
            added.m_time = -delay;
            delay += t->m_launchDelay;
        }
}

void Bor_BrizzleTeethComponent::playSound(u32 id) {
    if (m_sound)
        m_sound->playSound(StringID(id));
}

void Bor_BrizzleTeethComponent::updateCount(f32 dt) {
    const Bor_BrizzleTeethComponent_Template* t = tpl();
    const f32 speed = t ? t->m_countSpeed : 0.f;
    static const u32 sounds[KindCount] = {BrizzleCountSound, ToothCountSound};
    for (u32 kind = 0; kind < KindCount; ++kind) {
        Counter& counter = m_counters[kind];
        if (stepCount(counter, dt, speed))
            playSound(sounds[kind]);
        formatText(counter);
    }
}

void Bor_BrizzleTeethComponent::Update(f32 dt) {
    const Bor_BrizzleTeethComponent_Template* t = tpl();
    if (!t)
        return;
    m_alpha = clampf(m_alpha + (m_shown ? dt : -dt) * t->m_fadeSpeed, 0.f, 1.f);
    // A hidden display freezes: counts, pulses and flights stand still until it fades in again.
    if (m_alpha <= 0.f)
        return;
    for (Counter& counter : m_counters) {
        counter.m_pulseTime += dt;
        counter.m_pulseFactor = updatePulse(counter.m_pulseTime, t->m_pulseDuration, t->m_pulseAmplitude);
    }
    // Runs before the flights, so a target raised by a landing below starts counting in the next
    // update.
    updateCount(dt);
    const GFXAdapter* gfx = GFXAdapter::instance();
    const f32 camZ = cameraDepth();
    for (u32 i = 0; i < m_icons.size();) {
        MovingIcon& icon = m_icons[i];
        const bool arrived = icon.update(dt, camZ, gfx);
        if (icon.m_justStarted)
            playSound(icon.m_kind == Kind_Tooth ? ToothLaunchSound : BrizzleLaunchSound);
        if (!arrived) {
            ++i;
            continue;
        }
        // The target is raised before the erase, which invalidates the icon reference. i stays as
        // it is, because the next icon moves into this slot.
        ++m_counters[icon.m_kind].m_target;
        m_icons.erase(m_icons.begin() + i);
    }
}

void Bor_BrizzleTeethComponent::displayScore(const Counter& counter, const Vec2d& offset, f32 height) {
    GFXAdapter* gfx = GFXAdapter::instance();
    const Bor_BrizzleTeethComponent_Template* t = tpl();
    if (!gfx || !t || counter.m_texts.empty())
        return;
    const f32 w = f32(gfx->getScreenWidth());
    Vec2d safeOffset, safeSize;
    gfx->computeSafeFrame(safeOffset, safeSize);
    FontCall call;
    call.m_font = m_fontId;
    call.m_size = height * w;
    // Offsets and height are fractions of the screen width, even the vertical ones, and x is
    // measured leftwards from the safe frame's right edge.
    call.m_position = Vec3d(safeOffset.x + safeSize.x - offset.x * w, safeOffset.y + offset.y * w, 0.f);
    call.m_text = counter.m_texts[0].m_text;
    Color color = t->m_textColor;
    // Squaring makes the text fade out ahead of the boxes: at alpha 0.5 it is drawn at 0.25.
    color.setAlpha(m_alpha * m_alpha);
    call.m_color = color.getAsU32();
    gfx->drawTextWithStyle(&call, DrawPriority);
}

void Bor_BrizzleTeethComponent::Draw2D() {
    const Bor_BrizzleTeethComponent_Template* t = tpl();
    if (!t || m_alpha <= 0.f || !m_atlas.isValid())
        return;
    m_atlas.resetQuads();
    AABB boxes[KindCount];
    computeScoreItemAABB(boxes[Kind_Brizzle], boxes[Kind_Tooth]);
    const u32 faded = Color(1.f, 1.f, 1.f, m_alpha).getAsU32();
    addBoxQuad(m_atlas, Kind_Brizzle, boxes[Kind_Brizzle], faded);
    addBoxQuad(m_atlas, Kind_Tooth, boxes[Kind_Tooth], faded);
    for (const MovingIcon& icon : m_icons) {
        // Times are negative before launch, so an icon with more than about 0.067 s left to wait
        // is skipped.
        if (icon.m_time < -DrawLeadTime)
            continue;
        const Vec2d c(icon.m_pos.x, icon.m_pos.y);
        const Vec2d half(icon.m_size, icon.m_size);
        addBoxQuad(m_atlas, icon.m_kind, AABB(c - half, c + half), 0xFFFFFFFFu);
    }
    m_atlas.draw2d(DrawPriority, true);
    displayScore(m_counters[Kind_Brizzle], t->m_brizzleTextOffset, t->m_brizzleTextHeight);
    displayScore(m_counters[Kind_Tooth], t->m_teethTextOffset, t->m_teethTextHeight);
}

} // namespace ZOK
