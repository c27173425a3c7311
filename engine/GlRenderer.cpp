#include "engine/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/GlFunctions.h"
#include "engine/GlRenderTargets.h"
#include "engine/GlyphAtlas.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Png.h"
#include "engine/Primitives.h"
#include "engine/RenderTarget.h"
#include "engine/Text.h"
#include "engine/TextFit.h"
#include "engine/TextRaster.h"
#include "engine/UI.h"
#include "engine/World.h"

namespace engine {
namespace {

// Every GL function the backend calls, loaded from the context (no link-time GL).
#define MUNCHLANE_GL_FUNCTIONS(X)                                                                            \
    X(glClearColor) X(glClear) X(glViewport) X(glScissor) X(glEnable) X(glDisable) X(glFinish) X(glReadPixels) \
    X(glBlendFunc) X(glDepthMask) X(glDepthFunc) X(glCreateShader) X(glShaderSource) X(glCompileShader)      \
    X(glGetShaderiv) X(glGetShaderInfoLog) X(glCreateProgram) X(glAttachShader) X(glLinkProgram)             \
    X(glGetProgramiv) X(glGetProgramInfoLog) X(glUseProgram) X(glGetUniformLocation) X(glUniformMatrix4fv)   \
    X(glUniformMatrix3fv) X(glUniform4fv) X(glUniform3fv) X(glUniform1i) X(glGenVertexArrays)                \
    X(glBindVertexArray) X(glGenBuffers) X(glBindBuffer) X(glBufferData) X(glBufferSubData)                 \
    X(glVertexAttribPointer) X(glEnableVertexAttribArray) X(glDrawArrays) X(glGenTextures) X(glBindTexture)  \
    X(glTexImage2D) X(glTexParameteri) X(glDeleteTextures) X(glActiveTexture) X(glPixelStorei)               \
    X(glDeleteBuffers) X(glDeleteVertexArrays) X(glDeleteProgram) X(glDeleteShader) X(glUniform1f)             \
    X(glTexSubImage2D) X(glVertexAttribDivisor) X(glDrawArraysInstanced)

MUNCHLANE_GL_TABLE(GlApi, MUNCHLANE_GL_FUNCTIONS) gl;

// Drawing is batched: a frame records every lit shape and every textured quad as an instance in
// two kept arrays, uploads each array once, and draws each run of instances that share the program,
// the shape, the texture and the depth state with one instanced call, in the order they were
// recorded. What changed from one draw to the next (matrices, colour, fill) is a per-instance
// attribute handed on flat, so each instance computes exactly what a draw of its own computed.
// llvmpipe keeps a copy of the whole fragment state, some 64 KB, for every draw whose fragment
// uniforms or textures differ from the draw before, and holds a frame's copies until the frame
// after: the fragment state changes only with the texture and the program, and the game's drawings
// all sit on one atlas page (a rectangle each), so one sprite after another changes nothing.
//
// On software GL a frame costs what its pixels cost, so each program does only what its draws show:
// the sky has its own program (its bands in one opaque draw, a flat colour each), and a quad is
// drawn flat or from a texture, each with or without a radial fill, by one of four programs built
// from one source. Every source is written once, without its version line: the
// backend puts "#version 330 core" (desktop GL) or "#version 300 es" (WebGL 2) before it, and every
// GL call made here exists in OpenGL ES 3.0 too.
const char* kLitVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iMvp;
layout(location = 6) in mat3 iNormalMat;
layout(location = 9) in vec4 iColor;
out vec3 vNormal;
flat out vec4 vColor;
void main() { vNormal = iNormalMat * aNormal; vColor = iColor; gl_Position = iMvp * vec4(aPos, 1.0); })";
const char* kLitFs = R"(
in vec3 vNormal;
flat in vec4 vColor;
uniform vec3 uLight;
out vec4 outColor;
void main() {
    float d = max(dot(normalize(vNormal), uLight), 0.0);
    outColor = vec4(vColor.rgb * (0.5 + 0.55 * d), vColor.a);
})";
// A quad instance: its corners (x0, y0, x1, y1) at depth z, its texture rectangle (u0, v0, u1, v1),
// two triangles made from the vertex number.
const char* kQuadVs = R"(
layout(location = 0) in mat4 iMvp;
layout(location = 4) in vec4 iRect;
layout(location = 5) in vec4 iUv;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec3 iExtra;  // z, radial fill, unused
out vec2 vUv;
flat out vec4 vColor;
flat out float vRadial;
const bool kRight[6] = bool[6](false, true, true, false, true, false);
const bool kTop[6] = bool[6](false, false, true, false, true, true);
void main() {
    bool right = kRight[gl_VertexID], top = kTop[gl_VertexID];
    vec3 pos = vec3(right ? iRect.z : iRect.x, top ? iRect.w : iRect.y, iExtra.x);
    vUv = vec2(right ? iUv.z : iUv.x, top ? iUv.y : iUv.w);
    vColor = iColor;
    vRadial = iExtra.y;
    gl_Position = iMvp * vec4(pos, 1.0);
})";
// TEXTURED samples uTex, else the colour is alone; RADIAL shows the part
// of a radial fill, clockwise from the top.
const char* kQuadFs = R"(
in vec2 vUv;
flat in vec4 vColor;
flat in float vRadial;
#if defined(TEXTURED)
uniform sampler2D uTex;
#endif
out vec4 outColor;
void main() {
#if defined(RADIAL)
    vec2 d = vUv - vec2(0.5);
    float turn = atan(d.x, -d.y) / 6.2831853 + 0.5;  // 0 at the top, growing clockwise
    if (turn > vRadial) discard;
#endif
#if defined(TEXTURED)
    outColor = texture(uTex, vUv) * vColor;
#else
    outColor = vColor;
#endif
})";
// The sky: its 32 bands as two triangles each, all in one draw, the corners worked out from the
// vertex number. Band i holds the pixel rows from height * i / 32 to height * (i + 1) / 32 (whole
// numbers) from the bottom, and is of one colour: the fragments only hand on a flat colour, the
// cheapest pixel there is on software GL.
const char* kSkyVs = R"(
uniform vec4 uBands[32];
uniform int uHeight;
flat out vec4 vColor;
const bool kRight[6] = bool[6](false, true, true, false, true, false);
const bool kTop[6] = bool[6](false, false, true, false, true, true);
void main() {
    int band = gl_VertexID / 6, corner = gl_VertexID - band * 6;
    int row = uHeight * (band + (kTop[corner] ? 1 : 0)) / 32;
    vColor = uBands[band];
    gl_Position = vec4(kRight[corner] ? 1.0 : -1.0, float(row) / float(uHeight) * 2.0 - 1.0, 0.0, 1.0);
})";
const char* kSkyFs = R"(
flat in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; })";
constexpr int kSkyBands = 32;

// What a quad shows: its colour alone or a texture.
enum class QuadKind : uint8_t { Flat, Textured };
constexpr int kQuadPrograms = 4;  // each kind with and without a radial fill
int QuadProgram(QuadKind kind, bool radial) { return static_cast<int>(kind) * 2 + (radial ? 1 : 0); }

GLuint Compile(GLenum type, const std::string& src) {
    GLuint s = gl.glCreateShader(type);
    const char* text = src.c_str();
    gl.glShaderSource(s, 1, &text, nullptr);
    gl.glCompileShader(s);
    GLint ok = 0;
    gl.glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        gl.glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("opengl: shader: ") + log);
    }
    return s;
}

