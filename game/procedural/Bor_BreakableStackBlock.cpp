// The records of a breakable block, shared by the stack and the standalone
// element: the block's boxes and their edges, the edge switching and
// linking around the solid, the flight of a destroyed block, rewards, and
// the fragment particles.
#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/procedural/Bor_BreakableStackManagerAIComponent.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

typedef Bor_BreakableStackManagerAIComponent M;

// The corners run lower-left, upper-left, upper-right, lower-right around the origin, so a phantom
// using this shape is positioned by its box's centre. A size of 2 gives corners at 1 and -1 on
// both axes.
void makeBoxShape(PhysShapePolygon& shape, f32 size) {
    const f32 h = 0.5f * size;
    const Vec2d corners[4] = {Vec2d(-h, -h), Vec2d(-h, h), Vec2d(h, h), Vec2d(h, -h)};
    shape.setPoints(corners, 4);
}

// An angle of exactly 0 returns p untouched, so unturned quads pick up no rounding from going
// through c and back.
Vec2d turnAbout(const Vec2d& p, const Vec2d& c, f32 angle) {
    if (angle == 0.f)
        return p;
    return c + (p - c).Rotate(angle);
}

// Red goes in the top byte and alpha in the lowest, and E::drawParticles masks the alpha byte on
// that basis. Channels are clamped to [0, 1] and then rounded: 0.5 becomes 0.5 * 255 + 0.5 = 128.
u32 packColor(f32 r, f32 g, f32 b, f32 a) {
    auto byte = [](f32 v) {
        v = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
        return u32(v * 255.f + 0.5f);
    };
    return (byte(r) << 24) | (byte(g) << 16) | (byte(b) << 8) | byte(a);
}

// --- particles -----------------------------------------------------------------

void M::ParticlesGenerator::addParticles(u32 fragment, const Vec2d& pos, const Vec2d& dirIn, f32 scale) {
    // Left or right by the launch direction; one within 60 degrees of the
    // vertical keeps its direction and spins as a right-moving one.
    const f32 side = dirIn.dot(Vec2d(1.f, 0.f));
    // The side is read from dirIn before it is normalized. For a unit vector, an x above 0.5 means
    // less than 60 degrees from the horizontal: (0.8, 0.6) is right, (0.3, 0.95) is neither.
    const bool right = side > 0.5f && side <= 1.f;
    const bool left = -side > 0.5f && -side <= 1.f;
    Vec2d dir = dirIn;
    // A direction too short to normalize becomes zero, which also makes the velocity zero: the
    // fragment then moves by gravity alone.
    if (dir.sqrnorm() <= 1e-10f)
        dir = Vec2d(0.f, 0.f);
    else
        dir.normalize();
    Seeder& seeder = Seeder::getSharedSeeder();
    const f32 speed = 10.f * seeder.GetFloat();
    // The two sides turn by opposite angles so that left and right sprays mirror each other. The
    // random turn after it, up to 30 degrees either way, spreads the fragments of one hit.
    if (right)
        dir = dir.Rotate(MTH_PI / 3.f);
    else if (left)
        dir = dir.Rotate(-MTH_PI / 3.f);
    dir = dir.Rotate(seeder.GetFloat(-MTH_PI / 6.f, MTH_PI / 6.f)) * speed;
    Particle p;
    p.m_velocity = dir;
    p.m_startPos = pos;
    p.m_pos = pos;
    p.m_scale = scale;
    p.m_lifeTime = LifeTime;
    p.m_fragment = fragment;
    p.m_movingRight = left ? 0 : 1;
    m_particles.push_back(p);
}

