/*
 * Shows a text note at the screen position of its actor by driving a second actor that carries a
 * UITextBox. Loading spawns that text actor from the template's path and registers for
 * EventActivate; each Update then refills the box, moves the actor and enables or disables it by
 * its overlap with the screen. The text actor is held through an ActorRef and resolved at each
 * use, so the note does nothing when it is gone. The component clears it away together with its
 * own actor's components.
 */
#include "gameplay/gameflow/TODOComponent.h"

#include "core/serialize/SerializeFlags.h"
#include "core/serialize/SerializerObject.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/events/EventActivate.h"
#include "engine/resources/ResourceID.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextInfo.h"
#include "gameplay/ui/UITextBox.h"

namespace ZOK {

// Pins the class CRC at compile time: a change that alters it stops the build instead of passing
// unnoticed.
static_assert(TODOComponent::GetClassCRCStatic() == 0x1010A8F1u, "class CRC of TODOComponent");

namespace {

u32 todoChannelByte(f32 v) {
    // The clamp comes before the cast because converting a negative float to an unsigned integer
    // is undefined. The result is truncated, so 0.5 gives 127.
    const f32 c = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
    return u32(c * 255.f);
}

} // namespace

// The defaults are opaque black text on a white box whose alpha is 0, so the background stays
// invisible until its alpha is raised.
TODOComponent::TODOComponent()
    : m_visible(1), m_width(200.f), m_height(100.f), m_textSize(25.f), m_textColorA(1.f), m_textColorR(0.f),
      m_textColorG(0.f), m_textColorB(0.f), m_bgColorA(0.f), m_bgColorR(1.f), m_bgColorG(1.f), m_bgColorB(1.f),
      m_centered(1), m_active(1) {}

// The text goes first, then the generator tells the spawner the template is
// no longer needed (member order does the second).
TODOComponent::~TODOComponent() { m_text = String(); }

const TODOComponent_Template* TODOComponent::getTODOTemplate() const {
    return DynamicCast<TODOComponent_Template>(m_template);
}

u32 TODOComponent::packColor(f32 a, f32 r, f32 g, f32 b) {
    // Alpha is the first argument but the lowest byte. The default text colour (1, 0, 0, 0) packs
    // to 0x000000FF and the default background (0, 1, 1, 1) to 0xFFFFFF00.
    return (todoChannelByte(r) << 24) | (todoChannelByte(g) << 16) | (todoChannelByte(b) << 8) | todoChannelByte(a);
}

void TODOComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    if (!(u32(flags) & u32(ESerializeFlag_DataOrEdit)))
        return;
    // The values are passed without names, so their order is what tells them apart: reading and
    // writing share this sequence, and moving a line changes the data layout. m_active is not
    // stored and starts at 1 in a new component.
    serializer->Serialize(nullptr, m_text);
    serializer->Serialize(nullptr, m_visible);
    serializer->Serialize(nullptr, m_width);
    serializer->Serialize(nullptr, m_height);
    serializer->Serialize(nullptr, m_textSize);
    serializer->Serialize(nullptr, m_textColorA);
    serializer->Serialize(nullptr, m_textColorR);
    serializer->Serialize(nullptr, m_textColorG);
    serializer->Serialize(nullptr, m_textColorB);
    serializer->Serialize(nullptr, m_bgColorA);
    serializer->Serialize(nullptr, m_bgColorR);
    serializer->Serialize(nullptr, m_bgColorG);
    serializer->Serialize(nullptr, m_bgColorB);
    serializer->Serialize(nullptr, m_centered);
}

void TODOComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    const TODOComponent_Template* tpl = getTODOTemplate();
    if (tpl && !tpl->m_textActorPath.isEmpty()) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        // The spawner must accept the template before the generator is asked for an actor; if
        // either step fails, m_textActor stays unset and Update returns early.
        if (spawner && spawner->declareNeedsSpawnee(m_actor, &m_spawneeGenerator, tpl->m_textActorPath))
            if (Actor* text =
                    m_spawneeGenerator.getSpawnee(m_actor->getScene(), m_actor->getPos(), m_actor->getAngle()))
                m_textActor = ActorRef(text);
    }
    // Registered even when no text actor was spawned, since setTextActor can supply one later.
    m_actor->registerEvent(EventActivate::GetClassCRCStatic(), this);
}

void TODOComponent::onBecomeActive() {
    if (Actor* text = m_textActor.getActor())
        text->enable();
}

void TODOComponent::onBecomeInactive() {
    if (Actor* text = m_textActor.getActor())
        text->disable();
}

void TODOComponent::onActorClearComponents() {
    Actor* text = m_textActor.getActor();
    // An actor already due for destruction is left alone, so its removal is not requested a second
    // time.
    if (!text || text->isDestructionRequested())
        return;
    if (Scene* scene = text->getScene())
        scene->unregisterPickable(text, 1);
}

void TODOComponent::onEvent(Event* event) {
    // Only the flag changes. While it is 0, Update returns before touching the text actor, which
    // keeps its last content, place and enabled state.
    if (EventActivate* activate = DynamicCast<EventActivate>(event))
        m_active = activate->getActivate() ? 1 : 0;
}

void TODOComponent::Update(f32) {
    if (!m_visible || !m_active || !m_actor)
        return;
    Actor* text = m_textActor.getActor();
    // Looked up every frame, because the text actor can be replaced or disappear between updates.
    UITextBox* box = text ? text->GetComponent<UITextBox>() : nullptr;
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!box || !gfx)
        return;
    TextInfo info;
    info.m_text = m_text;
    info.m_color = packColor(m_textColorA, m_textColorR, m_textColorG, m_textColorB);
    info.m_size = m_textSize;
    Vec3d screen;
    gfx->compute3DTo2D(m_actor->getPos(), screen);
    const UITextBox::BoxPosition where = m_centered ? UITextBox::BoxPosition_Center : UITextBox::BoxPosition_TopLeft;
    box->setData(screen, m_textSize, info, m_width, m_height, NoteDepthRank, Vec2d(0.f, 0.f), Vec2d(1.f, 1.f),
                 packColor(m_bgColorA, m_bgColorR, m_bgColorG, m_bgColorB), 1, where, Vec2d(0.f, 0.f), 0x000000FFu, 1.f,
                 ResourceID::Invalid, 0xFFFFFFFFu, 0xFFFFFFFFu, 0);
    // Box and position are set before the bounds are computed, so the overlap test uses this
    // frame's place. Testing first would decide visibility from the previous frame.
    text->setPos(screen);
    if (text->updateAbsoluteAABB().checkOverlap(gfx->getScreenAABB()))
        text->enable();
    else
        text->disable();
}

// --- template ------------------------------------------------------------------

void TODOComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // Stored without a flag test, unlike the component's own fields, so the path takes part in
    // each pass that reaches this method.
    serializer->Serialize(nullptr, m_textActorPath);
}

ActorComponent* TODOComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) TODOComponent();
}

} // namespace ZOK
