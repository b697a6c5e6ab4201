/*
 * Spawns the board's text actors at load, fills in their strings once, then moves and redraws them
 * on each 2D draw. Loading declares the spawnee to the spawner, takes one actor per field from the
 * generator and hands it to addTextField, which builds the stored record. Draw2D reads those
 * records and does not ask the game manager again, so a count that changes later does not reach
 * the screen.
 */
#include "game/worldmap/Bor_WM_GameStatsComponent.h"

#include <cstdio>

#include "core/serialize/SerializerObject.h"
#include "game/Bor_PersistentGameData.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ui/UITextBox.h"

namespace ZOK {

namespace {

u32 packUnit(f32 v) {
    const f32 c = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
    // The cast drops the fraction: 0.5 gives 127.5, stored as 127.
    return u32(c * 255.f);
}

String numberText(u32 n) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d", int(n));
    return String(text);
}

} // namespace

void Bor_WM_GameStatsComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The order of these calls is the layout of the record, so reordering them would misread
    // existing data.
    serializer->Serialize(nullptr, m_textActorPath);
    serializer->Serialize(nullptr, m_textSize);
    serializer->Serialize(nullptr, m_textColor);
    serializer->Serialize(nullptr, m_offsets, flags);
}

ActorComponent* Bor_WM_GameStatsComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_WM_GameStatsComponent();
}

// Red 1, green 0.5, blue 0 and alpha 1 pack to 0xFF7F00FF.
u32 Bor_WM_GameStatsComponent::packColor(const Color& color) {
    return (packUnit(color.getBlue()) << 8) | (packUnit(color.getGreen()) << 16) | (packUnit(color.getRed()) << 24) |
           packUnit(color.getAlpha());
}

Bor_WM_GameStatsComponent::~Bor_WM_GameStatsComponent() {
    // The board owns its text actors and takes them down with it; a reference that no longer
    // resolves is skipped.
    for (TextField& field : m_textFields)
        if (Actor* text = field.m_textActor.getActor())
            text->requestDestruction();
    m_textFields.clear();
}

void Bor_WM_GameStatsComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
}

Vec2d Bor_WM_GameStatsComponent::offsetOf(u32 index) const {
    const Bor_WM_GameStatsComponent_Template* tpl = DynamicCast<Bor_WM_GameStatsComponent_Template>(m_template);
    // With no template or too few offsets the field sits on the board's own position.
    return tpl && index < tpl->m_offsets.size() ? tpl->m_offsets[index] : Vec2d(0.f, 0.f);
}

void Bor_WM_GameStatsComponent::onActorLoaded(Pickable::HotReloadType) {
    const Bor_WM_GameStatsComponent_Template* tpl = DynamicCast<Bor_WM_GameStatsComponent_Template>(m_template);
    if (!m_actor || !tpl || tpl->m_textActorPath.isEmpty())
        return;
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    // The generator must be declared before getSpawnee is called on it below.
    if (!spawner || !spawner->declareNeedsSpawnee(m_actor, &m_generator, tpl->m_textActorPath))
        return;
    m_textFields.reserve(FieldCount);
    for (u32 i = 0; i < FieldCount; ++i) {
        const Vec2d offset = offsetOf(i);
        const Vec3d pos = m_actor->getPos() + Vec3d(offset.x, offset.y, 0.f);
        addTextField(i, m_generator.getSpawnee(m_actor->getScene(), pos, 0.f));
    }
}

bool Bor_WM_GameStatsComponent::addTextField(u32 index, Actor* text) {
    const Bor_WM_GameStatsComponent_Template* tpl = DynamicCast<Bor_WM_GameStatsComponent_Template>(m_template);
    if (!text || !tpl || !text->GetComponent<UITextBox>())
        return false;
    const Bor_GameManager* game = Bor_GameManager::get();
    TextField field;
    field.m_offset = offsetOf(index);
    field.m_textActor = ActorRef(text);
    // Without a game manager the counts show as 0; index 1 matches neither case and keeps its
    // default text.
    if (index == 0)
        field.m_textInfo.m_text = numberText(game ? game->getBrokenCageCount() : 0);
    else if (index == 2)
        field.m_textInfo.m_text = numberText(game ? game->getTotalTakenToothCount() : 0);
    field.m_textInfo.m_size = tpl->m_textSize;
    field.m_textInfo.m_color = packColor(tpl->m_textColor);
    m_textFields.push_back(field);
    return true;
}

void Bor_WM_GameStatsComponent::Draw2D() {
    if (!m_actor)
        return;
    for (u32 i = 0; i < m_textFields.size(); ++i) {
        Actor* text = m_textFields[i].m_textActor.getActor();
        if (!text)
            continue;
        // The offset is looked up by position in the list, so fields have to be added in index
        // order.
        const Vec2d offset = offsetOf(i);
        text->setPos(m_actor->getPos() + Vec3d(offset.x, offset.y, 0.f));
        if (UITextBox* box = text->GetComponent<UITextBox>())
            box->setTextAt(m_textFields[i].m_textInfo, 0);
    }
}

} // namespace ZOK
