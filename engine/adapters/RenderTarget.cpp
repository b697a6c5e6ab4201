#include "engine/adapters/RenderTarget.h"

#include <algorithm>

#include "core/file/Path.h"
#include "core/object/IRTTIObject.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/Texture.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {

namespace {

GFXAdapter* renderTargetRenderer() { return GFXAdapter::instance(); }

// A side create accepts: 1 to 1024 pixels once truncated (NaN fails).
bool renderTargetSideValid(f32 side) { return side >= 1.f && side < renderTarget::MaxSize + 1.f; }

} // namespace

Texture* renderTarget::getTexture() const { return m_texture ? DynamicCast<Texture>(m_texture) : nullptr; }

void renderTarget::init() {
    ResourceManager* rm = ResourceManager::instance();
    if (!rm) {
        // Before the resource manager exists (the renderer's own targets at
        // start-up) the target keeps a texture of its own.
        m_texture = new (MemoryId::mId_GfxAdapter) Texture(Path("renderTarget"));
        m_ownsTexture = m_texture != nullptr;
        return;
    }
    m_texture = rm->newEmptyResource(Resource::ResourceType_Texture);
    if (m_texture)
        rm->addUserToResourcePhysicalData(m_texture);
}

bool renderTarget::create(f32 width, f32 height) {
    m_created[0] = m_created[1] = 0;
    if (!renderTargetSideValid(width) || !renderTargetSideValid(height)) {
        m_width = m_height = 0;
        return false;
    }
    m_width = i32(width);
    m_height = i32(height);
    if (GFXAdapter* gfx = renderTargetRenderer())
        gfx->initialiseRenderTarget(this);
    return true;
}

void renderTarget::set() {
    if (GFXAdapter* gfx = renderTargetRenderer())
        gfx->enableRenderTarget(this);
}

void renderTarget::unSet() {
    if (GFXAdapter* gfx = renderTargetRenderer())
        gfx->disableRenderTarget(this);
}

void renderTarget::clean() {
    if (GFXAdapter* gfx = renderTargetRenderer())
        gfx->cleanupRenderTarget(this);
}

void renderTarget::destroy() {
    clean();
    if (m_texture) {
        if (m_ownsTexture)
            delete m_texture;
        // At teardown the renderer's targets go after the resource manager.
        else if (ResourceManager* rm = ResourceManager::instance())
            rm->removeUserToResourcePhysicalData(m_texture);
        m_texture = nullptr;
        m_ownsTexture = false;
    }
}

RenderTargetManager::~RenderTargetManager() { destroyAllRenderTarget(); }

void RenderTargetManager::addRenderTarget(renderTarget* target) {
    m_targets.push_back(target);
    ++m_count;
}

void RenderTargetManager::removeRenderTarget(renderTarget* target) {
    auto it = std::find(m_targets.begin(), m_targets.end(), target);
    if (it != m_targets.end()) {
        m_targets.erase(it);
        --m_count;
    }
    delete target;
}

void RenderTargetManager::destroyAllRenderTarget() {
    // The list is taken first: a clean-up that reaches the manager again
    // finds it empty instead of a target being deleted.
    TargetList targets;
    targets.swap(m_targets);
    m_count = 0;
    for (renderTarget* target : targets) {
        if (!target)
            continue;
        target->destroy();
        delete target;
    }
}

renderTarget* GFXAdapter::getNewRenderTarget() {
    if (!m_renderTargetManager) {
        m_renderTargetManager = new (MemoryId::mId_GfxAdapter) RenderTargetManager();
        if (!m_renderTargetManager)
            return nullptr;
    }
    renderTarget* target = new (MemoryId::mId_GfxAdapter) renderTarget();
    if (!target)
        return nullptr;
    target->init();
    m_renderTargetManager->addRenderTarget(target);
    return target;
}

void GFXAdapter::deleteRenderTarget(renderTarget* target) {
    if (!target)
        return;
    target->destroy();
    if (m_renderTargetManager)
        m_renderTargetManager->removeRenderTarget(target);
    else
        delete target; // no manager holds it: it is still the caller's to give back
}

} // namespace ZOK
