// The breakable stack: its data, the grid, the blocks it builds, the
// neighbour rules and the collision outline, the frame in its order, hits,
// destruction, gravity, falls and scrolling.
#include "game/procedural/Bor_BreakableStackManagerAIComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/procedural/Bor_BreakableStackElementAIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

// Runs a grid of multi-box blocks that can be hit, destroyed, dropped by gravity and scrolled row
// by row. Elements hand their blocks in through createBlocks, and from then on the stack owns them
// in m_blocks; the grid cells hold slot indexes into that list. Update reads m_grid while moves
// are written to m_nextGrid, then copies the second over the first, so a change that must last
// goes into both or into m_nextGrid. Hits arrive through onEvent, are matched to a block by the
// touched phantom or edge, and end in destroyBlock. A destroyed block leaves the grid at once,
// flies as debris, and is deleted later in the frame loop once its state is State_Gone.
typedef Bor_BreakableStackManagerAIComponent M;

// Raw pointers to the live stacks, in no fixed order: the constructor appends and the destructor
// fills the gap with the last entry.
Vector<M*> M::s_managerList;

// --- template ------------------------------------------------------------------

void Bor_BreakableStackManagerAIComponent_Template::SerializeImpl(CSerializerObject* serializer,
                                                                  ESerializeFlags flags) {
    // The fields are passed without names, so the order of these calls ties each value to its
    // place in the data; a new field changes what is read after it.
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_fallDelay);
    serializer->Serialize(nullptr, m_hitCooldown);
    serializer->Serialize(nullptr, m_debrisGravity);
    serializer->Serialize(nullptr, m_debrisDuration);
    serializer->Serialize(nullptr, m_atlasPath);
    serializer->Serialize(nullptr, m_atlasParticlesPath);
    serializer->Serialize(nullptr, m_boxSize);
    serializer->Serialize(nullptr, m_reserved);
}

ActorComponent* Bor_BreakableStackManagerAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BreakableStackManagerAIComponent();
}

u32 Bor_BreakableStackManagerAIComponent_Template::getComponentClassCRC() const {
    return Bor_BreakableStackManagerAIComponent::GetClassCRCStatic();
}

// --- lifecycle -----------------------------------------------------------------

M::Bor_BreakableStackManagerAIComponent() {
    // Capacity starts at 8 and then doubles: 8, 16, 32.
    if (s_managerList.size() == s_managerList.capacity())
        s_managerList.reserve(s_managerList.capacity() < 8 ? 8 : 2 * s_managerList.capacity());
    s_managerList.push_back(this);
    // The shape starts from the default box size so that it is usable at once; gridInit makes it
    // again with the template's size.
    makeBoxShape(m_boxShape, m_boxSize);
}

M::~Bor_BreakableStackManagerAIComponent() {
    // The blocks go first because each was given a pointer to m_boxShape, which is a member of
    // this object.
    deleteBlocks();
    m_atlas.clear();
    m_particlesAtlas.clear();
    for (u32 i = 0; i < s_managerList.size(); ++i)
        if (s_managerList[i] == this) {
            s_managerList[i] = s_managerList[s_managerList.size() - 1];
            s_managerList.pop_back();
            break;
        }
}

const Bor_BreakableStackManagerAIComponent_Template* M::getStackTemplate() const {
    return DynamicCast<Bor_BreakableStackManagerAIComponent_Template>(m_template);
}

void M::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent::SerializeImpl(serializer, flags);
    if (!(flags & ESerializeFlag_DataOrEdit))
        return;
    serializer->Serialize(nullptr, m_gridWidth);
    serializer->Serialize(nullptr, m_gridHeight);
    serializer->Serialize(nullptr, m_fallSpeed);
    serializer->Serialize(nullptr, m_scrolling);
    serializer->Serialize(nullptr, m_syncAnimation);
    serializer->Serialize(nullptr, m_scrollSpeed);
    if (serializer->isReading() && !serializer->hasFailed()) {
        // The cells are indexed in 32 bits: a product that overflows, or
        // one past the bound, would leave arrays smaller than the indexing.
        const u64 cells = u64(m_gridWidth) * u64(m_gridHeight);
        // The product is taken in 64 bits because 65536 by 65536 is 4294967296, which in 32 bits
        // would wrap to 0 and pass this test.
        if (cells > MaxCells) {
            serializer->failRead(ReadFailureCause::BadValue, m_gridWidth > m_gridHeight ? m_gridWidth : m_gridHeight,
                                 8);
            // Both sizes drop to 0, so a later gridInit builds a grid without cells rather than
            // one that disagrees with its sizes.
            m_gridWidth = 0;
            m_gridHeight = 0;
            return;
        }
    }
    // After an edit the blocks and grid no longer match the new sizes, so they are rebuilt here,
    // unless the serializer asks for no fixups.
    if ((flags & ESerializeFlag_EditRead) && !serializer->hasProperty(SerializerProperty_NoLoadFixups))
        postLoadProperties();
}

void M::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    for (u32 crc : {HitStim::GetClassCRCStatic(), PunchStim::GetClassCRCStatic(), RehitStim::GetClassCRCStatic(),
                    EventQueryBlocksHits::GetClassCRCStatic(), Bor_EventBreakableQuery::GetClassCRCStatic()})
        m_actor->registerEvent(crc, this);
    m_fxController = m_actor->GetComponent<FXControllerComponent>();
    m_linkComponent = m_actor->GetComponent<LinkComponent>();
    gridInit();
}

void M::onBecomeActive() {
    Bor_AIComponent::onBecomeActive();
    // The boxes' collision goes on and off with the component, so an inactive stack does not keep
    // its boxes active in the physics world.
    activateAllBox(1);
}

void M::onBecomeInactive() {
    Bor_AIComponent::onBecomeInactive();
    activateAllBox(0);
}

void M::deleteBlocks() {
    // Edges of one block can be connected to edges of another, so the links are dropped while all
    // the blocks still exist. Deleting first would leave connections to freed edges.
    clearConnection();
    for (Block*& b : m_blocks) {
        delete b;
        b = nullptr;
    }
    m_blocks.clear();
    // Free slots are indexes into m_blocks and mean nothing once that list is empty.
    m_freeBlockSlots.clear();
}