GLuint Program(const std::string& header, const char* vs, const char* fs) {
    GLuint p = gl.glCreateProgram();
    GLuint v = Compile(GL_VERTEX_SHADER, header + vs), f = Compile(GL_FRAGMENT_SHADER, header + fs);
    gl.glAttachShader(p, v);
    gl.glAttachShader(p, f);
    gl.glLinkProgram(p);
    gl.glDeleteShader(v);
    gl.glDeleteShader(f);
    GLint ok = 0;
    gl.glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        gl.glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(std::string("opengl: program: ") + log);
        gl.glDeleteProgram(p);
        return 0;
    }
    return p;
}

struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // the part of the texture it is (a sprite's cell of a page)
    int64_t lastUsed = 0;
    // A copy in a page of the glyph atlas too (a drawn shape), its rectangle there: a quad without a
    // radial fill draws from the page, in one run with the text around it.
    int atlasPage = -1;
    glm::vec4 atlasUv{0.0f, 0.0f, 1.0f, 1.0f};
};

// Linear filtering, no mipmaps, edges clamped: every texture of the backend samples alike.
void SampleLinearClamped(GLenum target) {
    gl.glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

struct Drawable {
    float depth;
    const MeshRenderer* mesh;
    glm::mat4 model;
};

// One lit shape of a batch: its matrices and colour (the normal matrix a column a vec4).
struct LitInstance {
    glm::mat4 mvp;
    glm::vec4 normal[3];
    glm::vec4 color;
};

// One textured quad of a batch.
struct QuadInstance {
    glm::mat4 mvp;
    glm::vec4 rect;  // x0, y0, x1, y1
    glm::vec4 uv;    // u0, v0, u1, v1
    glm::vec4 color;
    glm::vec4 extra;  // z, radial fill (below 0 none), unused, 1 when flat
};

// The blend and depth state of a part of the frame.
// Every pass blends: the sky's opaque bands blend to exactly their own colour, and one blend state
// fewer is one shader variant fewer for the driver to build at the first frame.
enum class Pass : uint8_t {
    Flat,        // no depth: the sky, the canvas
    Solid,       // depth tested and written
    SeeThrough,  // depth tested, not written
};

// Instances drawn with one call: lit ones of one shape, or quads of one program (and, for the
// textured ones, of one texture).
struct Run {
    bool lit;
    int shape;
    int program;  // of the quads: QuadProgram
    GLuint texture;
    Pass pass;
    int first, count;
    float pixels = 0.0f;  // of a flat run: the area its quads cover, in pixels
};

// A flat run this small costs less drawn from the white corner of the glyph atlas, as part of the
// textured run beside it, than as a draw of its own (about a twentieth of a millisecond a draw on
// software GL against some 5 ns a pixel for sampling).
constexpr float kFlatPixelsWorthADraw = 8192.0f;

// Whether a box, given by two opposite corners, lies wholly outside the clip volume of mvp: all of
// it beyond one of the six planes. A box that reaches behind the eye is kept.
bool OutsideClip(const glm::mat4& mvp, const glm::vec3& lo, const glm::vec3& hi) {
    bool left = true, right = true, below = true, above = true, near = true, far = true;
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 c = mvp * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f);
        if (c.w <= 0.0f) return false;
        left = left && c.x < -c.w;
        right = right && c.x > c.w;
        below = below && c.y < -c.w;
        above = above && c.y > c.w;
        near = near && c.z < -c.w;
        far = far && c.z > c.w;
    }
    return left || right || below || above || near || far;
}

// Below half a step of an 8-bit channel a blended colour leaves every pixel as it was.
constexpr float kInvisibleAlpha = 0.5f / 255.0f;

}  // namespace

struct GlRenderer::Impl {
    bool ready = false, finish = false;
    int width = 0, height = 0;
    int64_t frame = 0;
    int triangles = 0;
    int draws = 0;  // draw calls of the last frame
    GLuint lit = 0, sky = 0;
    GLuint quadPrograms[kQuadPrograms] = {};
    std::string header;  // the version line and precisions every shader source is compiled after

    // A quad program, built when it is first drawn with: every program built costs time at the start,
    // and a frame needs only those it draws with (0 when it cannot be built, said once).
    bool quadFailed[kQuadPrograms] = {};
    GLuint QuadProgramFor(int index) {
        if (quadPrograms[index] || quadFailed[index]) return quadPrograms[index];
        const auto kind = static_cast<QuadKind>(index / 2);
        std::string defines = kind == QuadKind::Textured ? "#define TEXTURED\n" : "";
        if (index % 2) defines += "#define RADIAL\n";
        const GLuint p = Program(header + defines, kQuadVs, kQuadFs);
        quadFailed[index] = p == 0;
        if (!p) return 0;
        gl.glUseProgram(p);
        if (kind == QuadKind::Textured) gl.glUniform1i(gl.glGetUniformLocation(p, "uTex"), 0);
        return quadPrograms[index] = p;
    }
    GLint skyBands = -1, skyHeight = -1;
    GLuint skyVao = 0;
    // The sky's uniforms as last set: they change only with the sky and the window's height.
    glm::vec4 skyTop{-1.0f}, skyHorizon{-1.0f};
    int skyRows = 0;
    struct Shape {
        GLuint vao = 0, vbo = 0;
        int count = 0;
        glm::vec3 lo{0.0f}, hi{0.0f};  // the box around its vertices
    } shapes[5];
    GLuint quadVao = 0, quadVbo = 0, litVbo = 0;
    size_t quadCapacity = 0, litCapacity = 0;  // instances the buffers hold
    // The frame's instances and runs, kept from frame to frame so that a frame allocates nothing.
    std::vector<QuadInstance> quads;
    std::vector<LitInstance> lits;
    std::vector<Run> runs;
    Pass pass = Pass::Flat;
    std::unordered_map<std::string, Texture> textures;
    unsigned facesSeen = 0;  // the text faces that had arrived when the texts were last drawn
    std::unordered_set<std::string> missing;  // atlas sprites already reported missing
    std::unordered_map<std::string, std::shared_ptr<const SpriteAtlas>> atlases;
    // The atlas pages drawn from so far, each one texture, and their sprites' cells on it.
    struct Page {
        GLuint id = 0;
        int width = 0, height = 0;
        std::unordered_map<std::string, Texture> cells;
    };
    std::unordered_map<std::string, Page> pages;
    GlRenderTargets targets;  // the cameras that draw into textures
    // Text is drawn glyph by glyph from one atlas: each glyph of each face and size is rasterised once,
    // when first shown, into a page of the atlas, so the labels that follow one another in the draw
    // order are one run. A label's layout is kept while it is shown, as its picture was.
    GlyphAtlas glyphs;
    std::vector<GLuint> glyphPages;
    struct KeptLayout {
        TextRaster::Layout layout;
        bool ok = false;
        int64_t lastUsed = 0;
    };
    std::unordered_map<std::string, KeptLayout> layouts;

