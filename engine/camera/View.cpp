/*
 * Creates and destroys views and keeps two statics in step with them, the list of views and the
 * main-view pointer. createView registers a view, deleteView takes it out of both before freeing
 * it, and deleteAll repeats deleteView until the list is empty. The rest switches the source of a
 * view's rectangle.
 */
#include "engine/camera/View.h"

#include "engine/camera/Camera.h"

namespace ZOK {

View::ViewList View::m_views;
View* View::m_mainView = nullptr;

View::View()
    : m_camera(nullptr), m_active(0), m_fixedCellQuery(0), m_useLastRect(0), m_targetAABB(), m_lastRect(),
      m_rectSource(RectSource_None), m_name() {}

View::~View() { deleteCamera(); }

View* View::createView(const char* name, int makeMain, int fixedCellQuery) {
    View* view = new (MemoryId::mId_System) View();
    if (!view)
        return nullptr;
    // A view that can't be listed is destroyed again, because deleteAll reaches views only through
    // the list.
    if (!m_views.push_back(view)) {
        delete view;
        return nullptr;
    }
    if (name)
        view->m_name = String8(name);
    view->m_fixedCellQuery = fixedCellQuery;
    if (makeMain && !m_mainView)
        m_mainView = view;
    return view;
}

void View::deleteView(View* view) {
    if (!view)
        return;
    const i32 i = m_views.find(view);
    if (i >= 0)
        m_views.removeAtUnordered(u32(i));
    // Must follow the removal, or entry 0 could still be the dying view. Deleting main view A from
    // [A, B, C] leaves [C, B], so C becomes main.
    if (m_mainView == view)
        m_mainView = m_views.size() ? m_views[0] : nullptr;
    delete view;
}

void View::deleteAll() {
    while (m_views.size())
        deleteView(m_views[0]);
    m_mainView = nullptr;
}

bool View::createCamera() {
    deleteCamera();
    m_camera = new (MemoryId::mId_Singleton) Camera();
    if (!m_camera)
        return false;
    m_rectSource = RectSource_Camera;
    return true;
}

void View::deleteCamera() {
    delete m_camera;
    m_camera = nullptr;
}

void View::setTargetAABB(const AABB& box) {
    m_targetAABB = box;
    m_lastRect = box;
    m_rectSource = RectSource_Target;
}

void View::setMainView() {
    m_mainView = this;
    m_active = 1;
}

} // namespace ZOK