void M::cacheUVs() {
    // The cache is emptied before the early returns, so a texture that is not loaded yet leaves a
    // count of 0 and no stale coordinates.
    m_uvCount = 0;
    m_uvs.clear();
    Resource* r = m_atlas.getTexture().getResource();
    if (!r || r->getType() != Resource::ResourceType_Texture || !r->isPhysicallyLoaded())
        return;
    const UVAtlas* atlas = static_cast<Texture*>(r)->getAtlas();
    if (!atlas)
        return;
    // Entries are numbered from 0; the cache covers 0 to the highest one.
    u32 count = 0;
    for (const auto& entry : atlas->getUVMap())
        if (entry.first >= 0 && u32(entry.first) + 1 > count)
            count = u32(entry.first) + 1;
    // The cap bounds the memory an atlas with a very high entry number can claim; entries past it
    // are left out of the cache.
    if (count > 4 * MaxCells)
        count = 4 * MaxCells;
    m_uvCount = count;
    // Each entry takes four consecutive corners, so entry 3 lies at indexes 12 to 15. Numbers the
    // atlas skips still have their four places, which keeps the index a plain multiplication.
    m_uvs.resize(4 * count);
    for (u32 i = 0; i < count; ++i)
        atlas->get4UVAt(i32(i), &m_uvs[4 * i]);
}

void M::gridInit() {
    const Bor_BreakableStackManagerAIComponent_Template* tpl = getStackTemplate();
    m_boxSize = tpl ? tpl->m_boxSize : 1.f;
    makeBoxShape(m_boxShape, m_boxSize);
    const u64 cells64 = u64(m_gridWidth) * u64(m_gridHeight);
    const u32 cells = cells64 > MaxCells ? 0 : u32(cells64);
    ResourceGroup* group = m_actor ? m_actor->getResourceGroup() : nullptr;
    if (tpl && !tpl->m_atlasPath.isEmpty()) {
        // A capacity of 0 means the quads were not set up yet. gridInit also runs after edits, and
        // this test keeps it from initializing the same atlas twice.
        if (m_atlas.getCapacity() == 0)
            m_atlas.initialize(group, tpl->m_atlasPath, BoxQuadsPerCell * cells);
        cacheUVs();
    }
    if (tpl && !tpl->m_atlasParticlesPath.isEmpty() && m_particlesAtlas.getCapacity() == 0)
        m_particlesAtlas.initialize(group, tpl->m_atlasParticlesPath, ParticleQuadsPerCell * cells);
    // Both grids get the same size and start empty. The blocks themselves are not touched, so a
    // caller that already has blocks must delete them first, as postLoadProperties does.
    m_grid.resize(cells);
    m_nextGrid.resize(cells);
    for (u32 i = 0; i < cells; ++i) {
        m_grid[i] = EmptyCell;
        m_nextGrid[i] = EmptyCell;
    }
}

void M::postLoadProperties() {
    // Blocks are deleted before gridInit wipes the cells, because a block kept without its cells
    // would no longer be found through the grid.
    deleteBlocks();
    m_atlas.resetQuads();
    m_particlesAtlas.resetQuads();
    gridInit();
    // The elements that handed their block over hand it over again at their
    // next update, unless the stack destroyed it.
    if (!m_actor)
        return;
    // An element belongs to this stack when its manager reference is this actor's. Clearing its
    // flag is all that happens here; the new block arrives with the element's own update.
    for (Bor_BreakableStackElementAIComponent* e : Bor_BreakableStackElementAIComponent::getElementList())
        if (e->getManagerRef() == m_actor->getRef() && !e->isDestroyed())
            e->clearHandedOver();
}

// --- building ------------------------------------------------------------------

Vec2d M::getOrigin() const {
    // The origin is the actor's initial place plus the scroll offset, not its current place. Box
    // positions are relative to this point, and updatePosPolyline adds the actor's later movement
    // for the phantoms.
    const Vec2d a = m_actor ? m_actor->getBoundWorldInitialPos().truncateTo2D() : Vec2d(0.f, 0.f);
    return a + m_offset;
}

void M::createBlocks(Actor* element, u32 row, u32 col) {
    if (!element)
        return;
    Bor_BreakableStackElementAIComponent* e = element->GetComponent<Bor_BreakableStackElementAIComponent>();
    if (!e)
        return;
    // If either index is missing, both are worked out from the element's initial position; a
    // single valid one is not kept.
    if (row == NoIndex || col == NoIndex) {
        const Vec2d p = element->getBoundWorldInitialPos().truncateTo2D();
        const Vec2d o = getOrigin();
        // A size of 0 or less divides nothing: such a stack takes no block.
        if (!(m_boxSize > 0.f))
            return;
        // The small nudge keeps an element placed on a cell border in the intended cell despite
        // rounding. With a box size of 1, a dx of 2.999995 becomes 3.000005 and gives column 3
        // instead of 2.
        const f32 dy = p.y + 0.00001f - o.y, dx = p.x + 0.00001f - o.x;
        // An element below or left of the origin is clamped to row or column 0 rather than
        // refused.
        const f32 fr = std::floor((dy > 0.f ? dy : 0.f) / m_boxSize);
        const f32 fc = std::floor((dx > 0.f ? dx : 0.f) / m_boxSize);
        // Far outside the grid: a cell no grid holds.
        row = fr < f32(MaxCells) ? u32(fr) : MaxCells;
        // The comparison comes before the cast because converting a float outside the range of u32
        // is undefined. MaxCells lies past the last index of a grid, whose cell count is at most
        // MaxCells.
        col = fc < f32(MaxCells) ? u32(fc) : MaxCells;
    }
    Block* block = new (MemoryId::mId_Gameplay) Block();
    block->Init(m_actor, this, row, col, m_boxSize, e->getInfoElement(), e->getFxData(), &m_boxShape);
    // This reference lets destroyBlock and a landing report back to the element. It is set before
    // finishBlock, which may delete the block, so the block must not be touched after that call.
    block->m_element = element->getRef();
    finishBlock(block, e->getGridElement());
}

void M::createCreditsBlocks(const InfoHeadElement& head, const FxData& fx, const InfoElementLayout& layout, u32 row,
                            u32 col) {
    // No element is recorded for such a block, so its landing place and its destruction are
    // reported to nobody.
    Block* block = new (MemoryId::mId_Gameplay) Block();
    block->Init(m_actor, this, row, col, m_boxSize, head, fx, &m_boxShape);
    finishBlock(block, layout);
}