    ~Impl() {
        if (!ready) return;
        for (auto& [k, t] : textures) gl.glDeleteTextures(1, &t.id);
        for (GLuint page : glyphPages) gl.glDeleteTextures(1, &page);
        for (auto& [k, p] : pages) gl.glDeleteTextures(1, &p.id);
        for (auto& s : shapes) {
            gl.glDeleteBuffers(1, &s.vbo);
            gl.glDeleteVertexArrays(1, &s.vao);
        }
        gl.glDeleteBuffers(1, &quadVbo);
        gl.glDeleteBuffers(1, &litVbo);
        gl.glDeleteVertexArrays(1, &quadVao);
        gl.glDeleteVertexArrays(1, &skyVao);
        gl.glDeleteProgram(lit);
        gl.glDeleteProgram(sky);
        for (GLuint p : quadPrograms) gl.glDeleteProgram(p);
    }

    GLuint Upload(const PixelImage& img) {
        GLuint id = 0;
        gl.glGenTextures(1, &id);
        gl.glBindTexture(GL_TEXTURE_2D, id);
        gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
        SampleLinearClamped(GL_TEXTURE_2D);
        return id;
    }

    // A page's texture and its cells, uploaded at its first use; a page that cannot be read is said
    // once and its sprites drawn without it.
    const Page& PageFor(const std::string& path) {
        auto it = pages.find(path);
        if (it != pages.end()) return it->second;
        Page page;
        auto read = Engine::Get().resources().LoadSpritePage(path);
        PixelImage img;
        if (!read) {
            Log::Error("opengl: no atlas page " + path + "; its sprites are drawn without it");
        } else if (std::error_code ec; !std::filesystem::is_regular_file(read->image, ec) || !LoadPng(read->image, img) ||
                                         img.width <= 0 || img.height <= 0) {
            Log::Error("opengl: the atlas page " + read->image.string() + " cannot be read; its sprites are drawn without it");
        } else {
            page.id = Upload(img);
            page.width = img.width;
            page.height = img.height;
            const float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
            for (const auto& [name, r] : read->cells) {
                Texture t{page.id, r.z, r.w};
                t.uv = {r.x / w, r.y / h, (r.x + r.z) / w, (r.y + r.w) / h};
                page.cells.emplace(name, t);
            }
        }
        return pages.emplace(path, std::move(page)).first->second;
    }

    // A texture made once per key and kept while it is drawn; nullptr when it cannot be made.
    template <typename Make>
    const Texture* Cached(const std::string& key, Make make) {
        auto it = textures.find(key);
        if (it == textures.end()) {
            PixelImage img;
            Texture t;
            if (make(img) && img.width > 0 && img.height > 0) {
                t.id = Upload(img);
                t.width = img.width;
                t.height = img.height;
            }
            it = textures.emplace(key, t).first;
        }
        it->second.lastUsed = frame;
        return it->second.id ? &it->second : nullptr;
    }

    // Packs a picture into the glyph atlas (a new page when the last is full) and returns its slot;
    // nullptr for an empty picture or one that does not fit a page.
    const GlyphAtlas::Slot* Pack(const GlyphAtlas::Key& key, const PixelImage& img, int left, int top) {
        const GlyphAtlas::Slot* slot = &glyphs.Add(key, img.width, img.height, left, top);
        if (slot->empty) return nullptr;
        while (static_cast<int>(glyphPages.size()) < glyphs.Pages()) {
            // A new page: transparent white, so that filtering at a glyph's edge blends toward its
            // own colour, as the text's picture did.
            const int n = glyphs.PageSize();
            std::vector<uint8_t> clear(static_cast<size_t>(n) * n * 4, 255);
            for (size_t i = 3; i < clear.size(); i += 4) clear[i] = 0;
            GLuint id = 0;
            gl.glGenTextures(1, &id);
            gl.glBindTexture(GL_TEXTURE_2D, id);
            gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
            SampleLinearClamped(GL_TEXTURE_2D);
            glyphPages.push_back(id);
        }
        gl.glBindTexture(GL_TEXTURE_2D, glyphPages[static_cast<size_t>(slot->page)]);
        gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.glTexSubImage2D(GL_TEXTURE_2D, 0, slot->x, slot->y, slot->width, slot->height, GL_RGBA, GL_UNSIGNED_BYTE,
                           img.rgba.data());
        return slot;
    }

    // The atlas slot of a glyph, rasterised and packed the first time it is drawn; nullptr for a glyph
    // without ink or that cannot be drawn.
    const GlyphAtlas::Slot* GlyphSlot(const TextRaster::PlacedGlyph& g) {
        const GlyphAtlas::Key key{g.face, g.size, g.code};
        if (const GlyphAtlas::Slot* slot = glyphs.Find(key)) return slot->empty ? nullptr : slot;
        PixelImage img;
        int left = 0, top = 0;
        TextRaster::Instance().Glyph(g.face, g.size, g.code, img, left, top);
        return Pack(key, img, left, top);
    }

    // Pictures of the atlas that are not glyphs: the drawn shapes, and a white block that flat quads
    // beside text draw from.
    static constexpr uint16_t kPictureFace = 0xFFFF;
    glm::vec4 whiteUv{-1.0f};
    int whitePage = -1;
    // Copies a picture into the atlas with a border of its own edge pixels, so that its edges filter
    // as a texture of its own clamped at its edges does; false when it does not fit.
    bool PackPicture(uint32_t code, const PixelImage& img, int& page, glm::vec4& uv) {
        const GlyphAtlas::Key key{kPictureFace, 0, code};
        const GlyphAtlas::Slot* slot = glyphs.Find(key);
        if (!slot) {
            PixelImage bordered;
            bordered.width = img.width + 2;
            bordered.height = img.height + 2;
            bordered.rgba.resize(static_cast<size_t>(bordered.width) * bordered.height * 4);
            for (int y = 0; y < bordered.height; ++y)
                for (int x = 0; x < bordered.width; ++x) {
                    const int sx = std::clamp(x - 1, 0, img.width - 1), sy = std::clamp(y - 1, 0, img.height - 1);
                    std::copy_n(&img.rgba[(static_cast<size_t>(sy) * img.width + sx) * 4], 4,
                                &bordered.rgba[(static_cast<size_t>(y) * bordered.width + x) * 4]);
                }
            slot = Pack(key, bordered, 0, 0);
        }
        if (!slot || slot->empty) return false;
        const float n = static_cast<float>(glyphs.PageSize());
        page = slot->page;
        uv = {(slot->x + 1) / n, (slot->y + 1) / n, (slot->x + 1 + img.width) / n, (slot->y + 1 + img.height) / n};
        return true;
    }
    // The white block's texture coordinates: the middle of a 4 x 4 block, so that filtering reads white.
    bool White() {
        if (whitePage >= 0) return true;
        PixelImage white;
        white.width = white.height = 4;
        white.rgba.assign(64, 255);
        glm::vec4 uv;
        if (!PackPicture(0, white, whitePage, uv)) return false;
        const float u = (uv.x + uv.z) / 2, v = (uv.y + uv.w) / 2;
        whiteUv = {u, v, u, v};
        return true;
    }

