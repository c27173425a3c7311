/*
 * Draws each camera that names a target into a texture kept under that name, for the canvas to
 * show later. DrawAll goes through the cameras, has Bound make or reuse the framebuffer, clears
 * it, hands the drawing to the callback and finally restores the screen's framebuffer. Find then
 * gives out the texture by name. Init must succeed first, since every GL call goes through
 * function pointers it loads, and the context must be current for drawing and for destruction.
 */
#include "engine/GlRenderTargets.h"

#include <unordered_map>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/GlFunctions.h"
#include "engine/Log.h"
#include "engine/RenderTarget.h"

namespace engine {
namespace {

// Any GL function used below must be listed here: the list is expanded once into the table's
// pointers and once into the code that loads them.
#define MUNCHLANE_GL_TARGET_FUNCTIONS(X)                                                                        \
    X(glGenFramebuffers) X(glBindFramebuffer) X(glFramebufferTexture2D) X(glCheckFramebufferStatus)           \
    X(glDeleteFramebuffers) X(glGenRenderbuffers) X(glBindRenderbuffer) X(glRenderbufferStorage)              \
    X(glFramebufferRenderbuffer) X(glDeleteRenderbuffers) X(glGenTextures) X(glBindTexture) X(glTexImage2D)    \
    X(glTexParameteri) X(glDeleteTextures) X(glViewport) X(glClearColor) X(glClear) X(glGetIntegerv)

// One table shared by all GlRenderTargets objects; its entries are null until Load.
MUNCHLANE_GL_TABLE(TargetApi, MUNCHLANE_GL_TARGET_FUNCTIONS) gl;

struct Framebuffer {
    GLuint fbo = 0, depth = 0;
    GlRenderTargets::Target target;
    bool failed = false;  // said once; the target is then left out
};

}  // namespace

struct GlRenderTargets::Impl {
    bool ready = false;
    std::unordered_map<std::string, Framebuffer> targets;

    // Skips names that are 0, so a half-made framebuffer can be freed too. The reset also clears
    // the size and the failed flag.
    void Free(Framebuffer& f) {
        if (f.fbo) gl.glDeleteFramebuffers(1, &f.fbo);
        if (f.depth) gl.glDeleteRenderbuffers(1, &f.depth);
        if (f.target.texture) gl.glDeleteTextures(1, &f.target.texture);
        f = Framebuffer{};
    }

    // The framebuffer of that name at that size, made or remade when the size changes.
    Framebuffer* Bound(const std::string& name, int width, int height) {
        Framebuffer& f = targets[name];
        // Checked before the size, so a name that failed once is not tried again, even at another
        // size.
        if (f.failed) return nullptr;
        if (!f.fbo || f.target.width != width || f.target.height != height) {
            Free(f);
            gl.glGenTextures(1, &f.target.texture);
            gl.glBindTexture(GL_TEXTURE_2D, f.target.texture);
            // Reserves storage without filling it; DrawAll clears it before anything is drawn.
            gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            // The default minifying filter needs mipmaps, and with only level 0 present the
            // texture would count as incomplete.
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            gl.glGenRenderbuffers(1, &f.depth);
            gl.glBindRenderbuffer(GL_RENDERBUFFER, f.depth);
            gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
            gl.glGenFramebuffers(1, &f.fbo);
            gl.glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
            gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, f.target.texture, 0);
            gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, f.depth);
            f.target.width = width;
            f.target.height = height;
            // Asked only once both attachments are in place. A width or height of zero fails here
            // as well.
            if (gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                Log::Error("opengl: the render target " + name + " cannot be drawn into; it stays empty");
                Free(f);
                // Must follow Free, which would set it back to false.
                f.failed = true;
                return nullptr;
            }
        }
        gl.glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
        return &f;
    }
};

GlRenderTargets::GlRenderTargets() : impl_(std::make_unique<Impl>()) {}

GlRenderTargets::~GlRenderTargets() {
    // Without a successful Init the function pointers may be null, and no target can have been
    // made.
    if (!impl_->ready) return;
    for (auto& [name, f] : impl_->targets) impl_->Free(f);
}

bool GlRenderTargets::Init() {
    impl_->ready = gl.Load();
    return impl_->ready;
}

void GlRenderTargets::DrawAll(int screenWidth, int screenHeight,
                              const std::function<void(Camera&, const GameObject&)>& draw) {
    auto& m = *impl_;
    if (!m.ready) return;
    GLint screen = 0;
    bool bound = false;
    // By index: drawing runs no game code, but a list read by index cannot be invalidated under us.
    auto& cameras = TargetCameras::All();
    for (size_t i = 0; i < cameras.size(); ++i) {
        Camera* cam = cameras[i];
        if (!cam->IsAlive() || !cam->isActiveAndEnabled() || cam->targetTexture.empty()) continue;
        // The camera draws its parent's tree, so its siblings are in the picture; a camera at the
        // root draws only its own tree.
        const GameObject* tree = cam->gameObject().parent();
        if (!tree) tree = &cam->gameObject();
        // Asked once, before the first Bound: later the answer would be a target's framebuffer.
        // The screen's own is not assumed to be 0.
        if (!bound) gl.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
        Framebuffer* f = m.Bound(cam->targetTexture, cam->targetSize.x, cam->targetSize.y);
        // Set even when Bound returned nullptr, since it may have bound a framebuffer before
        // giving up and the screen's must still be restored.
        bound = true;
        if (!f) continue;
        gl.glViewport(0, 0, f->target.width, f->target.height);
        const glm::vec4 c = cam->backgroundColor;
        gl.glClearColor(c.r, c.g, c.b, c.a);
        // Clearing depth needs depth writes switched on; the renderer's Flush turns them back on
        // when it ends.
        gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw(*cam, *tree);
    }
    // No camera had a target, so neither the binding nor the viewport was touched.
    if (!bound) return;
    gl.glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
    gl.glViewport(0, 0, screenWidth, screenHeight);
}

// A failed name has texture 0 and gives nullptr, like an unknown one. A target whose camera is now
// disabled keeps its last picture. The pointer survives new targets being added, as unordered_map
// does not move its elements, but a resize changes the texture it points to.
const GlRenderTargets::Target* GlRenderTargets::Find(const std::string& name) const {
    auto it = impl_->targets.find(name);
    return it == impl_->targets.end() || !it->second.target.texture ? nullptr : &it->second.target;
}

}  // namespace engine
