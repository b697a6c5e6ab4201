/*
 * Runs the credits from two inputs: row events from the scrolling stack, which make newLine write
 * text as one-cell blocks, and Update, which watches the line counter and then runs the closing
 * timers. The counter m_lineIndex joins the two: it goes on counting rows after the last line, and
 * that is how the end is detected. The phases follow one another through m_ending, m_ended and
 * m_leaving, and they share the single m_timer. Partner actors are held as references and resolved
 * at each use, so one that does not resolve is skipped.
 */
#include "game/procedural/Bor_CreditsManagerAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventShow.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/world/World.h"
#include "game/manager/Bor_GameManager.h"
#include "game/procedural/Bor_BreakableStackManagerAIComponent.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

typedef Bor_CreditsManagerAIComponent C;

// Raw ids in FxData slot order; addBlock copies them by index, so reordering them would swap the
// effects.
const u32 C::LetterFx[FxData::Count] = {0x04DFFE2Du, 0xB8FB09E0u, 0x18BB93C5u, 0x98DD428Cu, 0xB907C4D2u, 0x805350E6u};
const u32 C::CentredFragments[3] = {58, 59, 60};
const u32 C::TwoColumnFragments[3] = {26, 27, 28};

// A default-constructed line whose group does not open stays kind 0 with no text, which newLine
// turns into an empty row.
void CreditsLine::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    serializer->Serialize(nullptr, m_kind);
    serializer->Serialize(nullptr, m_reserved);
    serializer->Serialize(nullptr, m_text);
    serializer->Serialize(nullptr, m_leftText);
    serializer->Serialize(nullptr, m_rightText);
    serializer->CloseObjectGroup();
}

void Bor_CreditsManagerAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_lines, flags);
    serializer->Serialize(nullptr, m_gameMaterialPath);
}

ActorComponent* Bor_CreditsManagerAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) C();
}

u32 Bor_CreditsManagerAIComponent_Template::getComponentClassCRC() const { return C::GetClassCRCStatic(); }

const Bor_CreditsManagerAIComponent_Template* C::getCreditsTemplate() const {
    return DynamicCast<Bor_CreditsManagerAIComponent_Template>(m_template);
}

// The children are not looked up here: init does that at the first update. The registration for
// EventGeneric is what brings the stack's row events to onEvent.
void C::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_linkComponent = m_actor->GetComponent<LinkComponent>();
    m_actor->registerEvent(EventGeneric::GetClassCRCStatic(), this);
    const Bor_CreditsManagerAIComponent_Template* tpl = getCreditsTemplate();
    if (tpl && !tpl->m_gameMaterialPath.isEmpty())
        World::addGameMaterialFromFile(tpl->m_gameMaterialPath, m_actor->getResourceGroup());
}

Bor_BreakableStackManagerAIComponent* C::getStack() const {
    Actor* stack = DynamicCast<Actor>(m_stack.getObject());
    return stack ? stack->GetComponent<Bor_BreakableStackManagerAIComponent>() : nullptr;
}

// Needs m_actor, which Update checks before calling; the logo block uses it without a test.
void C::init() {
    m_initialised = 1;
    if (m_linkComponent && m_actor)
        for (const ChildEntry& child : m_linkComponent->getChildren()) {
            Actor* a = DynamicCast<Actor>(SceneObjectPathUtils::getObjectFromRelativePath(m_actor, child.getPath()));
            if (!a)
                continue;
            // The first child found with a tag takes the role and later ones are ignored. A child
            // with several of these tags is considered only for the first that matches in this
            // order.
            if (child.hasTag(StringID(StackTag))) {
                if (!m_stack.isValid())
                    m_stack = a->getRef();
            } else if (child.hasTag(StringID(CompletionPictureTag))) {
                if (!m_completionPicture.isValid())
                    m_completionPicture = a->getRef();
            } else if (child.hasTag(StringID(LogoTag))) {
                if (!m_logo.isValid())
                    m_logo = a->getRef();
            } else if (child.hasTag(StringID(EndTargetTag))) {
                if (!m_endTarget.isValid())
                    m_endTarget = a->getRef();
            }
        }
    if (Actor* picture = DynamicCast<Actor>(m_completionPicture.getObject())) {
        Bor_GameManager* game = Bor_GameManager::get();
        if (game && game->isAllGameLevelsCompleted())
            picture->enable();
        else
            picture->disable();
    }
    if (Actor* logo = DynamicCast<Actor>(m_logo.getObject())) {
        // The logo starts disabled and faded to 0 at once, so that displayLogo can enable it later
        // and fade it in from nothing.
        logo->disable();
        EventShow hide(0.f, 0.f);
        hide.setSender(m_actor->getRef());
        logo->onEvent(&hide);
    }
    if (Bor_BreakableStackManagerAIComponent* stack = getStack())
        stack->m_rewardLimited = 1;
}