void M::ParticlesGenerator::update(f32 dt) {
    // Survivors are packed towards the front in the same pass. kept never runs ahead of i, so a
    // write lands only on a slot already read, and the order of the fragments is preserved.
    u32 kept = 0;
    for (u32 i = 0; i < m_particles.size(); ++i) {
        Particle p = m_particles[i];
        p.m_time += dt;
        if (p.m_time > p.m_lifeTime)
            continue;
        // Alpha stays at 1 for the first three quarters of the life and then falls linearly to 0.
        // At 87.5% of the life, fade is (0.875 - 0.75) / 0.25 = 0.5, so alpha is 0.5.
        const f32 fade = (p.m_time / p.m_lifeTime - 0.75f) / 0.25f;
        const f32 a = 1.f - (fade > 0.f ? fade : 0.f);
        p.m_alpha = a > 0.f ? a : 0.f;
        // The position is worked out from the launch point and total time, so it does not depend
        // on how the time was cut into frames. The spin below is different: it adds a fixed step
        // per call, whatever dt is.
        const f32 t = p.m_time;
        p.m_pos =
            Vec2d(p.m_velocity.x * t + p.m_startPos.x, p.m_velocity.y * t + p.m_startPos.y + 0.5f * Gravity * t * t);
        p.m_angle += p.m_movingRight ? SpinPerFrame : -SpinPerFrame;
        m_particles[kept++] = p;
    }
    m_particles.resize(kept); // shrinking keeps the storage
}

// --- box -----------------------------------------------------------------------

M::Box::~Box() {
    // The phantom leaves the world before it is freed, and only if it was inserted. Without a
    // PhysWorld the pointer is simply dropped.
    if (m_phantom)
        if (PhysWorld* world = PhysWorld::instance()) {
            if (m_phantomInserted)
                world->removePhantom(m_phantom);
            world->deallocPhantom(m_phantom);
        }
    m_phantom = nullptr;
    m_phantomInserted = 0;
    // No outline keeps a link to an edge going away.
    for (PolylineBox& e : m_polylines)
        if (PolyLine* p = e.m_poly.getPolyline())
            p->getConnection().reset();
}

// m_phantomInserted pairs one insertion with one removal. It lets activeBox,
// updateOnOffPolylineBox and the destructor ask for a state without knowing the current one.
void M::Box::insertPhantom(f32 depth) {
    if (!m_phantom || m_phantomInserted)
        return;
    if (PhysWorld* world = PhysWorld::instance())
        world->insertPhantom(m_phantom, depth);
    m_phantomInserted = 1;
}

void M::Box::removePhantom() {
    if (!m_phantom || !m_phantomInserted)
        return;
    if (PhysWorld* world = PhysWorld::instance())
        world->removePhantom(m_phantom);
    m_phantomInserted = 0;
}

// This switches on the four edges, including those shared with a neighbouring box. A caller
// wanting only the outline must run updateOnOffPolylineBox afterwards, as E::activateAllBox does.
void M::Box::activeBox(f32 depth) {
    insertPhantom(depth);
    for (PolylineBox& e : m_polylines)
        e.m_poly.activate();
}

void M::Box::desactiveBox() {
    removePhantom();
    for (PolylineBox& e : m_polylines)
        e.m_poly.deactivate();
}

void M::Box::setEdgeCorners(const Vec2d& ll, const Vec2d& ul, const Vec2d& ur, const Vec2d& lr) {
    // Clockwise around the box, so that each edge's collision side faces out.
    const Vec2d ends[4][2] = {{ll, ul}, {ul, ur}, {ur, lr}, {lr, ll}};
    // The index order left, top, right, bottom is shared with the tables in updateOnOffPolylineBox
    // and updateConnectionBox, so the three must change together. Point 1 of an edge is its
    // clockwise end, where the linking joins it to the next edge.
    for (u32 e = 0; e < 4; ++e) {
        PolylineBox& edge = m_polylines[e];
        edge.m_points.clear();
        edge.m_points.push_back(ends[e][0]);
        edge.m_points.push_back(ends[e][1]);
        edge.m_poly.setPoints(edge.m_points);
    }
}

void M::Box::setEdgePoints(f32 x0, f32 y0, f32 size) {
    setEdgeCorners(Vec2d(x0, y0), Vec2d(x0, y0 + size), Vec2d(x0 + size, y0 + size), Vec2d(x0 + size, y0));
}