void M::finishBlock(Block* block, const InfoElementLayout& layout) {
    // The layout is copied first because the loop below depends on which boxes are present.
    block->copyLayout(layout);
    PhysWorld* world = PhysWorld::instance();
    for (Box* box : block->m_boxes) {
        // Holes get no phantom, and neither does a block whose life starts below 1, so a hit on a
        // phantom cannot find that block.
        if (!box->m_present || block->m_life < 1 || !world || !m_actor)
            continue;
        PhysPhantomInitCommonInfo info;
        info.m_pos = m_actor->get2DPos() + box->m_relPos;
        info.m_angle = 0.f;
        info.m_owner = m_actor->getRef();
        info.m_shape = &m_boxShape;
        info.m_group = ECollisionGroup(PhantomGroup);
        box->m_phantom = world->allocPhantom(info);
        if (box->m_phantom) {
            box->m_phantom->updateAABB();
            box->insertPhantom(m_actor->getDepth());
        }
    }
    // finishBlock takes over the block: either the grid accepts it and m_blocks owns it, or it is
    // deleted here. The caller gets no sign of a refusal.
    if (!addBlockInGrid(block)) {
        delete block;
        return;
    }
    block->checkEmptyRow();
}

bool M::gridZoneIsFree(const Block& block) const {
    for (u32 i = 0; i < block.m_height; ++i)
        for (u32 j = 0; j < block.m_width; ++j) {
            if (!block.getBox(i, j)->m_present)
                continue; // holes overlap anything
            // The sum is made in 64 bits so that a huge row stays out of the grid. Row 4294967294
            // plus 3 would wrap to 1 in 32 bits and look valid.
            const u64 r = u64(block.m_row) + i, c = u64(block.m_col) + j;
            if (r >= m_gridHeight || c >= m_gridWidth)
                return false;
            if (m_grid[cell(u32(r), u32(c))] != EmptyCell)
                return false;
        }
    // A block with no rows or no columns is refused. One that has a size but consists only of
    // holes passes, since nothing of it can overlap.
    return block.m_width && block.m_height;
}

bool M::addBlockInGrid(Block* block) {
    if (!gridZoneIsFree(*block))
        return false;
    u32 slot;
    // Freed slots are reused before the list grows. Slots are set to null rather than erased,
    // because the grid cells hold these indexes and erasing would shift the ones behind.
    if (!m_freeBlockSlots.empty() && !m_blocks[m_freeBlockSlots[m_freeBlockSlots.size() - 1]]) {
        slot = m_freeBlockSlots[m_freeBlockSlots.size() - 1];
        m_freeBlockSlots.pop_back();
        m_blocks[slot] = block;
    } else {
        slot = u32(m_blocks.size());
        m_blocks.push_back(block);
    }
    for (u32 i = 0; i < block->m_height; ++i)
        for (u32 j = 0; j < block->m_width; ++j)
            if (block->getBox(i, j)->m_present) {
                // Both grids are written, since Update copies m_nextGrid over m_grid and a block
                // entered only in m_grid would vanish from it at that copy.
                setGridIdBlock(slot, block->m_row + i, block->m_col + j);
                setNextGridIdBlock(slot, block->m_row + i, block->m_col + j);
            }
    return true;
}

// --- grid ----------------------------------------------------------------------

u32 M::getGridId(u32 row, u32 col) const { return inGrid(row, col) ? m_grid[cell(row, col)] : EmptyCell; }
// A read outside the grid gives EmptyCell, as in getGridId, so callers can ask for cells past the
// border without testing first.
u32 M::getNextGridId(u32 row, u32 col) const { return inGrid(row, col) ? m_nextGrid[cell(row, col)] : EmptyCell; }

// Writes outside the grid are dropped without a sign, which lets a block that partly sticks out be
// written cell by cell.
void M::setGridIdBlock(u32 value, u32 row, u32 col) {
    if (inGrid(row, col))
        m_grid[cell(row, col)] = value;
}

void M::setNextGridIdBlock(u32 value, u32 row, u32 col) {
    if (inGrid(row, col))
        m_nextGrid[cell(row, col)] = value;
}

M::Block* M::getBlock(u32 row, u32 col) const {
    const u32 id = getGridId(row, col);
    // A cell without a block, or one whose slot was freed, gives null.
    return id < m_blocks.size() ? m_blocks[id] : nullptr;
}

M::Box* M::getBox(u32 row, u32 col) const {
    const Block* b = getBlock(row, col);
    // Thrown and finished blocks have no box to offer, but one that is about to fall or falling
    // still does.
    if (!b || b->m_state == State_Flying || b->m_state == State_Gone)
        return nullptr;
    return b->getGlobalBox(row, col);
}

u32 M::getIndexBlock(const Block& block) const {
    for (u32 i = 0; i < m_blocks.size(); ++i)
        if (m_blocks[i] == &block)
            return i;
    // startFallBlock uses this index as the value written to the cells, so it must be the block's
    // slot and not a running number.
    return NoIndex;
}

u32 M::getLiveBlockCount() const {
    u32 n = 0;
    // A flying block still counts as live; it stops counting once it is gone.
    for (const Block* b : m_blocks)
        if (b && b->m_state != State_Gone)
            ++n;
    return n;
}

u32 M::getFallingBlockCount() const {
    u32 n = 0;
    for (const Block* b : m_blocks)
        if (b && (b->m_state == State_AboutToFall || b->m_state == State_Falling))
            ++n;
    return n;
}