void C::onEvent(Event* event) {
    Bor_AIComponent::onEvent(event);
    if (EventGeneric* generic = DynamicCast<EventGeneric>(event))
        if (generic->m_id == StringID(Bor_BreakableStackManagerAIComponent::ScrollRowEvent))
            newLine();
}

// For example 'C' gives glyph 2 in a two-column line and 2 + 32 = 34 in a centred one; '7' gives
// 29 or 61.
u32 C::glyphOf(u16 c, u32 kind) {
    u32 glyph = OtherGlyph;
    // The whole 16-bit unit decides: a wide character is never read as its
    // low byte.
    if (c >= 'A' && c <= 'Z')
        glyph = u32(c - 'A');
    else if (c == '-')
        glyph = 30;
    else if (c == '&')
        glyph = 31;
    return kind <= 1 ? glyph + CentredGlyphSet : glyph;
}

bool C::isRewarded(u16 c) { return c == 'A' || c == 'M' || c == 'N' || c == 'R' || c == 'Y'; }

// The caller must pass a column inside the grid; parseChar has already dropped the others.
void C::addBlock(u16 c, u32 kind, u32 row, u32 col, Bor_BreakableStackManagerAIComponent& stack) {
    const Bor_CreditsManagerAIComponent_Template* tpl = getCreditsTemplate();
    InfoHeadElement head;
    head.m_width = 1;
    head.m_height = 1;
    head.m_life = 1;
    if (tpl)
        head.m_gameMaterial = tpl->m_gameMaterialPath;
    head.m_anchored = 1;
    head.m_explosive = 0;
    head.m_explosionRadius = 1.f;
    head.m_explosionDelay = 0.f;
    FxData fx;
    for (u32 i = 0; i < FxData::Count; ++i)
        fx[i] = StringID(LetterFx[i]);
    // One row of one cell, kept from letter to letter.
    static InfoElementLayout layout;
    // The layout outlives the call, so the present flag, reward, both keys and all three fragments
    // are written again for every letter; a field left out would keep the previous letter's value.
    layout.resize(1);
    layout[0].m_elements.resize(1);
    InfoElement& e = layout[0].m_elements[0];
    e.m_present = 1;
    e.m_reward = isRewarded(c) ? 1 : 0;
    // The same key serves the idle and the hit picture, so a letter looks the same in both.
    AnimationAtlas::Key key;
    key.m_atlasIndex = glyphOf(c, kind);
    key.m_frameCount = 1;
    e.m_idle.m_keys.resize(1);
    e.m_idle.m_keys[0] = key;
    e.m_hit.m_keys.resize(1);
    e.m_hit.m_keys[0] = key;
    const u32* fragments = kind <= 1 ? CentredFragments : TwoColumnFragments;
    e.m_fragments.m_values.resize(3);
    for (u32 i = 0; i < 3; ++i)
        e.m_fragments.m_values[i] = fragments[i];
    stack.createCreditsBlocks(head, fx, layout, row, col);
}

void C::parseChar(const String& text, u32 kind, u32 row, i32 col, Bor_BreakableStackManagerAIComponent& stack) {
    const i32 width = i32(stack.getGridWidth());
    for (u32 i = 0; i < text.getLen(); ++i) {
        // Signed 64-bit, because col is negative when a text is wider than the grid. With width 16
        // and 20 letters, col is -2: the first two letters and the last two, at columns 16 and 17,
        // are dropped.
        const i64 at = i64(col) + i64(i);
        const u16 c = text[i];
        if (c == ' ')
            continue;
        // A letter outside the grid is dropped, never written at a wrapped
        // column.
        if (at < 0 || at >= width)
            continue;
        addBlock(c, kind, row, u32(at), stack);
    }
}