bool M::Box::ownsPolyline(const ObjectRef& polyline) const {
    for (const PolylineBox& e : m_polylines)
        if (PolyLine* p = e.m_poly.getPolyline())
            if (p->getRef() == polyline)
                return true;
    return false;
}

// Takes the neighbours as getLocalBoxNeighbor fills them, with null for a hole, and returns how
// many edges are exposed. In a full 3 by 3 block a corner box gets 2 and the middle box 0; the
// middle box therefore also loses its phantom, as it has no exposed side.
u32 M::Box::updateOnOffPolylineBox(Box* const* n, f32 depth) {
    const u32 beyond[4] = {Left, Up, Right, Down};
    u32 active = 0;
    for (u32 e = 0; e < 4; ++e) {
        ProceduralPolyline& poly = m_polylines[e].m_poly;
        if (n[beyond[e]]) {
            poly.deactivate();
        } else {
            poly.activate();
            ++active;
        }
    }
    if (m_phantom) {
        if (active && !m_phantomInserted)
            insertPhantom(depth);
        else if (!active)
            removePhantom();
    }
    return active;
}

// Must run after updateOnOffPolylineBox, because inactive edges are passed over. Walking
// clockwise, a left edge continues on its own top edge when nothing is above, on the left edge of
// the box above when only that box exists, and on the bottom edge of the upper-left box when both
// exist. A diagonal box alone touches just at the corner and is not followed.
void M::Box::updateConnectionBox(Box* const* n) {
    // Per edge: the diagonal and the side looked at, and the edge that then
    // follows clockwise around the solid.
    struct Rule {
        u32 diagonal, side;
        u32 diagonalEdge, sideEdge, ownEdge;
    };
    static const Rule rules[4] = {
        {UpLeft, Up, Edge_Bottom, Edge_Left, Edge_Top},       // left, ends at the upper-left corner
        {UpRight, Right, Edge_Left, Edge_Top, Edge_Right},    // top, ends at the upper-right corner
        {DownRight, Down, Edge_Top, Edge_Right, Edge_Bottom}, // right, ends at the lower-right corner
        {DownLeft, Left, Edge_Right, Edge_Bottom, Edge_Left}, // bottom, ends at the lower-left corner
    };
    for (u32 e = 0; e < 4; ++e) {
        ProceduralPolyline& poly = m_polylines[e].m_poly;
        PolyLine* self = poly.getPolyline();
        if (!self || !poly.isActive() || m_polylines[e].m_points.size() < 2)
            continue;
        const Rule& r = rules[e];
        PolyLine* next;
        if (n[r.diagonal] && n[r.side])
            next = n[r.diagonal]->edge(r.diagonalEdge);
        else if (n[r.side])
            next = n[r.side]->edge(r.sideEdge);
        else
            next = edge(r.ownEdge);
        // The link is stored on the following edge, which learns its predecessor and the corner
        // where they meet.
        if (next && next != self)
            next->getConnection().setPrevious(self, m_polylines[e].m_points[1]);
    }
}

// --- block ---------------------------------------------------------------------

M::Block::~Block() {
    for (Box* b : m_boxes)
        delete b;
    m_boxes.clear();
}

