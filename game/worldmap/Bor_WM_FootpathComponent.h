#pragma once
// The footpaths that leave a world-map spot, drawn as textured Bezier strips
// from the spot to each next spot (through the trajectory nodes between
// them). It sits on the spot actor beside its Bor_WM_SpotComponent and
// TrajectoryNodeComponent; the spot says when the paths open (initNoOpen,
// forceOpen, forceOpenNonBWorlds at scene start; open, openBWorlds when the
// spot has just been completed). An opening path grows from the spot at the
// open speed; on arrival the next spot shows its new look, its fog clears,
// its roots open, the connect effect bursts, and a mid spot on the way opens
// its own footpath in turn. Once every branch is open and the fade time has
// passed, the footpath is settled and answers Bor_EventFetchWMOpenPaths.
// It also shows the spot's linked decorations (visual variants, fog, roots,
// the "Fx" effect while the leader stands on the spot) and teases the fog
// over worlds not yet reachable.
//
// Template record, after the graphic template's: open speed, renderer
// parameter (the strips' depth offset), tangent length, fade time, two
// reserved floats (f32 each), edges per span (u32, at most MaxEdgesPerSpan),
// connect effect (StringID), the renderer template (an object group).
// The branches are kept in memory only, never stored. Main thread only.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "engine/actors/Actor.h"
#include "engine/curves/BezierCurve.h"
#include "engine/curves/BezierCurveRenderer.h"
#include "engine/display/BezierPatch.h"
#include "engine/display/GraphicComponent.h"

namespace ZOK {

class FXControllerComponent;
class TrajectoryNodeComponent;

class Bor_WM_FootpathComponent : public GraphicComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_FootpathComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_FootpathComponent, MemoryId::mId_Factory)

public:
    enum BranchState : i32 { Branch_Closed = 0, Branch_Opening = 1, Branch_Open = 2 };

    // One path from this spot to one next spot.
    struct Branch {
        i32 state = Branch_Closed;
        f32 progress = 0.f;          // drawn length while opening
        BezierCurve curve;           // the whole path, edges built
        BezierCurve cutCurve;        // the part drawn while opening
        Vector<BezierPatch> patches; // one per edge of curve
        ActorRef visual;
        ActorRef fog;
        ActorRef roots;
        ActorRef dest;
        StringID destTag;
        i32 bWorld = 0;
        i32 destCompleted = 0;
    };
    typedef Vector<Branch> BranchList;

    Bor_WM_FootpathComponent();
    ~Bor_WM_FootpathComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    bool isActorDestructionValidated() override { return true; }
    void validate(int& valid) override { valid = 1; }
    void Update(f32 dt) override;
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onEvent(Event* event) override;

    // --- what the spot calls ---
    void initNoOpen();
    void open();
    void forceOpen();
    void forceOpenNonBWorlds();
    void openBWorlds();
    void openFromNonCompletedToCompleted();
    void forceOpenFromNonCompletedToCompleted();
    void onEnter();
    void onExit();

    // --- what other footpaths call ---
    void teaseFog(int instant, int bWorld);
    void teaseBWorlds(int instant);
    void teaseLandOfTheDead();
    void playConnectFx();

    // The spot's look from its state: its visual variants shown or hidden
    // at once, and the spot actor itself (nothing without a spot).
    void setupVisual(Actor* spotActor);

    const BranchList& getBranches() const { return m_branches; }
    i32 isSettled() const { return m_settled; }
    i32 isSettleTimerOn() const { return m_settleTimerOn; }
    f32 getSettleTimer() const { return m_settleTimer; }
    i32 isFogTeased() const { return m_fogTeased; }
    const BezierCurveRenderer& getRenderer() const { return m_renderer; }
    BezierCurveRenderer& getRenderer() { return m_renderer; }
    TrajectoryNodeComponent* getNode() const { return m_node; }
    // Fetches answered 1, branches that reached the open state, and updates
    // with a branch growing: what the program's report and the tests read.
    u32 m_answerCount = 0;
    u32 m_openedBranches = 0;
    u32 m_growingFrames = 0;
    // Connect effects asked for (played when the actor has an effect
    // controller).
    u32 m_connectFxCount = 0;

    // The linked decorations of a spot actor: the first child of its
    // LinkComponent whose link carries the tag, or null.
    static Actor* getLinked(const Actor* spotActor, const StringID& tag);
    static Actor* getVisual(const Actor* spotActor);
    static Actor* getFog(const Actor* spotActor);
    static Actor* getFX(const Actor* spotActor);
    static Actor* getRoots(const Actor* spotActor);

private:
    const class Bor_WM_FootpathComponent_Template* footpathTemplate() const;
    f32 fadeTime() const;
    // Branches to the next spots whose accessibility is wantAccessible,
    // telling each next spot of the connection first when asked.
    void createBranches(BranchList& out, bool wantAccessible, bool tellConnection) const;
    // out gets a branch whose curve passes through the path's nodes.
    void buildBranch(Branch& out, TrajectoryNodeComponent* const* path, u32 count) const;
    void show(Actor* actor, bool instant) const;
    void hide(Actor* actor, bool instant) const;
    static void sendGeneric(Actor* actor, const char* id);
    void showRoots(Actor* actor, bool force) const { sendGeneric(actor, force ? "forceOpen" : "Open"); }
    void hideRoots(Actor* actor, bool force) const { sendGeneric(actor, force ? "forceClose" : "Close"); }
    // The branch has grown to its spot.
    void arrive(Branch& branch);
    static Bor_WM_FootpathComponent* footpathOf(Actor* actor);

    i32 m_settleTimerOn = 0;
    f32 m_settleTimer = 0.f;
    i32 m_settled = 0;
    BranchList m_branches;
    i32 m_fogTeased = 0;
    BezierCurveRenderer m_renderer;
    TrajectoryNodeComponent* m_node = nullptr;
    FXControllerComponent* m_fx = nullptr;
    // The growing branch's cut before it is copied into the branch: kept so
    // that its room is not made again each frame.
    BezierCurve m_cutScratch;
    // Set while Update walks the branches: a footpath never rebuilds its own
    // list from inside that walk.
    i32 m_updating = 0;
};

class Bor_WM_FootpathComponent_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_FootpathComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_FootpathComponent_Template, MemoryId::mId_Factory)

public:
    // More edges a span than a path needs to look smooth: data asking for
    // them is broken.
    static constexpr u32 MaxEdgesPerSpan = 256;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_WM_FootpathComponent::GetClassCRCStatic(); }

    f32 m_openSpeed = 1.f;     // units of path a second
    f32 m_rendererParam = 0.f; // depth of the strips from the actor's
    f32 m_tangentLength = 1.f; // handles on either side of each path point
    f32 m_fadeTime = 1.f;      // seconds of the shows and hides, and of the settle delay
    f32 m_extraValue1 = 0.5f;  // kept, not read
    f32 m_extraValue2 = 1.f;   // kept, not read
    u32 m_edgesPerSpan = 10;
    StringID m_connectFx;
    BezierCurveRenderer_Template m_rendererTemplate;
};

} // namespace ZOK