void M::getGlobalBoxNeighbor(u32 row, u32 col, Box** out) const {
    // Pairs of row and column steps, with higher rows above: it starts at the upper left, goes
    // over the top to the right, then below and back to the left. The boxes receive neighbours by
    // these positions, so the order is part of the contract with them.
    static const i32 d[NeighborCount][2] = {{1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};
    for (u32 k = 0; k < NeighborCount; ++k) {
        // At row 0 a step of -1 wraps to 4294967295, which is outside the grid, so getBlock
        // returns null and no separate border test is needed.
        const u32 r = u32(i32(row) + d[k][0]), c = u32(i32(col) + d[k][1]);
        const Block* b = getBlock(r, c);
        // Only resting blocks count as neighbours, so a block moving past does not change the
        // outline of those at rest.
        Box* box = b && b->m_state == State_Resting ? b->getGlobalBox(r, c) : nullptr;
        out[k] = box && box->m_present ? box : nullptr;
    }
}

void M::activateAllBox(int on) {
    const f32 depth = m_actor ? m_actor->getDepth() : 0.f;
    for (Block* b : m_blocks) {
        // Here and elsewhere the states are compared by order: those below State_Flying belong to
        // blocks still held by the stack. A new state must be put on the right side of that value.
        if (!b || b->m_state >= State_Flying)
            continue;
        for (u32 i = b->m_firstRow; i < b->m_height; ++i)
            for (u32 j = 0; j < b->m_width; ++j) {
                Box* box = b->getBox(i, j);
                if (!box->m_present)
                    continue;
                if (on)
                    box->activeBox(depth);
                else
                    box->desactiveBox();
            }
    }
}

void M::sendEventToPolyline(Event* event, const ObjectRef& polyline) {
    for (Block* b : m_blocks) {
        if (!b || b->m_state >= State_Flying)
            continue;
        for (Box* box : b->m_boxes)
            for (PolylineBox& e : box->m_polylines)
                if (e.m_poly.isActive() && e.m_poly.getPolyline() && e.m_poly.getPolyline()->getRef() == polyline)
                    e.m_poly.onEvent(event);
    }
}

void M::receiveQueryBreakable(Bor_EventBreakableQuery* query) {
    // The query names the polyline in its first word's place: its reference.
    const ObjectRef polyline(u32(query->m_value2));
    for (Block* b : m_blocks) {
        if (!b || b->m_state >= State_Flying)
            continue;
        for (Box* box : b->m_boxes)
            if (box->m_phantom)
                for (PolylineBox& e : box->m_polylines)
                    if (e.m_poly.isActive() && e.m_poly.getPolyline() && e.m_poly.getPolyline()->getRef() == polyline) {
                        // The first match answers the query. Without a match the value is left as
                        // the sender set it.
                        query->m_value1 = 1;
                        return;
                    }
    }
}

// --- events --------------------------------------------------------------------

void M::onEvent(Event* event) {
    Bor_AIComponent::onEvent(event);
    if (HitStim* stim = DynamicCast<HitStim>(event)) {
        if (!m_actor)
            return;
        int damage = 0;
        // The punches that blast sends carry this actor as sender. They skip the enemy test, which
        // is how one exploding block can hit others of the same stack.
        const bool own = stim->getSender() == m_actor->getRef();
        if (!own && !AIUtils::isEnemyHit(stim, m_faction, &damage))
            return;
        // The attacker is carried along apart from the sender because rewards, blasts and triggers
        // are credited to it. A rehit names it directly; otherwise the instigator is taken, and
        // the sender if there is none.
        ObjectRef attacker;
        if (RehitStim* rehit = DynamicCast<RehitStim>(stim))
            attacker = rehit->m_attacker;
        else
            attacker = stim->getInstigator().isValid() ? stim->getInstigator() : stim->getSender();
        receiveHit(stim, stim->getDirection(), stim->getLevel(), stim->getSender(), attacker);
    } else if (EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event)) {
        sendEventToPolyline(event, stick->getPolyline());
    } else if (EventHanging* hang = DynamicCast<EventHanging>(event)) {
        sendEventToPolyline(event, hang->getPolyline());
    } else if (EventQueryBlocksHits* query = DynamicCast<EventQueryBlocksHits>(event)) {
        // A value below 2 is answered as blocking without looking at the contacts.
        if (query->getValue() < 2) {
            query->setBlocks(1);
            return;
        }
        for (u32 i = 0; i < query->getContactCount(); ++i)
            if (Block* b = searchBlockbyPhysCollidable(query->getContacts()[i].m_collidable))
                if (b->m_life <= 0) {
                    query->setBlocks(1);
                    return;
                }
    } else if (Bor_EventBreakableQuery* query = DynamicCast<Bor_EventBreakableQuery>(event)) {
        receiveQueryBreakable(query);
    }
}

void M::receiveHit(const Event* stimEvent, const Vec2d& dir, u32 level, const ObjectRef& sender, ObjectRef attacker) {
    const EventStim* stim = DynamicCast<EventStim>(const_cast<Event*>(stimEvent));
    if (!stim)
        return;
    if (!attacker.isValid())
        attacker = sender;
    bool any = false;
    // One stim can touch several boxes of the same block. The first contact starts the cooldown or
    // throws the block, so with a cooldown above 0 the second contact costs no further life.
    for (u32 i = 0; i < stim->getContactCount(); ++i) {
        const ObjectRef& collidable = stim->getContact(i).m_collidable;
        if (collidable.isValid() && searchDestroyBlock(collidable, dir, level, sender, attacker))
            any = true;
    }
    // The sender gets one answer per stim, however many blocks were touched, and none when no
    // contact belonged to this stack.
    if (!any || !m_actor)
        return;
    if (Actor* to = AIUtils::getActor(sender)) {
        EventHitSuccessful success;
        success.setSender(m_actor->getRef());
        success.setReference(ObjectRef());
        success.setFlag(1);
        to->onEvent(&success);
    }
}

M::Block* M::searchBlockbyPhysCollidable(const ObjectRef& collidable) const {
    // The reference may name a phantom or one of the four edges of a box, so both are compared;
    // when it is not a polyline the edges are skipped.
    PolyLine* poly = AIUtils::getPolyLine(collidable);
    for (Block* b : m_blocks) {
        if (!b || b->m_state >= State_Flying)
            continue;
        for (u32 i = b->m_firstRow; i < b->m_height; ++i)
            for (u32 j = 0; j < b->m_width; ++j) {
                const Box* box = b->getBox(i, j);
                if (!box->m_present || !box->m_phantom)
                    continue;
                if (box->m_phantom->getRef() == collidable)
                    return b;
                if (poly)
                    for (u32 e = 0; e < 4; ++e)
                        if (box->edge(e) == poly)
                            return b;
            }
    }
    return nullptr;
}

