#pragma once
// Off-screen drawing: a render target is an area the back-end draws into
// and a texture resource that stands for what was drawn. The shared code
// keeps the bookkeeping (the texture resource, the manager that releases
// every target left at shutdown); the back-end owns the GPU side through
// the renderer's initialise, enable, disable and clean-up operations.
//
// A target goes: constructed (zero) -> init (texture resource) -> create
// (size and GPU data) -> set / unSet any number of times -> clean (GPU
// data freed, before a resize) -> destroy, through
// GFXAdapter::deleteRenderTarget or, at shutdown, the manager.
//
// Main thread only; set and unSet pair on the same thread.
#include "core/container/Vector.h"
#include "core/memory/Memory.h"
#include "core/types.h"

namespace ZOK {

class Resource;
class Texture;

class renderTarget {
public:
    // The largest side create accepts.
    static constexpr f32 MaxSize = 1024.f;

    renderTarget() {}
    renderTarget(const renderTarget&) = delete;
    renderTarget& operator=(const renderTarget&) = delete;

    // An empty texture resource with one physical user; without a resource
    // manager, a texture of the target's own.
    void init();
    // The size, truncated to whole pixels, and the GPU side. A side outside
    // 1..1024 (or not a number) is refused: the target keeps no size and
    // gets no GPU side (false).
    bool create(f32 width, f32 height);
    void set();
    void unSet();
    // Frees the GPU side; the target keeps its size and resource.
    void clean();
    // clean, then the resource loses the target's user and is forgotten.
    void destroy();

    Resource* getTextureResource() const { return m_texture; }
    // The texture resource as a texture (null when there is none).
    Texture* getTexture() const;
    i32 getWidth() const { return m_width; }
    i32 getHeight() const { return m_height; }

    u32 m_created[2] = {0, 0}; // cleared by create
    i32 m_width = 0;
    i32 m_height = 0;
    // The area in frame-buffer pixels; targets start at (0, 0).
    i32 m_left = 0;
    i32 m_top = 0;
    i32 m_right = 0;
    i32 m_bottom = 0;
    Resource* m_texture = nullptr;
    // The colour an impostor is cleared to (packed 0xRRGGBBAA); its lowest
    // byte is also the grey level of the alpha pass.
    u32 m_backgroundColor = 0;
    // The texture is the target's own, not the resource manager's.
    bool m_ownsTexture = false;

    ZOK_ENGINE_ALLOCATION()
};

// Owner of the render targets, in registration order; deleting it
// destroys those still registered.
class RenderTargetManager {
public:
    typedef Vector<renderTarget*, MemoryId::mId_GfxAdapter> TargetList;

    RenderTargetManager() {}
    ~RenderTargetManager();
    RenderTargetManager(const RenderTargetManager&) = delete;
    RenderTargetManager& operator=(const RenderTargetManager&) = delete;

    void addRenderTarget(renderTarget* target);
    // Erases the target when present (order kept), then deletes it when
    // not null, registered or not.
    void removeRenderTarget(renderTarget* target);
    // Cleans, releases and deletes every registered target, then empties
    // the list, so nothing later reaches a deleted target.
    void destroyAllRenderTarget();

    u32 getCount() const { return m_count; }
    const TargetList& getTargets() const { return m_targets; }

    ZOK_ENGINE_ALLOCATION()

private:
    u32 m_count = 0;
    TargetList m_targets;
};

} // namespace ZOK