void C::newLine() {
    const Bor_CreditsManagerAIComponent_Template* tpl = getCreditsTemplate();
    Bor_BreakableStackManagerAIComponent* stack = getStack();
    if (tpl && stack && m_lineIndex < tpl->m_lines.size()) {
        const CreditsLine& line = tpl->m_lines[m_lineIndex];
        const i32 w = i32(stack->getGridWidth());
        if (line.m_kind <= 1) {
            // Centring rounds towards the left: 7 letters in a width of 20 start at (20 - 7) / 2 =
            // 6 and fill columns 6 to 12, leaving 6 cells before and 7 after.
            const i32 l = i32(line.m_text.getLen());
            parseChar(line.m_text, line.m_kind, LineRow, (w - l) / 2, *stack);
        } else if (line.m_kind == 2) {
            // The left text ends just before the centre column and the right one starts just after
            // it. With a width of 20, 5 left letters fill columns 5 to 9, column 10 stays empty
            // and the right text starts at 11.
            parseChar(line.m_leftText, line.m_kind, LineRow, w / 2 - i32(line.m_leftText.getLen()), *stack);
            parseChar(line.m_rightText, line.m_kind, LineRow, w / 2 + 1, *stack);
        }
    }
    // Counts on for rows without a line as well, since isPastTheEnd needs the index to run beyond
    // the line count.
    ++m_lineIndex;
}

// With a grid 12 high and 40 lines the limit is 48, so the credits end at index 49. With height 2
// and one line it is -1, and index 0 is already past it.
bool C::isPastTheEnd(u32 lineIndex, u32 gridHeight, u32 lineCount) {
    return i64(lineIndex) > i64(gridHeight) + i64(lineCount) - 4;
}

// Showing enables the actor before the fade is sent; hiding only fades it and leaves it enabled.
void C::displayLogo(int show) {
    Actor* logo = DynamicCast<Actor>(m_logo.getObject());
    if (!logo || !m_actor)
        return;
    if (show)
        logo->enable();
    EventShow fade(show ? 1.f : 0.f, LogoFade);
    fade.setSender(m_actor->getRef());
    logo->onEvent(&fade);
}

// Called once, when the logo time runs out. It reloads the shared timer with the leave delay
// before it fades the logo and triggers the end target.
void C::onEndCredits() {
    m_ended = 1;
    m_timer = LeaveTime;
    if (m_ending)
        displayLogo(0);
    if (Actor* target = DynamicCast<Actor>(m_endTarget.getObject())) {
        EventTrigger trigger;
        trigger.setSender(m_actor->getRef());
        trigger.m_toggle = 0;
        trigger.m_activated = 1;
        trigger.m_activator = m_actor->getRef();
        trigger.m_position = Vec2d(0.f, 0.f);
        trigger.m_fromCheckpoint = 0;
        target->onEvent(&trigger);
    }
}

// One phase is handled per call: waiting for the end, showing the logo, then waiting to leave. The
// return after the first two keeps the new leave delay from being reduced in the frame that sets
// it.
void C::Update(f32 dt) {
    Bor_AIComponent::Update(dt);
    if (!m_actor)
        return;
    if (!m_initialised)
        init();
    if (!m_ended) {
        if (!m_ending) {
            const Bor_CreditsManagerAIComponent_Template* tpl = getCreditsTemplate();
            Bor_BreakableStackManagerAIComponent* stack = getStack();
            // Without a stack the credits never end.
            if (tpl && stack && isPastTheEnd(m_lineIndex, stack->getGridHeight(), u32(tpl->m_lines.size()))) {
                m_ending = 1;
                m_timer = LogoTime;
                displayLogo(1);
            }
        } else {
            m_timer -= dt;
            if (m_timer <= 0.f)
                onEndCredits();
        }
        return;
    }
    if (m_leaving)
        return;
    m_timer -= dt;
    if (m_timer > 0.f)
        return;
    // Set before the manager is fetched, so the return to the world map is attempted once, even if
    // there is no manager.
    m_leaving = 1;
    if (Bor_GameManager* game = Bor_GameManager::get()) {
        game->setWMCurrentLevel(ObjectPath(), StringID());
        game->setWMCurrentWorld(ObjectPath(), StringID());
        game->resetToWorldMap(1);
    }
}

} // namespace ZOK