    // Texts that change (timers, counters) leave unused textures and layouts behind; they go after
    // two seconds.
    void Purge() {
        if (frame % 60 != 0) return;
        for (auto it = layouts.begin(); it != layouts.end();)
            it = frame - it->second.lastUsed > 120 ? layouts.erase(it) : std::next(it);
        for (auto it = textures.begin(); it != textures.end();) {
            if (frame - it->second.lastUsed > 120) {
                gl.glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Returns once the frame's drawing is done. WebGL's finish returns at once, so the page reads
    // back a pixel instead, which waits for the drawing before it.
    void WaitForDrawing() {
#if defined(__EMSCRIPTEN__)
        unsigned char pixel[4];
        gl.glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
#else
        gl.glFinish();
#endif
    }

    // A face that arrived after texts were drawn without it (the page brings its CJK and Thai faces
    // when first needed): the texts are drawn again, in it where it has their characters.
    void DropTextsWhenFacesArrive() {
        unsigned arrived = TextRaster::Instance().FacesArrived();
        if (arrived == facesSeen) return;
        facesSeen = arrived;
        layouts.clear();  // laid out in the text font while the face was on its way
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->first.rfind("t:", 0) == 0) {
                gl.glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The texture of an atlas sprite (a cell of a page, or a drawn shape), and its own tint.
    const Texture* SpriteTexture(const std::string& atlas, const std::string& name, glm::vec4& tint,
                                 glm::vec2* slice = nullptr) {
        if (atlas.empty() || name.empty()) return nullptr;
        auto found = atlases.find(atlas);
        if (found == atlases.end()) {  // loaded once per atlas name, a missing one included
            found = atlases.emplace(atlas, Engine::Get().resources().LoadAtlas("Atlas/" + atlas)).first;
        }
        const Sprite* s = found->second ? found->second->Find(name) : nullptr;
        if (!s) {
            // Said once: the shape is drawn plain from then on.
            const std::string key = atlas + "/" + name;
            if (missing.insert(key).second) Log::Error("opengl: no sprite " + key + "; drawn without it");
            return nullptr;
        }
        tint = s->color;
        if (slice) *slice = s->slice;
        if (!s->page.empty()) {
            const Page& page = PageFor(s->page);
            auto cell = page.cells.find(s->cell);
            if (cell != page.cells.end()) return &cell->second;
            if (page.id) {
                const std::string key = s->page + "#" + s->cell;
                if (missing.insert(key).second) Log::Error("opengl: the atlas page " + s->page + " has no drawing " + s->cell);
            }
            return nullptr;
        }
        if (!s->shape.empty() && s->shape != "rect") {
            // Each drawn shape its own place in the atlas (0 is the white block).
            const uint32_t code = s->shape == "circle" ? 1 : s->shape == "rounded" ? 2 : s->shape == "ring" ? 3
                                 : s->shape == "star"  ? 4 : 5;
            Texture* shape = nullptr;
            const Texture* made = Cached("s:" + s->shape, [&](PixelImage& img) {
                TextRaster::Shape(s->shape, 64, img);
                shapeImage = img;
                return true;
            });
            if (made) shape = &textures.find("s:" + s->shape)->second;
            if (shape && shape->atlasPage < 0 && !shapeImage.rgba.empty()) PackPicture(code, shapeImage, shape->atlasPage, shape->atlasUv);
            shapeImage.rgba.clear();
            return made;
        }
        return nullptr;
    }

    PixelImage shapeImage;  // a shape's picture as made, to copy into the atlas

    // A frame in nine quads: its corners at their own size (the border, at most half the rectangle),
    // its edges stretched along and its middle both ways.
    void DrawNineSlice(const glm::mat4& mvp, const glm::vec4& r, const Texture& t, glm::vec2 slice, const glm::vec4& color) {
        const float b = std::min({slice.y, r.z / 2, r.w / 2});
        const float fu = std::min(0.5f, slice.x / std::max(1, t.width));
        const float fv = std::min(0.5f, slice.x / std::max(1, t.height));
        const float xs[4] = {r.x, r.x + b, r.x + r.z - b, r.x + r.z};
        const float us[4] = {0.0f, fu, 1.0f - fu, 1.0f};
        const float ys[4] = {r.y, r.y + b, r.y + r.w - b, r.y + r.w};  // from the bottom up
        const float vs[4] = {1.0f, 1.0f - fv, fv, 0.0f};             // the texture's rows from the top
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                DrawQuad(mvp, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j + 1], us[i + 1], vs[j]}, &t, color);
    }

    // A quad: its colour alone when there is no texture, else from the texture (or the part of it
    // the texture names). A quad that would colour no pixel (empty, invisible or off the frame) is left out.
    void DrawQuad(const glm::mat4& mvp, const glm::vec4& rect, const glm::vec4& uv, const Texture* texture,
                  const glm::vec4& color, float z = 0.0f, float radial = -1.0f) {
        if (rect.z == 0.0f || rect.w == 0.0f || color.a < kInvisibleAlpha || radial == 0.0f) return;
        const glm::vec3 lo(std::min(rect.x, rect.x + rect.z), std::min(rect.y, rect.y + rect.w), z);
        const glm::vec3 hi(std::max(rect.x, rect.x + rect.z), std::max(rect.y, rect.y + rect.w), z);
        if (OutsideClip(mvp, lo, hi)) return;
        const QuadKind kind = texture ? QuadKind::Textured : QuadKind::Flat;
        const int program = QuadProgram(kind, radial >= 0.0f);
        GLuint id = kind == QuadKind::Textured ? texture->id : 0;
        // The quad's texture rectangle is a part of the texture's own (a cell of a page).
        glm::vec4 at = uv;
        if (texture) {
            const glm::vec4& t = texture->uv;
            at = {t.x + uv.x * (t.z - t.x), t.y + uv.y * (t.w - t.y), t.x + uv.z * (t.z - t.x), t.y + uv.w * (t.w - t.y)};
        }
        if (kind == QuadKind::Textured && texture->atlasPage >= 0 && radial < 0.0f) {
            // From the picture's copy in the glyph atlas.
            const glm::vec4& r = texture->atlasUv;
            const glm::vec4 in = at;
            id = glyphPages[static_cast<size_t>(texture->atlasPage)];
            at = {r.x + in.x * (r.z - r.x), r.y + in.y * (r.w - r.y), r.x + in.z * (r.z - r.x), r.y + in.w * (r.w - r.y)};
        }
        // Where the quad lies on the frame, in pixels: its box (for the canvas's reordering) and, for a
        // flat one, its area.
        auto onFrame = [&](float x, float y) {
            const glm::vec4 c = mvp * glm::vec4(x, y, z, 1.0f);
            return c.w > 0.0f ? glm::vec2(c.x / c.w * width * 0.5f, c.y / c.w * height * 0.5f) : glm::vec2(0.0f);
        };
        const glm::vec2 p0 = onFrame(rect.x, rect.y), p1 = onFrame(rect.x + rect.z, rect.y),
                        p2 = onFrame(rect.x, rect.y + rect.w), p3 = onFrame(rect.x + rect.z, rect.y + rect.w);
        const glm::vec2 a = p1 - p0, b = p2 - p0;
        const float pixels = kind == QuadKind::Flat ? std::abs(a.x * b.y - a.y * b.x) : 0.0f;
        boxes.push_back({std::min({p0.x, p1.x, p2.x, p3.x}), std::min({p0.y, p1.y, p2.y, p3.y}),
                         std::max({p0.x, p1.x, p2.x, p3.x}), std::max({p0.y, p1.y, p2.y, p3.y})});
        Run* last = runs.empty() ? nullptr : &runs.back();
        if (last && !last->lit && last->pass == pass && last->program == program && last->texture == id) {
            ++last->count;
            last->pixels += pixels;
        } else {
            runs.push_back({false, 0, program, id, pass, static_cast<int>(quads.size()), 1, pixels});
        }
        quads.push_back({mvp, {rect.x, rect.y, rect.x + rect.z, rect.y + rect.w}, at, color,
                         {z, radial, -1.0f, kind == QuadKind::Flat ? 1.0f : 0.0f}});
    }

    // Joins runs of the glyph atlas with the small flat runs between and beside them: each flat quad
    // of such a run reads the atlas's white block, so it shows the colour it showed, and the text with
    // the small panels and badges around it is one draw.
    std::vector<Run> joined;
    bool AtlasRun(const Run& r) const {
        return !r.lit && r.program == QuadProgram(QuadKind::Textured, false) &&
               std::find(glyphPages.begin(), glyphPages.end(), r.texture) != glyphPages.end();
    }
    bool SmallFlatRun(const Run& r) const {
        return !r.lit && r.program == QuadProgram(QuadKind::Flat, false) && r.pixels <= kFlatPixelsWorthADraw;
    }
    void JoinAtlasRuns() {
        if (glyphPages.empty() || !White()) return;
        joined.clear();
        for (const Run& r : runs) {
            if (!joined.empty()) {
                Run& m = joined.back();
                const bool mAtlas = AtlasRun(m), rAtlas = AtlasRun(r);
                if (m.pass == r.pass && m.first + m.count == r.first && (mAtlas || SmallFlatRun(m)) &&
                    (rAtlas || SmallFlatRun(r)) && (mAtlas || rAtlas) && (!mAtlas || !rAtlas || m.texture == r.texture)) {
                    if (!mAtlas) {
                        m.program = r.program;
                        m.texture = r.texture;
                    }
                    m.count += r.count;
                    m.pixels = 0.0f;
                    continue;
                }
                // A small flat run before an atlas run it cannot join yet stays as it is.
            }
            joined.push_back(r);
        }
        for (const Run& r : joined)
            if (AtlasRun(r))
                for (int i = r.first; i < r.first + r.count; ++i)
                    if (quads[static_cast<size_t>(i)].extra.w > 0.5f) quads[static_cast<size_t>(i)].uv = whiteUv;
        runs.swap(joined);
    }

    // The canvas is drawn without depth, so only the order of quads that cover the same pixels
    // matters: a run moves back to join the last earlier run of its program and texture when it
    // overlaps none of the quads drawn between them. The booster bar's icons, badges and counts,
    // and the labels of neighbouring buttons, so become a draw per program instead of one each.
    std::vector<glm::vec4> boxes;  // each quad's box on the frame, in pixels
    struct Piece {
        int first, count, next;
    };
    std::vector<Piece> pieces;
    std::vector<int> heads, tails;
    std::vector<QuadInstance> reordered;
    std::vector<glm::vec4> reorderedBoxes;
    static bool Apart(const glm::vec4& a, const glm::vec4& b) {
        constexpr float edge = 0.5f;  // a pixel whose centre lies on a shared edge goes to one only
        return a.z <= b.x + edge || b.z <= a.x + edge || a.w <= b.y + edge || b.w <= a.y + edge;
    }
    bool Overlaps(const glm::vec4& box, int run) const {
        for (int p = heads[static_cast<size_t>(run)]; p >= 0; p = pieces[static_cast<size_t>(p)].next)
            for (int i = pieces[static_cast<size_t>(p)].first; i < pieces[static_cast<size_t>(p)].first + pieces[static_cast<size_t>(p)].count; ++i)
                if (!Apart(box, boxes[static_cast<size_t>(i)])) return true;
        return false;
    }
    void ReorderCanvas() {
        joined.clear();
        pieces.clear();
        heads.clear();
        tails.clear();
        size_t barrier = 0;  // runs before it are not passed (the 3D view's, whose depth orders them)
        bool moved = false;
        for (const Run& r : runs) {
            const bool movable = !r.lit && r.pass == Pass::Flat;
            int into = -1;
            if (movable) {
                glm::vec4 box = boxes[static_cast<size_t>(r.first)];
                for (int i = r.first + 1; i < r.first + r.count; ++i) {
                    const glm::vec4& q = boxes[static_cast<size_t>(i)];
                    box = {std::min(box.x, q.x), std::min(box.y, q.y), std::max(box.z, q.z), std::max(box.w, q.w)};
                }
                for (size_t j = joined.size(); j-- > barrier;) {
                    const Run& o = joined[j];
                    if (o.program == r.program && o.texture == r.texture) {
                        into = static_cast<int>(j);
                        break;
                    }
                    if (Overlaps(box, static_cast<int>(j))) break;
                }
            }
            pieces.push_back({r.first, r.count, -1});
            const int piece = static_cast<int>(pieces.size()) - 1;
            if (into >= 0) {
                pieces[static_cast<size_t>(tails[static_cast<size_t>(into)])].next = piece;
                tails[static_cast<size_t>(into)] = piece;
                joined[static_cast<size_t>(into)].count += r.count;
                moved = moved || into + 1 != static_cast<int>(joined.size());
                continue;
            }
            joined.push_back(r);
            heads.push_back(piece);
            tails.push_back(piece);
            if (!movable) barrier = joined.size();
        }
        if (!moved && joined.size() == runs.size()) return;
        // The instances in the new order of the runs.
        reordered.clear();
        reorderedBoxes.clear();
        for (size_t j = 0; j < joined.size(); ++j) {
            Run& r = joined[j];
            if (r.lit) {
                heads[j] = -1;
                continue;
            }
            const int first = static_cast<int>(reordered.size());
            for (int p = heads[j]; p >= 0; p = pieces[static_cast<size_t>(p)].next) {
                const Piece& piece = pieces[static_cast<size_t>(p)];
                reordered.insert(reordered.end(), quads.begin() + piece.first, quads.begin() + piece.first + piece.count);
                reorderedBoxes.insert(reorderedBoxes.end(), boxes.begin() + piece.first, boxes.begin() + piece.first + piece.count);
            }
            r.first = first;
        }
        quads.swap(reordered);
        boxes.swap(reorderedBoxes);
        runs.swap(joined);
    }

    // Points the instance attributes of the bound vertex array at a run's first instance.
    static void PointInstances(GLuint location, int vec4s, size_t stride, size_t offset) {
        for (int i = 0; i < vec4s; ++i) {
            const GLuint at = location + static_cast<GLuint>(i);
            gl.glVertexAttribPointer(at, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                                     reinterpret_cast<void*>(offset + static_cast<size_t>(i) * sizeof(glm::vec4)));
        }
    }

    // Uploads the instances into a buffer that grows when they no longer fit (one upload a frame).
    static void UploadInstances(GLuint vbo, size_t& capacity, const void* data, size_t count, size_t size) {
        gl.glBindBuffer(GL_ARRAY_BUFFER, vbo);
        if (count > capacity) {
            capacity = std::max(count, capacity * 2);
            gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * size), nullptr, GL_STREAM_DRAW);
        }
        gl.glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * size), data);
    }

    static void Enter(Pass p) {
        if (p != Pass::Flat)
            gl.glEnable(GL_DEPTH_TEST);
        else
            gl.glDisable(GL_DEPTH_TEST);
        gl.glDepthMask(p == Pass::SeeThrough ? GL_FALSE : GL_TRUE);
    }

    // Draws the frame's runs in the order they were recorded.
    void Flush() {
        JoinAtlasRuns();
        ReorderCanvas();
        JoinAtlasRuns();
        if (!quads.empty()) UploadInstances(quadVbo, quadCapacity, quads.data(), quads.size(), sizeof(QuadInstance));
        if (!lits.empty()) UploadInstances(litVbo, litCapacity, lits.data(), lits.size(), sizeof(LitInstance));
        // The first unit starts on no texture: it must not still hold the picture of a render target
        // while that target is drawn into (WebGL refuses); a textured run binds its own.
        GLuint program = 0, bound = 0;
        gl.glBindTexture(GL_TEXTURE_2D, 0);
        bool entered = false;
        Pass current = Pass::Flat;
        gl.glEnable(GL_BLEND);
        for (const Run& r : runs) {
            if (!entered || r.pass != current) {
                Enter(r.pass);
                current = r.pass;
                entered = true;
            }
            const GLuint want = r.lit ? lit : QuadProgramFor(r.program);
            if (!want) continue;
            if (want != program) gl.glUseProgram(program = want);
            if (r.lit) {
                const Shape& s = shapes[r.shape];
                gl.glBindVertexArray(s.vao);
                gl.glBindBuffer(GL_ARRAY_BUFFER, litVbo);
                const size_t at = static_cast<size_t>(r.first) * sizeof(LitInstance);
                PointInstances(2, 4, sizeof(LitInstance), at + offsetof(LitInstance, mvp));
                for (GLuint i = 0; i < 3; ++i)
                    gl.glVertexAttribPointer(6 + i, 3, GL_FLOAT, GL_FALSE, sizeof(LitInstance),
                                             reinterpret_cast<void*>(at + offsetof(LitInstance, normal) + i * sizeof(glm::vec4)));
                PointInstances(9, 1, sizeof(LitInstance), at + offsetof(LitInstance, color));
                gl.glDrawArraysInstanced(GL_TRIANGLES, 0, s.count, r.count);
            } else {
                if (r.texture && r.texture != bound) gl.glBindTexture(GL_TEXTURE_2D, bound = r.texture);
                gl.glBindVertexArray(quadVao);
                gl.glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
                PointInstances(0, 8, sizeof(QuadInstance), static_cast<size_t>(r.first) * sizeof(QuadInstance));
                gl.glDrawArraysInstanced(GL_TRIANGLES, 0, 6, r.count);
            }
            ++draws;
        }
        gl.glDepthMask(GL_TRUE);
        gl.glDisable(GL_DEPTH_TEST);
        gl.glDisable(GL_BLEND);
        quads.clear();
        boxes.clear();
        lits.clear();
        runs.clear();
    }

    // The sky, drawn at once and opaque: nothing is under it to blend with.
    void Sky(const World& world) {
        glm::vec4 top(0.53f, 0.78f, 0.96f, 1.0f), horizon(0.93f, 0.97f, 1.0f, 1.0f);
        if (auto& s = world.Skybox()) {
            top = s->color;
            horizon = s->secondColor;
        }
        gl.glClear(GL_DEPTH_BUFFER_BIT);
        gl.glUseProgram(sky);
        if (top != skyTop || horizon != skyHorizon) {
            glm::vec4 bands[kSkyBands];
            for (int i = 0; i < kSkyBands; ++i) {
                float t = (static_cast<float>(i) + 0.5f) / kSkyBands;
                bands[i] = glm::vec4(glm::vec3(glm::clamp(horizon + (top - horizon) * t, 0.0f, 1.0f)), 1.0f);
            }
            gl.glUniform4fv(skyBands, kSkyBands, glm::value_ptr(bands[0]));
            skyTop = top;
            skyHorizon = horizon;
        }
        if (height != skyRows) gl.glUniform1i(skyHeight, skyRows = height);
        gl.glDisable(GL_BLEND);
        gl.glDisable(GL_DEPTH_TEST);
        gl.glBindVertexArray(skyVao);
        gl.glDrawArrays(GL_TRIANGLES, 0, kSkyBands * 6);
        ++draws;
    }

    // One lit shape.
    void DrawLit(const glm::mat4& vp, const Drawable& d) {
        const int shape = static_cast<int>(d.mesh->shape);
        const glm::mat4 mvp = vp * d.model;
        if (OutsideClip(mvp, shapes[shape].lo, shapes[shape].hi)) return;
        glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
        Run* last = runs.empty() ? nullptr : &runs.back();
        if (last && last->lit && last->shape == shape && last->pass == pass)
            ++last->count;
        else
            runs.push_back({true, shape, 0, 0, pass, static_cast<int>(lits.size()), 1});
        lits.push_back({mvp, {glm::vec4(normal[0], 0), glm::vec4(normal[1], 0), glm::vec4(normal[2], 0)},
                        d.mesh->color});
        triangles += shapes[shape].count / 3;
    }

    // The main camera's view of the whole scene, or a target camera's view of its own tree.
    void Scene(const World& world, Camera* cam = nullptr, const GameObject* tree = nullptr) {
        if (!cam) cam = Camera::Main();
        if (!cam) return;
        glm::mat4 vp = cam->ProjectionMatrix() * cam->ViewMatrix();
        glm::mat4 face = glm::mat4_cast(cam->transform().rotation());
        // One walk of the scene finds both the shapes and the effects; the lists are kept from frame
        // to frame so that a frame allocates nothing for them.
        meshes.clear();
        effects.clear();
        if (tree)
            Gather(*tree, true);
        else
            for (size_t i = 0; i < world.RootCount(); ++i) Gather(*world.Root(i), true);
        solid.clear();
        sprites.clear();
        for (const MeshRenderer* m : meshes) {
            if (!m->IsShown() || m->color.a <= 0.0f) continue;
            const Transform& t = m->transform();
            glm::mat4 model;
            if (m->shape == MeshShape::Billboard) {
                glm::vec3 at = t.TransformPoint(m->offset);
                model = glm::translate(glm::mat4(1.0f), at) * face * glm::scale(glm::mat4(1.0f), m->size * t.lossyScale());
            } else {
                model = t.LocalToWorld() * glm::translate(glm::mat4(1.0f), m->offset) * glm::scale(glm::mat4(1.0f), m->size);
            }
            float depth = glm::dot(glm::vec3(model[3]) - cam->transform().position(), cam->transform().forward());
            (m->shape == MeshShape::Billboard || m->color.a < 1.0f ? sprites : solid).push_back({depth, m, model});
        }
        // Opaque shapes hide each other by depth whatever their order: grouped by shape, each shape is
        // one draw (in the order they came within it).
        pass = Pass::Solid;
        for (int shape = 0; shape < 5; ++shape)
            for (auto& d : solid)
                if (static_cast<int>(d.mesh->shape) == shape) DrawLit(vp, d);
        // Sprites and see-through shapes from the back to the front.
        std::sort(sprites.begin(), sprites.end(), [](const Drawable& a, const Drawable& b) { return a.depth > b.depth; });
        pass = Pass::SeeThrough;
        for (auto& d : sprites) {
            if (d.mesh->shape != MeshShape::Billboard) {
                DrawLit(vp, d);
                continue;
            }
            glm::vec4 tint(1.0f);
            const Texture* t = SpriteTexture(d.mesh->atlas, d.mesh->sprite, tint);
            DrawQuad(vp * d.model, {-0.5f, -0.5f, 1.0f, 1.0f}, {0, 0, 1, 1}, t, tint * d.mesh->color);
            triangles += 2;
        }
        // Effects: their sprite swells and fades over each play.
        for (const ParticleEffect* p : effects) {
            if (!p->isActiveAndEnabled() || !p->isPlaying() || p->sprite.empty() || p->duration <= 0) continue;
            float t = static_cast<float>(std::fmod(p->elapsed(), p->duration) / p->duration);
            glm::vec4 tint(1.0f);
            const Texture* tx = SpriteTexture(p->atlas.empty() ? "World" : p->atlas, p->sprite, tint);
            if (!tx) continue;
            float s = p->size * (0.6f + 0.8f * t);
            glm::mat4 model = glm::translate(glm::mat4(1.0f), p->transform().position() + glm::vec3(0, 0.3f * t, 0)) * face *
                              glm::scale(glm::mat4(1.0f), glm::vec3(s));
            tint.a *= 1.0f - t;
            DrawQuad(vp * model, {-0.5f, -0.5f, 1.0f, 1.0f}, {0, 0, 1, 1}, tx, tint);
            triangles += 2;
        }
    }

    // Roots first, depth first, as the scene is walked everywhere; inactive objects give nothing.
    void Gather(const GameObject& o, bool parentActive) {
        if (o.destroyed()) return;
        const bool active = parentActive && o.activeSelf();
        if (!active) return;  // nor does anything below it
        o.ForEachComponent<MeshRenderer>([&](const MeshRenderer* m) { meshes.push_back(m); });
        if (auto* p = o.GetComponent<ParticleEffect>()) effects.push_back(p);
        for (size_t i = 0; i < o.ChildCount(); ++i) Gather(*o.Child(i), active);
    }
    std::vector<const MeshRenderer*> meshes;
    std::vector<const ParticleEffect*> effects;
    std::vector<Drawable> solid, sprites;

    // Canvas units with the origin at the centre: the reference canvas fits the window whole.
    glm::vec2 Screen() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    glm::vec2 CanvasSize() const { return UiHit::CanvasSize(Screen()); }
    float PixelsPerUnit() const { return UiHit::CanvasScale(Screen()); }

    std::string textKey;
    void DrawText(const glm::mat4& mvp, const Text& text, glm::vec2 centre, glm::vec2 box, float alpha) {
        if (text.text.empty()) return;
        float k = PixelsPerUnit();
        // Text wider than its rectangle breaks into lines; what still does not fit is scaled down.
        const TextFit fit = TextFit::For(text.fontSize, box, k);
        const int px = fit.pixels, wrap = fit.wrap;
        // The key is built in a kept string: once it is long enough a frame allocates nothing for it.
        char numbers[32];
        std::snprintf(numbers, sizeof numbers, "%d:%d:", px, wrap);
        textKey.assign("t:");
        textKey.append(numbers);
        textKey.append(TextRaster::Instance().Locale());  // its lines and faces follow the language
        textKey.push_back(':');
        textKey.append(text.text);
        auto kept = layouts.find(textKey);
        if (kept == layouts.end()) {
            kept = layouts.emplace(textKey, KeptLayout{}).first;
            kept->second.ok = TextRaster::Instance().LayOut(text.text, px, kept->second.layout, wrap);
        }
        kept->second.lastUsed = frame;
        const TextRaster::Layout& layout = kept->second.layout;
        if (!kept->second.ok || layout.width <= 0 || layout.height <= 0) return;
        const glm::vec2 size = fit.Drawn(layout.width, layout.height, box, k);
        glm::vec4 c = text.color;
        c.a *= alpha;
        // Canvas units per pixel of the text's picture, from its top left corner (canvas y grows up).
        const float unit = size.x / static_cast<float>(layout.width);
        const float left = centre.x - size.x / 2, top = centre.y + size.y / 2;
        const float page = static_cast<float>(glyphs.PageSize());
        constexpr int pad = GlyphAtlas::kPadding;
        for (const TextRaster::PlacedGlyph& g : layout.glyphs) {
            const GlyphAtlas::Slot* slot = GlyphSlot(g);
            if (!slot) continue;
            // The glyph's picture with its transparent border, so that filtering at its edges samples
            // what the whole text's picture held there.
            const float x = static_cast<float>(g.x + slot->left - pad), y = static_cast<float>(g.y + slot->top - pad);
            const float w = static_cast<float>(slot->width + 2 * pad), h = static_cast<float>(slot->height + 2 * pad);
            const glm::vec4 uv(static_cast<float>(slot->x - pad) / page, static_cast<float>(slot->y - pad) / page,
                               static_cast<float>(slot->x - pad) / page + w / page,
                               static_cast<float>(slot->y - pad) / page + h / page);
            const glm::vec4 tint(c.r * static_cast<float>((g.rgb >> 16) & 0xFF) / 255.0f,
                                 c.g * static_cast<float>((g.rgb >> 8) & 0xFF) / 255.0f,
                                 c.b * static_cast<float>(g.rgb & 0xFF) / 255.0f, c.a);
            Texture pageTexture{glyphPages[static_cast<size_t>(slot->page)], glyphs.PageSize(), glyphs.PageSize()};
            DrawQuad(mvp, {left + x * unit, top - (y + h) * unit, w * unit, h * unit}, uv, &pageTexture, tint);
        }
    }

    void Canvas(const World& world) {
        pass = Pass::Flat;
        glm::vec2 c = CanvasSize();
        glm::mat4 mvp = glm::ortho(-c.x / 2, c.x / 2, -c.y / 2, c.y / 2, -1000.0f, 1000.0f);
        Camera* cam = Camera::Main();
        for (size_t i = 0; i < world.RootCount(); ++i)
            if (const GameObject* root = world.Root(i); !root->destroyed()) Walk(*root, 1.0f, mvp, cam);
    }

    void Walk(const GameObject& o, float alpha, const glm::mat4& mvp, Camera* cam) {
        if (!o.activeSelf()) return;
        if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
        if (alpha <= 0.001f) return;
        auto* rect = o.GetComponent<RectTransform>();
        if (rect) {
            glm::vec4 r = rect->CanvasRect();
            if (auto* img = o.GetComponent<Image>(); img && img->enabled()) {
                glm::vec4 tint(1.0f);
                glm::vec2 slice(0.0f);
                const Texture* t = SpriteTexture(img->atlas, img->sprite, tint, &slice);
                glm::vec4 c = img->color * tint;
                c.a *= alpha;
                glm::vec4 uv(0, 0, 1, 1);
                float radial = -1.0f;
                float f = std::clamp(img->fillAmount, 0.0f, 1.0f);
                if (img->fillMethod == FillMethod::Horizontal && f < 1.0f) {
                    r.z *= f;
                    uv.z = f;
                } else if (img->fillMethod == FillMethod::Radial && f < 1.0f) {
                    radial = f;
                }
                if (c.a > 0.001f && r.z > 0 && r.w > 0 && t && slice.x > 0 && slice.y > 0 && radial < 0 && uv.z >= 1.0f) {
                    DrawNineSlice(mvp, r, *t, slice, c);
                } else if (c.a > 0.001f && r.z > 0 && r.w > 0) {
                    // Drawings keep their shape inside the rectangle.
                    if (t && !img->sprite.empty() && t->width > 0) {
                        float aspect = static_cast<float>(t->width) / static_cast<float>(t->height);
                        float w = std::min(r.z, r.w * aspect), hh = w / aspect;
                        r = {r.x + (r.z - w) / 2, r.y + (r.w - hh) / 2, w, hh};
                    }
                    DrawQuad(mvp, r, uv, t, c, 0.0f, radial);
                }
            }
            if (auto* raw = o.GetComponent<RawImage>(); raw && raw->enabled())
                if (const GlRenderTargets::Target* t = targets.Find(raw->texture)) {
                    Texture shown{t->texture, t->width, t->height};
                    glm::vec4 c = raw->color;
                    c.a *= alpha;
                    DrawQuad(mvp, r, {0, 1, 1, 0}, &shown, c);  // the framebuffer's rows run from the bottom
                }
            if (auto* text = o.GetComponent<Text>(); text && text->enabled())
                DrawText(mvp, *text, {r.x + r.z / 2, r.y + r.w / 2}, {r.z, r.w}, alpha);
        } else if (auto* text = o.GetComponent<Text>(); text && text->enabled() && cam) {
            // A label over a scene object: drawn where the object is on screen.
            glm::vec3 s = cam->WorldToScreenPoint(o.transform().position());
            if (s.z > 0) {
                float k = PixelsPerUnit();
                glm::vec2 c(s.x / k - CanvasSize().x / 2, s.y / k - CanvasSize().y / 2);
                DrawText(mvp, *text, c, {0, 0}, alpha);
            }
        }
        for (size_t i = 0; i < o.ChildCount(); ++i) Walk(*o.Child(i), alpha, mvp, cam);
    }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