// Frees the previous boxes first, so it can be called again on reload. It sets up geometry and hit
// points only; copyLayout must follow to say which cells are filled and with what pictures.
void M::Block::Init(Actor* actor, IEventListener* listener, u32 row, u32 col, f32 size, const InfoHeadElement& head,
                    const FxData& fx, const PhysShape*) {
    m_width = head.m_width;
    m_height = head.m_height;
    m_life = i32(head.m_life);
    m_anchored = head.m_anchored;
    m_explosive = head.m_explosive;
    m_explosionRadius = head.m_explosionRadius;
    m_explosionDelay = head.m_explosionDelay;
    m_fx = fx;
    m_row = row;
    m_col = col;
    m_boxSize = size;
    m_pos = Vec2d(size * f32(col), size * (f32(row) - f32(m_firstRow)));
    for (Box* b : m_boxes)
        delete b;
    m_boxes.clear();
    // The product is taken in 64 bits because 65536 by 65536 would wrap to 0 in 32 bits and slip
    // past the limit.
    const u64 count = u64(m_width) * u64(m_height);
    if (count == 0 || count > MaxCells)
        return; // such a block holds no box (the readers refuse larger ones)
    m_boxes.resize(u32(count));
    const Vec2d a = actor ? actor->getBoundWorldInitialPos().truncateTo2D() : Vec2d(0.f, 0.f);
    for (u32 i = 0; i < m_height; ++i)
        for (u32 j = 0; j < m_width; ++j) {
            Box* box = new (MemoryId::mId_Gameplay) Box();
            m_boxes[i * m_width + j] = box;
            const f32 x0 = a.x + m_pos.x + size * f32(j);
            const f32 y0 = a.y + m_pos.y + size * (f32(i) - f32(m_firstRow));
            // The edges use world coordinates, but m_relPos is the box's centre relative to the
            // actor's initial position. With size 1 and a block at row 0, column 0, the box at i =
            // 0, j = 1 gets (1.5, 0.5).
            box->m_relPos = Vec2d(x0 - a.x + 0.5f * size, y0 - a.y + 0.5f * size);
            for (PolylineBox& e : box->m_polylines) {
                if (actor)
                    e.m_poly.init(actor, listener, 0);
                if (!head.m_gameMaterial.isEmpty())
                    e.m_poly.setGameMaterial(head.m_gameMaterial);
            }
            box->setEdgePoints(x0, y0, size);
            for (PolylineBox& e : box->m_polylines)
                e.m_poly.deactivate();
        }
}

// Needs the boxes made by Init. Pictures, fragments and rewards are copied into each box, while a
// hole has its reward cleared and keeps no new pictures.
void M::Block::copyLayout(const InfoElementLayout& layout) {
    for (u32 i = 0; i < m_height; ++i)
        for (u32 j = 0; j < m_width; ++j) {
            Box* box = getBox(i, j);
            // A layout shorter than the block leaves holes where it stops.
            const InfoElement* info =
                i < layout.size() && j < layout[i].m_elements.size() ? &layout[i].m_elements[j] : nullptr;
            if (!info) {
                box->m_present = 0;
                box->m_reward = 0;
                continue;
            }
            box->m_present = info->m_present;
            box->m_reward = info->m_reward;
            if (!box->m_present)
                continue;
            box->m_idleAtlas = info->m_idle;
            box->m_hitAtlas = info->m_hit;
            box->m_fragments = info->m_fragments.m_values;
            box->m_atlasPlayer.init(&box->m_idleAtlas);
        }
}

// Strips empty rows from the bottom. m_firstRow, m_row and m_pos.y advance together so that the
// remaining boxes keep their grid cells: moving from first row 0 at grid row 3 to first row 1 at
// grid row 4, grid row 4 still maps to local row 1. A block with no filled row left becomes
// State_Gone.
bool M::Block::checkEmptyRow() {
    bool changed = false;
    while (m_firstRow < m_height) {
        bool any = false;
        for (u32 j = 0; j < m_width; ++j)
            if (getBox(m_firstRow, j)->m_present)
                any = true;
        if (any)
            break;
        ++m_firstRow;
        ++m_row;
        m_pos.y += m_boxSize;
        changed = true;
    }
    if (m_firstRow >= m_height)
        m_state = State_Gone;
    return changed;
}

// The result can be a box that is not present, including one in a stripped row, so callers must
// test m_present as well as null.
M::Box* M::Block::getGlobalBox(u32 row, u32 col) const {
    const u32 i = m_firstRow + row - m_row;
    const u32 j = col - m_col;
    return getBox(i, j); // unsigned: a cell below or left of the block wraps out of it
}