bool M::searchDestroyBlock(const ObjectRef& collidable, const Vec2d& dir, u32 level, const ObjectRef& sender,
                           const ObjectRef& attacker) {
    Block* b = searchBlockbyPhysCollidable(collidable);
    if (!b)
        return false;
    // The result says that the contact was one of ours, not that it did damage: a block still in
    // its cooldown also returns true.
    hitBlock(*b, dir, level, sender, attacker);
    return true;
}

void M::throwFragments(Box& box, const Vec2d& dir, f32 scale) {
    // At most four fragments are thrown. With none the loop does not run, so the division by n is
    // never reached with 0.
    const u32 n = box.m_fragments.size() < 4 ? u32(box.m_fragments.size()) : 4u;
    const Vec2d o = getOrigin();
    for (u32 k = 0; k < n; ++k) {
        // Starting points are spread evenly on a circle of half a box around the centre. With four
        // fragments and a size of 1 they start 0.5 to the right, above, to the left and below.
        const Vec2d start = o + box.m_relPos + Vec2d(0.5f * m_boxSize, 0.f).Rotate(f32(k) * MTH_2PI / f32(n));
        box.m_particles.addParticles(box.m_fragments[k], start, dir, scale);
    }
}

void M::hitBlock(Block& block, const Vec2d& dir, u32 level, const ObjectRef& sender, const ObjectRef& attacker) {
    if (block.m_life <= 0)
        return;
    const bool fromStack = m_actor && sender == m_actor->getRef();
    if (block.m_explosive) {
        // Once armed, an explosive block ignores further hits, so they neither restart its timer
        // nor replace the attacker.
        if (block.m_explosionPending)
            return;
        block.m_pendingHitter = attacker;
        // A hit from this stack's own blast uses a fixed 0.5 seconds instead of the block's delay.
        // As the explosion waits for updateBlock, a chain runs over several frames and not as
        // nested calls.
        block.m_explosionTimer = fromStack ? 0.5f : block.m_explosionDelay;
        block.m_explosionPending = 1;
        block.m_pendingDir = dir;
        block.m_pendingLevel = level;
    }
    if (block.m_hitTimer > 0.f)
        return;
    const Bor_BreakableStackManagerAIComponent_Template* tpl = getStackTemplate();
    block.m_hitTimer = tpl ? tpl->m_hitCooldown : 0.5f;
    // An armed block loses no life here; the end of its timer destroys it, whatever life it has.
    if (!block.m_explosionPending)
        block.m_life -= Block::hitDamage(level);
    for (u32 i = block.m_firstRow; i < block.m_height; ++i)
        for (u32 j = 0; j < block.m_width; ++j) {
            Box* box = block.getBox(i, j);
            if (!block.m_explosive)
                box->m_atlasPlayer.init(&box->m_hitAtlas);
            // A block that survives sheds fragments at 0.3 of the strength. A dying one is left
            // out because destroyBlock throws its fragments at full strength.
            if (box->m_present && block.m_life > 0)
                throwFragments(*box, dir, 0.3f);
        }
    if (block.m_life <= 0) {
        destroyBlock(block, dir, level, sender, attacker);
    } else {
        playSound(block.m_fx[FxData::Hit], block.getRelativeCenterPos());
        // A hit releases an anchored block: from the next updateGravityTree on it needs support
        // like any other.
        block.m_anchored = 0;
        block.m_shaking = 1;
        // m_timer is shared with the fall delay, so this value also replaces the time left of a
        // block that is about to fall.
        block.m_timer = 0.2f;
    }
}

void M::blast(Block& block, Box& box, const ObjectRef& attacker) {
    PhysWorld* world = PhysWorld::instance();
    if (!world || !m_actor)
        return;
    PhysShapeCircle circle(block.m_explosionRadius);
    const Vec2d at = getOrigin() + box.m_relPos;
    PhysContactsContainer contacts;
    // Start and end are the same point, so this is an overlap test on the spot and not a sweep. It
    // looks for the group that finishBlock gives its phantoms.
    world->collidePhantoms(at, at, 0.f, &circle, m_actor->getDepth(), ECollisionFilter(PhantomGroup), contacts);
    // One stim per actor owning phantoms in the blast, with its contacts.
    ObjectRef owners[PhysMaxContacts];
    u32 ownerCount = 0;
    for (u32 i = 0; i < contacts.size(); ++i) {
        // Owners are collected once each. Contacts owned by A, B and A give two stims, the one for
        // A carrying two contacts.
        bool seen = false;
        for (u32 k = 0; k < ownerCount; ++k)
            seen = seen || owners[k] == contacts[i].m_owner;
        if (!seen)
            owners[ownerCount++] = contacts[i].m_owner;
    }
    for (u32 k = 0; k < ownerCount; ++k) {
        Actor* target = AIUtils::getActor(owners[k]);
        if (!target)
            continue;
        PunchStim punch;
        // The stack names itself as sender so that onEvent and hitBlock can recognise its own
        // blasts.
        punch.setSender(m_actor->getRef());
        punch.setLevel(1);
        punch.m_receiveHitType = 3;
        punch.setFaction(m_faction);
        punch.setInstigator(attacker);
        bool first = true;
        for (u32 i = 0; i < contacts.size(); ++i) {
            if (!(contacts[i].m_owner == owners[k]))
                continue;
            // An actor's first contact supplies the direction and position of its whole stim; the
            // later ones are just added.
            if (first) {
                punch.setDirection(contacts[i].m_normal);
                punch.setPos(contacts[i].m_contactPoint);
                punch.setDepth(m_actor->getDepth());
                first = false;
            }
            punch.addContact(contacts[i]);
        }
        punch.m_hitParam = 0.f;
        punch.m_radial = 1;
        punch.m_hitValue = 0;
        punch.m_hitFactor = 1.f;
        punch.m_flag = 0;
        // The target may be this very stack, so the call can come back through onEvent and destroy
        // other blocks before it returns. Nothing on that path deletes a block or changes the size
        // of m_blocks.
        target->onEvent(&punch);
    }
}