int GlRenderer::TrianglesLastFrame() const { return impl_->triangles; }
int GlRenderer::DrawsLastFrame() const { return impl_->draws; }

std::string GlRenderer::ShaderHeader(ShaderLanguage language) {
    if (language == ShaderLanguage::Es300)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DArray;\n";
    return "#version 330 core\n";
}

bool GlRenderer::Init(bool finishEachFrame, ShaderLanguage language) {
    auto& m = *impl_;
    m.finish = finishEachFrame;
    if (!gl.Load()) return false;
    const std::string header = ShaderHeader(language);
    m.lit = Program(header, kLitVs, kLitFs);
    m.sky = Program(header, kSkyVs, kSkyFs);
    if (!m.lit || !m.sky) return false;
    m.header = header;
    // The flat quads' program is built now, so that a context that cannot build them says so here.
    if (!m.QuadProgramFor(QuadProgram(QuadKind::Flat, false))) return false;
    const GLint litLight = gl.glGetUniformLocation(m.lit, "uLight");
    m.skyBands = gl.glGetUniformLocation(m.sky, "uBands");
    m.skyHeight = gl.glGetUniformLocation(m.sky, "uHeight");
    gl.glGenVertexArrays(1, &m.skyVao);
    gl.glGenBuffers(1, &m.litVbo);
    gl.glGenBuffers(1, &m.quadVbo);
    // Instance attributes advance once per instance; Flush points them at each run.
    auto perInstance = [](GLuint first, GLuint count) {
        for (GLuint i = first; i < first + count; ++i) {
            gl.glEnableVertexAttribArray(i);
            gl.glVertexAttribDivisor(i, 1);
        }
    };
    for (int i = 0; i < 5; ++i) {
        MeshData d = MakeMesh(static_cast<MeshShape>(i));
        auto& s = m.shapes[i];
        gl.glGenVertexArrays(1, &s.vao);
        gl.glBindVertexArray(s.vao);
        gl.glGenBuffers(1, &s.vbo);
        gl.glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
        gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(float)), d.vertices.data(),
                        GL_STATIC_DRAW);
        gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        gl.glEnableVertexAttribArray(0);
        gl.glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
        gl.glEnableVertexAttribArray(1);
        perInstance(2, 8);
        s.count = d.VertexCount();
        if (!d.vertices.empty()) s.lo = s.hi = glm::vec3(d.vertices[0], d.vertices[1], d.vertices[2]);
        for (size_t v = 0; v + 5 < d.vertices.size(); v += 6) {
            const glm::vec3 at(d.vertices[v], d.vertices[v + 1], d.vertices[v + 2]);
            s.lo = glm::min(s.lo, at);
            s.hi = glm::max(s.hi, at);
        }
    }
    gl.glGenVertexArrays(1, &m.quadVao);
    gl.glBindVertexArray(m.quadVao);
    perInstance(0, 8);
    gl.glUseProgram(m.lit);
    const glm::vec3 light = glm::normalize(glm::vec3(0.35f, 1.0f, -0.55f));
    gl.glUniform3fv(litLight, 1, glm::value_ptr(light));
    gl.glDepthFunc(GL_LEQUAL);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m.targets.Init();  // without it the screen is drawn as before and target images stay empty
    m.ready = true;
    return true;
}

