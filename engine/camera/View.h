#pragma once
// A named slot of the renderer that owns one camera, can be active or not,
// and carries the rectangles that the world uses to decide which cells and
// resources to load around it. One view is the main view (the screen);
// other views exist only to prefetch an area.
//
// Views live in View::m_views in creation order until deleted; main thread
// only.
#include "core/container/SafeArray.h"
#include "core/math/AABB.h"
#include "core/memory/Memory.h"
#include "core/string/String8.h"
#include "core/types.h"

namespace ZOK {

class Camera;

class View {
public:
    // Where the world takes the view's rectangle from.
    enum RectSource : i32 {
        RectSource_Camera = 0, // the camera's frustum
        RectSource_Target = 1, // the target rectangle
        RectSource_None = 2    // no rectangle
    };

    typedef SafeArray<View*, 8, MemoryId::mId_SafeArray> ViewList;

    // Allocates a view (memory category 26), names it, keeps the fixed
    // cell-query flag, appends it to m_views and, when makeMain is set and
    // there is no main view, makes it the main view. No camera is made.
    // Null when the allocation failed.
    static View* createView(const char* name, int makeMain, int fixedCellQuery);
    // Destroys the view and its camera and removes it from m_views (the
    // last entry takes its place); when it was the main view the first view
    // left becomes main, or none. Null does nothing.
    static void deleteView(View* view);
    // Deletes every view; ends with no main view.
    static void deleteAll();

    // Deletes any previous camera, makes a new one and takes the rectangle
    // from it. False (no camera) when the allocation failed.
    bool createCamera();
    void deleteCamera();
    Camera* getCamera() const { return m_camera; }

    // Both rectangles become the box; the rectangle comes from the target.
    void setTargetAABB(const AABB& box);
    const AABB& getTargetAABB() const { return m_targetAABB; }
    // The rectangle the world last used for this view (its cell rectangle).
    const AABB& getLastRect() const { return m_lastRect; }
    void setLastRect(const AABB& box) { m_lastRect = box; }
    // When set the world reuses the last rectangle instead of computing it.
    i32 usesLastRect() const { return m_useLastRect; }
    void setUseLastRect(i32 on) { m_useLastRect = on ? 1 : 0; }
    RectSource getRectSource() const { return m_rectSource; }
    void setRectSource(RectSource source) { m_rectSource = source; }

    void setActive(int active) { m_active = active ? 1 : 0; }
    i32 isActive() const { return m_active; }
    // Prefetch views ask the cells with the fixed setting (any frame).
    i32 isFixedCellQuery() const { return m_fixedCellQuery; }
    // Makes this view the main view and activates it.
    void setMainView();
    const String8& getName() const { return m_name; }

    static ViewList m_views;
    static View* m_mainView;

    ZOK_ENGINE_ALLOCATION()

private:
    View();
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    Camera* m_camera; // owned
    i32 m_active;
    i32 m_fixedCellQuery;
    i32 m_useLastRect;
    AABB m_targetAABB;
    AABB m_lastRect;
    RectSource m_rectSource;
    String8 m_name;
};

} // namespace ZOK