void M::destroyBlock(Block& block, const Vec2d& dir, u32, const ObjectRef&, const ObjectRef& attacker) {
    const Vec2d o = getOrigin();
    block.m_flightTime = 0.f;
    // The state changes before any blast goes out. searchBlockbyPhysCollidable skips flying
    // blocks, so the block's own explosion cannot find it and destroy it again.
    block.m_state = State_Flying;
    const f32 side = dir.dot(Vec2d(1.f, 0.f));
    // A direction to the right, such as (0.7, 0.7), gives 1; straight up or to the left gives 0.
    block.m_fallsRight = side > 0.f && side <= 1.f ? 1 : 0;
    if (Actor* element = AIUtils::getActor(block.m_element))
        if (Bor_BreakableStackElementAIComponent* e = element->GetComponent<Bor_BreakableStackElementAIComponent>())
            e->flagDestroy();
    for (u32 i = block.m_firstRow; i < block.m_height; ++i)
        for (u32 j = 0; j < block.m_width; ++j) {
            Box* box = block.getBox(i, j);
            if (box->m_present) {
                // The count is shared by the whole stack. Once a limited stack has given RewardCap
                // rewards, further boxes break without one.
                if (box->m_reward && (!m_rewardLimited || m_rewardCount < RewardCap)) {
                    Block::spawnReward(m_actor, attacker, Vec3d(box->m_relPos, 0.f), box->m_reward);
                    ++m_rewardCount;
                }
                throwFragments(*box, dir, 1.f);
                Block::startFlight(*box, o + box->m_relPos, dir);
                const u32 r = block.m_row + i - block.m_firstRow, c = block.m_col + j;
                // Both grids are cleared so that the copy in Update cannot bring the box back, and
                // so that blocks above lose this support at the next gravity pass.
                setGridIdBlock(EmptyCell, r, c);
                setNextGridIdBlock(EmptyCell, r, c);
                if (block.m_explosive) {
                    box->m_atlasPlayer.init(&box->m_hitAtlas);
                    blast(block, *box, attacker);
                }
            }
            // This comes after the blast, and for holes too; from here on the flying debris no
            // longer collides as a box.
            box->desactiveBox();
        }
    if (block.m_explosive) {
        playFx(StringID(ExplosionFx), Vec3d(o + block.getRelativeCenterPos(), 0.f));
        playSound(StringID(ExplosionSound), block.getRelativeCenterPos());
    } else {
        playSound(block.m_fx[FxData::Destruction], block.getRelativeCenterPos());
    }
    // The linked children are told of each destroyed block, with the attacker as activator.
    if (m_linkComponent && m_actor) {
        EventTrigger trigger;
        trigger.setSender(m_actor->getRef());
        trigger.m_toggle = 0;
        trigger.m_activated = 1;
        trigger.m_activator = attacker;
        trigger.m_position = Vec2d(0.f, 0.f);
        trigger.m_fromCheckpoint = 0;
        m_linkComponent->sendEventToChildren(&trigger, 0);
    }
}

void M::playFx(const StringID& name, const Vec3d& pos) {
    if (!m_fxController || !name.isValid())
        return;
    const u32 handle = m_fxController->playFX(name);
    // An effect that did not start gives no valid handle, and there is then nothing to place.
    if (handle != FXControllerComponent::InvalidHandle)
        m_fxController->setFXPos(handle, pos);
}

void M::playSound(const StringID& name, const Vec2d& offset) {
    if (!m_fxController || !name.isValid() || !m_actor)
        return;
    // Sounds go through the effect controller as well, placed from the actor's current position
    // rather than from the scrolled origin.
    playFx(name, Vec3d(m_actor->get2DPos() + offset, m_actor->getDepth()));
}

// --- the frame -----------------------------------------------------------------

void M::Update(f32 dt) {
    Bor_AIComponent::Update(dt);
    m_time += dt;
    if (m_syncAnimation)
        ++m_frame;
    // Scrolling goes first because it renumbers rows and commits its own grid copy, which the
    // gravity pass reads next.
    if (m_scrolling)
        updateOffset(dt);
    updateGravityTree();
    updateBlock(dt);
    // Moves made by updateBlock become visible here in one step, so during that pass a block's new
    // cells do not affect the blocks visited after it.
    m_grid = m_nextGrid;
    // The order matters: links are dropped before a block can be deleted, edges are then moved,
    // and only after that are the links built again from the new positions.
    clearConnection();
    removeAllDisabledBlock();
    updatePosPolyline();
    updateConnection();
    updatePolyline(dt);
    updateParticles(dt);
    growAABB();
}

void M::updateGravityTree() {
    // Support is recomputed from nothing on each frame: every block held by the stack starts
    // unsupported, and the passes below clear the mark upward from what holds.
    for (Block* b : m_blocks)
        if (b && b->m_state < State_Flying)
            b->m_unsupported = 1;
    // The ground is row 0: whatever has a cell there is supported, and passes that on to the
    // blocks above it.
    for (u32 c = 0; c < m_gridWidth && m_gridHeight; ++c)
        if (Block* b = getBlock(0, c))
            if (b->m_unsupported && b->m_state < State_Flying) {
                b->m_unsupported = 0;
                checkContacts(*b);
            }
    // Anchored blocks hold without ground. A block about to fall still counts as support too, so
    // what rests on it does not start its own delay until that block moves.
    for (Block* b : m_blocks)
        if (b && b->m_unsupported &&
            (b->m_state == State_AboutToFall || (b->m_anchored && b->m_state < State_Flying))) {
            b->m_unsupported = 0;
            checkContacts(*b);
        }
    const Bor_BreakableStackManagerAIComponent_Template* tpl = getStackTemplate();
    // Only resting blocks start the delay, so one already counting down does not have its timer
    // set again each frame.
    for (Block* b : m_blocks)
        if (b && b->m_state == State_Resting && b->m_unsupported) {
            b->m_timer = tpl ? tpl->m_fallDelay : 0.3f;
            b->m_state = State_AboutToFall;
        }
}

void M::checkContacts(Block& block) {
    for (u32 i = block.m_firstRow; i < block.m_height; ++i)
        for (u32 j = 0; j < block.m_width; ++j) {
            if (!block.getBox(i, j)->m_present)
                continue;
            Block* above = getBlock(block.m_row + i - block.m_firstRow + 1, block.m_col + j);
            if (above && above != &block && above->m_unsupported && above->m_state < State_Flying) {
                // The mark is cleared before the recursion, so a block reached by several boxes is
                // followed once and interlocking blocks cannot loop for ever.
                above->m_unsupported = 0;
                checkContacts(*above);
            }
        }
}