void GlRenderer::Render(const World& world, int width, int height) {
    auto& m = *impl_;
    if (!m.ready || width <= 0 || height <= 0) return;
    m.width = width;
    m.height = height;
    ++m.frame;
    m.triangles = 0;
    m.draws = 0;
    m.DropTextsWhenFacesArrive();
    // Each target camera's scene is recorded and drawn into its own framebuffer before the screen's
    // frame is recorded: the runs of one framebuffer never mix with another's. The first frame leaves
    // them out: a framebuffer of another format than the window's makes the driver build a second
    // set of shader variants, and the first frame comes up sooner without them (what shows a target
    // is empty for that one frame).
    if (m.frame > 1)
        m.targets.DrawAll(width, height, [&](Camera& cam, const GameObject& tree) {
            m.Scene(world, &cam, &tree);
            m.Flush();
        });
    gl.glViewport(0, 0, width, height);
    m.Sky(world);
    m.Scene(world);
    m.Canvas(world);
    m.Flush();
    m.Purge();
    if (m.finish) m.WaitForDrawing();
}

void GlRenderer::RenderEmpty(int width, int height) {
    auto& m = *impl_;
    if (!m.ready || width <= 0 || height <= 0) return;
    gl.glViewport(0, 0, width, height);
    gl.glClearColor(0, 0, 0, 1);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (m.finish) m.WaitForDrawing();
}

bool GlRenderer::ReadPixels(PixelImage& out) {
    auto& m = *impl_;
    if (!m.ready || m.width <= 0 || m.height <= 0) return false;
    out.width = m.width;
    out.height = m.height;
    out.rgba.resize(static_cast<size_t>(m.width) * static_cast<size_t>(m.height) * 4);
    std::vector<uint8_t> flipped(out.rgba.size());
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.glReadPixels(0, 0, m.width, m.height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    const size_t row = static_cast<size_t>(m.width) * 4;
    for (int y = 0; y < m.height; ++y)
        std::copy_n(flipped.data() + static_cast<size_t>(m.height - 1 - y) * row, row,
                    out.rgba.data() + static_cast<size_t>(y) * row);
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // the frame is opaque
    return true;
}

}  // namespace engine