// The offsets are (row, column) with rows growing upwards, in the order the neighbour indices
// expect. An index of -1 wraps to a huge unsigned value and is treated as no neighbour. Boxes of
// other blocks are not considered.
void M::Block::getLocalBoxNeighbor(u32 i, u32 j, Box** out) const {
    static const i32 d[NeighborCount][2] = {{1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};
    for (u32 k = 0; k < NeighborCount; ++k) {
        Box* b = getBox(u32(i32(i) + d[k][0]), u32(i32(j) + d[k][1]));
        out[k] = b && b->m_present ? b : nullptr;
    }
}

Vec2d M::Block::getRelativeCenterPos() const {
    return Vec2d(m_pos.x + 0.5f * m_boxSize * f32(m_width), m_pos.y + 0.5f * m_boxSize * f32(m_height));
}

// A level outside 0 to 2 costs 1, the same as the lightest hit. A block with 5 life survives one
// level 2 hit with 1 left.
i32 M::Block::hitDamage(u32 level) {
    switch (level) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 4;
    default:
        return 1;
    }
}

void M::Block::spawnReward(Actor* actor, const ObjectRef& receiver, const Vec3d& offset, u32) {
    GameManager* game = GameManager::instance();
    if (!actor || !game)
        return;
    // The box's reward only decides whether one comes: one each.
    Bor_EventSpawnRewardGlet reward;
    reward.m_numRewards = 1;
    reward.m_scene = actor->getScene();
    // The offset is in the actor's own axes, so it is turned by the actor's angle before the
    // actor's position is added.
    const Vec2d turned = Vec2d(offset.x, offset.y).Rotate(actor->getAngle());
    reward.m_spawnPos = Vec3d(actor->getPos().x + turned.x, actor->getPos().y + turned.y, actor->getDepth() + offset.z);
    reward.m_earner = receiver;
    reward.m_ejectionAxis = Vec2d(0.f, 1.f);
    reward.setSender(actor->getRef());
    game->onEvent(&reward);
}

// Each box draws its own depth, turn and speed, so the boxes of a block scatter. The flight clock
// belongs to the block and is not reset here; the caller has to do it.
void M::Block::startFlight(Box& box, const Vec2d& start, const Vec2d& dir) {
    Seeder& seeder = Seeder::getSharedSeeder();
    box.m_startPos = start;
    box.m_depthTarget = 4.f + 2.f * seeder.GetFloat();
    const f32 turn = seeder.GetFloat(-MTH_PI / 6.f, MTH_PI / 6.f);
    const f32 factor = seeder.GetFloat(0.f, 9.f);
    box.m_velocity = dir.Rotate(turn) * factor;
    box.m_depthOffset = 0.f;
    box.m_angle = 0.f;
}

// Returns true on the call that ends the flight, so the caller can record the new state. A
// duration of 0 ends it on the first call.
bool M::Block::updatePosBallistics(f32 dt, f32 gravity, f32 duration) {
    m_flightTime += dt;
    if (m_flightTime >= duration) {
        m_state = State_Gone;
        return true;
    }
    const f32 t = m_flightTime;
    const f32 share = duration > 0.f ? t / duration : 1.f;
    m_alpha = 1.f - share > 0.f ? 1.f - share : 0.f;
    for (Box* box : m_boxes) {
        if (!box->m_present)
            continue;
        // Each position comes from the launch values, not the previous frame. With velocity (2,
        // 5), gravity -10 and a start at the origin, t = 1 gives (2, 0). m_relPos thus moves into
        // the coordinates of m_startPos for the flight.
        box->m_relPos = Vec2d(box->m_velocity.x * t + box->m_startPos.x,
                              box->m_velocity.y * t + box->m_startPos.y + 0.5f * gravity * t * t);
        // The turn is 9 degrees per call, independent of dt, unlike the position and the fade.
        box->m_angle += m_fallsRight ? -MTH_PI / 20.f : MTH_PI / 20.f;
        box->m_depthOffset = box->m_depthTarget * share;
    }
    return false;
}

} // namespace ZOK