void M::updateBlock(f32 dt) {
    const Bor_BreakableStackManagerAIComponent_Template* tpl = getStackTemplate();
    for (u32 k = 0; k < m_grid.size(); ++k) {
        const u32 id = m_grid[k];
        if (id >= m_blocks.size() || !m_blocks[id])
            continue;
        Block& b = *m_blocks[id];
        // A block comes up once for each cell it fills. The mark keeps a block of 2 by 2 from
        // having its timers and its fall advanced four times in a frame.
        if (b.m_updated || b.m_state == State_Gone)
            continue;
        b.m_updated = 1;
        if (b.m_hitTimer > 0.f)
            b.m_hitTimer -= dt;
        if (b.m_shaking) {
            b.m_timer -= dt;
            if (b.m_timer <= 0.f)
                b.m_shaking = 0;
        }
        if (b.m_explosionPending) {
            b.m_explosionTimer -= dt;
            b.m_blinkTimer -= dt;
            if (b.m_explosionTimer <= 0.f) {
                b.m_explosionPending = 0;
                // The explosion uses the direction, level and attacker saved when the block was
                // armed, since the hit itself is long over.
                destroyBlock(b, b.m_pendingDir, b.m_pendingLevel, m_actor ? m_actor->getRef() : ObjectRef(),
                             b.m_pendingHitter);
                // The block is now flying and holds no cells, so the fall handling below must not
                // touch it.
                continue;
            }
        }
        if (b.m_state == State_Falling) {
            // The fall speed is a distance per update and is not multiplied by dt.
            b.m_pos.y -= m_fallSpeed;
            // m_row is already the row being entered. The block must pass its height by 0.01
            // before it snaps: with size 1, row 2 and a speed of 0.1, a height of 2.0 is not
            // enough, and at 1.9 it is set back to 2.
            if (b.m_pos.y + 0.01f <= m_boxSize * f32(b.m_row)) {
                b.m_pos.y = m_boxSize * f32(b.m_row);
                b.m_state = State_Resting;
                if (b.m_unsupported) {
                    // With nothing below the row it reached, the block goes on to the next one at
                    // once, without a new delay, a landing sound or a saved position.
                    startFallBlock(b, 0);
                } else {
                    playSound(b.m_fx[FxData::Landing], b.getRelativeCenterPos());
                    b.m_shaking = 1;
                    b.m_timer = 0.1f;
                    if (Actor* element = AIUtils::getActor(b.m_element))
                        if (auto* e = element->GetComponent<Bor_BreakableStackElementAIComponent>())
                            e->saveCheckpointPos(b.m_row, b.m_col);
                }
            }
        } else if (b.m_state == State_AboutToFall) {
            b.m_timer -= dt;
            if (b.m_timer <= 0.f) {
                b.m_timer = 0.f;
                startFallBlock(b, 0);
            }
        }
    }
    // Flying blocks have no cells and are missed by the loop above, so they are moved here. The
    // same pass resets the marks for the next frame.
    for (Block* b : m_blocks) {
        if (!b || b->m_state == State_Gone)
            continue;
        if (b->m_state == State_Flying)
            b->updatePosBallistics(dt, tpl ? tpl->m_debrisGravity : -15.f, tpl ? tpl->m_debrisDuration : 3.f);
        b->m_updated = 0;
    }
}

void M::startFallBlock(Block& block, int shift) {
    // Row 0 has nothing below it, and decrementing would wrap the unsigned row. Only an upward
    // scroll may move a block from there.
    if (block.m_row == 0 && !(shift && m_scrollSpeed < 0.f))
        return;
    const u32 id = getIndexBlock(block);
    for (u32 i = block.m_firstRow; i < block.m_height; ++i)
        for (u32 j = 0; j < block.m_width; ++j) {
            const u32 r = block.m_row + i - block.m_firstRow, c = block.m_col + j;
            // Cells are cleared only where they still hold this block, because another block moved
            // earlier in the same pass may have taken them already.
            if (getNextGridId(r, c) == id)
                setNextGridIdBlock(EmptyCell, r, c);
        }
    const bool up = shift && m_scrollSpeed < 0.f;
    if (up)
        ++block.m_row;
    else
        --block.m_row;
    if (shift) {
        // This step makes up for the offset that updateOffset just reset. With size 1, an offset
        // of -1 and a height of 3 become 0 and 2, the same place in the world.
        block.m_pos.y += up ? m_boxSize : -m_boxSize;
    } else {
        // The block takes its new row at once and its height follows, so the gravity pass can look
        // for support under the row it is entering.
        block.m_state = State_Falling;
        block.m_timer = 0.f;
        block.m_pos.y -= m_fallSpeed;
    }
    if (shift && block.m_row + 1 >= m_gridHeight) {
        // It leaves the grid: no cell holds it any more.
        return;
    }
    for (u32 i = block.m_firstRow; i < block.m_height; ++i)
        for (u32 j = 0; j < block.m_width; ++j)
            if (block.getBox(i, j)->m_present)
                setNextGridIdBlock(id, block.m_row + i - block.m_firstRow, block.m_col + j);
}

void M::updateOffset(f32 dt) {
    // Taken before the offset changes, so effects of a leaving row appear where the row was last
    // placed.
    const Vec2d o = getOrigin();
    m_offset.y -= m_scrollSpeed * dt;
    // Less than a whole box only moves the origin; the cells and rows stay as they are.
    if (std::fabs(m_offset.y) < m_boxSize)
        return;
    m_offset = Vec2d(0.f, 0.f);
    if (m_linkComponent && m_actor) {
        EventGeneric row;
        row.setSender(m_actor->getRef());
        row.m_id = StringID(ScrollRowEvent);
        m_linkComponent->sendEventToChildren(&row, 0);
    }
    if (m_gridHeight) {
        const u32 leaving = m_scrollSpeed >= 0.f ? 0 : m_gridHeight;
        for (u32 c = 0; c < m_gridWidth; ++c) {
            if (m_grid[cell(0, c)] == EmptyCell)
                continue;
            Block* b = getBlock(leaving, c);
            if (!b)
                continue;
            if (Box* box = b->getGlobalBox(leaving, c)) {
                box->desactiveBox();
                box->m_present = 0;
                setGridIdBlock(EmptyCell, leaving, c);
                setNextGridIdBlock(EmptyCell, leaving, c);
                playFx(b->m_fx[FxData::LeavingRow], Vec3d(o + box->m_relPos, 0.f));
                b->checkEmptyRow();
            }
        }
    }
    for (Block* b : m_blocks)
        if (b && b->m_state < State_Flying)
            startFallBlock(*b, 1);
    // Committed right away because updateGravityTree reads m_grid next and would otherwise see the
    // blocks one row off.
    m_grid = m_nextGrid;
}

void M::clearConnection() {
    for (Block* b : m_blocks)
        if (b)
            for (Box* box : b->m_boxes)
                for (PolylineBox& e : box->m_polylines)
                    if (PolyLine* p = e.m_poly.getPolyline())
                        p->getConnection().reset();
}

void M::removeAllDisabledBlock() {
    for (u32 i = 0; i < m_blocks.size(); ++i)
        if (m_blocks[i] && m_blocks[i]->m_state == State_Gone) {
            Block* b = m_blocks[i];
            // Its cells (a block whose last row emptied may still hold some).
            for (u32 k = 0; k < m_grid.size(); ++k) {
                if (m_grid[k] == i)
                    m_grid[k] = EmptyCell;
                if (m_nextGrid[k] == i)
                    m_nextGrid[k] = EmptyCell;
            }
            // The cells were cleared first, since the slot goes back to the free list and the next
            // block put there would inherit them.
            delete b;
            m_blocks[i] = nullptr;
            m_freeBlockSlots.push_back(i);
            return; // one a frame
        }
}

void M::updatePosPolyline() {
    const Vec2d o = getOrigin();
    const Vec2d now = m_actor ? m_actor->get2DPos() : Vec2d(0.f, 0.f);
    // Taking the scroll back out of the origin leaves the initial place. An actor moved from x 10
    // to x 12 gives a shift of 2, which is added to the phantoms.
    const Vec2d shift = now - (o - m_offset); // the actor's move from its initial place
    for (Block* b : m_blocks) {
        // In a stack that does not scroll, only falling blocks need new positions; the others are
        // skipped to save the work.
        if (!b || b->m_state >= State_Flying || (b->m_state != State_Falling && !m_scrolling))
            continue;
        const f32 size = b->m_boxSize;
        for (u32 i = 0; i < b->m_height; ++i)
            for (u32 j = 0; j < b->m_width; ++j) {
                Box* box = b->getBox(i, j);
                if (!box->m_present)
                    continue;
                const f32 x0 = o.x + b->m_pos.x + size * f32(j);
                // The rows are converted before the subtraction because both are unsigned: row 0
                // with a first row of 1 must give -1 and not a huge number.
                const f32 y0 = o.y + b->m_pos.y + size * (f32(i) - f32(b->m_firstRow));
                // The centre of the box relative to the origin. With size 1 and a block at x 2,
                // the box in column 1 gets 3.5.
                box->m_relPos = Vec2d(x0 - o.x + 0.5f * size, y0 - o.y + 0.5f * size);
                box->setEdgePoints(x0, y0, size);
                if (box->m_phantom) {
                    box->m_phantom->setPos(o + shift + box->m_relPos);
                    box->m_phantom->updateAABB();
                }
            }
    }
}

void M::updateConnection() {
    const f32 depth = m_actor ? m_actor->getDepth() : 0.f;
    Box* n[NeighborCount];
    for (Block* b : m_blocks) {
        if (!b || b->m_state >= State_Flying)
            continue;
        // The state is tested again because the break below leaves just the inner loop; a block
        // found to be gone must not have its other rows connected.
        for (u32 i = b->m_firstRow; i < b->m_height && b->m_state < State_Flying; ++i)
            for (u32 j = 0; j < b->m_width; ++j) {
                Box* box = b->getBox(i, j);
                if (!box->m_present)
                    continue;
                const u32 row = b->m_row + i - b->m_firstRow, col = b->m_col + j;
                if (getGridId(row, col) == EmptyCell) {
                    // Its cells vanished from the grid (it left it).
                    b->m_state = State_Gone;
                    break;
                }
                // A resting block joins its outline with resting blocks around it, while a moving
                // one considers the boxes of its own block alone.
                if (b->m_state == State_Resting)
                    getGlobalBoxNeighbor(row, col, n);
                else
                    b->getLocalBoxNeighbor(i, j, n);
                box->updateOnOffPolylineBox(n, depth);
                box->updateConnectionBox(n);
            }
    }
}

void M::updatePolyline(f32 dt) {
    for (Block* b : m_blocks) {
        if (!b || b->m_state >= State_Flying)
            continue;
        for (Box* box : b->m_boxes) {
            if (!box->m_present)
                continue;
            for (PolylineBox& e : box->m_polylines)
                if (e.m_poly.isActive())
                    e.m_poly.update(dt);
            // In sync mode the boxes show the shared frame counter, so they stay in step whenever
            // they were created; otherwise each plays at its own pace.
            if (m_syncAnimation)
                box->m_atlasPlayer.setFrame(m_frame);
            else
                box->m_atlasPlayer.update();
        }
    }
}

void M::updateParticles(f32 dt) {
    // Flying blocks are included here, unlike in updatePolyline, so the fragments thrown at
    // destruction keep moving.
    for (Block* b : m_blocks)
        if (b && b->m_state != State_Gone)
            for (Box* box : b->m_boxes)
                if (box->m_present)
                    box->m_particles.update(dt);
}

void M::growAABB() {
    if (!m_actor)
        return;
    const Vec2d p = m_actor->get2DPos();
    // The far corner of the full grid, from the actor's current place: 10 by 5 cells of size 1
    // reach 10 to the right and 5 up, whether or not blocks fill them.
    const Vec2d q = p + Vec2d(f32(m_gridWidth) * m_boxSize, f32(m_gridHeight) * m_boxSize);
    // The corners are sorted so that the box stays valid even with a negative box size.
    AABB box(Vec2d(p.x < q.x ? p.x : q.x, p.y < q.y ? p.y : q.y), Vec2d(p.x > q.x ? p.x : q.x, p.y > q.y ? p.y : q.y));
    m_actor->growRelativeAABBFromAbsolute(box);
}

} // namespace ZOK
