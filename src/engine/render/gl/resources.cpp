/*
 * Copies meshes into GL buffers and builds the framebuffers that pictures and shadow depth are
 * drawn into. A mesh is looked up by its address, checked against its owner and version, and
 * uploaded again only when one of them differs; bindDefaults then supplies fixed values for the
 * attributes it lacks. Targets and shadow maps are likewise rebuilt only when the request differs
 * from what they hold. A multisampled target must be resolved before its colour texture is read.
 * GL names are freed by explicit calls, so the context must be current for these calls and when
 * the cache is destroyed.
 */
#include "engine/render/gl/resources.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/scene/log.hpp"

namespace engine::gl {

namespace {
// These numbers must match the attribute locations the shaders declare.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kBones = 4, kWeights = 5 };

// Rounds to the nearest step instead of cutting off, so 0.5 becomes 128 and 0.999 becomes 255.
std::uint8_t unitByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

/// A unit vector as three signed 10-bit fields (x lowest), read back normalised by the GPU.
std::uint32_t packNormal(Vec3 v) {
    // Scaling by 511 keeps the range symmetric: 1 becomes 511 and -1 becomes -511, stored as
    // 0x201. Without the mask, the sign bits of a negative value would spill into the fields above
    // it. The top two bits stay zero.
    auto field = [](float c) {
        const auto q = static_cast<std::int32_t>(std::lround(std::clamp(c, -1.0f, 1.0f) * 511.0f));
        return static_cast<std::uint32_t>(q) & 0x3ffu;
    };
    return field(v.x) | (field(v.y) << 10) | (field(v.z) << 20);
}

/// Skin weights as bytes that still sum to exactly one, so no vertex drifts toward the origin:
/// rounding's remainder goes to the heaviest bone.
glm::u8vec4 packWeights(Vec4 w) {
    glm::u8vec4 out;
    int sum = 0, heaviest = 0;
    for (int k = 0; k < 4; ++k) {
        out[k] = unitByte(w[k]);
        sum += out[k];
        if (w[k] > w[heaviest]) heaviest = k;
    }
    // Weights of 0.5 and 0.5 round to 128 each, 256 in all, so the first drops to 127. On a tie
    // the earlier slot counts as heaviest. Four zero weights put the whole 255 on slot 0. The
    // input is expected to sum to about one already.
    out[heaviest] = static_cast<std::uint8_t>(std::clamp(out[heaviest] + 255 - sum, 0, 255));
    return out;
}
}  // namespace

std::uint32_t GpuMesh::indexType() const { return shortIndices ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT; }

MeshCache::~MeshCache() {
    for (auto& [_, g] : meshes_) release(g);
}

void MeshCache::release(GpuMesh& g) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    GLuint b[2] = {g.vbo, g.ibo};
    // GL ignores zero names here, so a mesh that was never uploaded can be released too. The reset
    // below makes a second release harmless.
    glDeleteBuffers(2, b);
    g = GpuMesh{};
}

// The cache does not keep meshes alive, so the buffers of a dead mesh stay on the GPU until this
// runs. erase returns the next entry, which is why the iterator only advances in the other branch.
void MeshCache::sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

GpuMesh* MeshCache::get(const MeshPtr& mesh) {
    // Indices are the one array kept after a gpuOnly upload, so this test still passes for a mesh
    // whose other arrays are gone.
    if (!mesh || mesh->indices.empty()) return nullptr;
    // A mesh sent already (whose arrays may have been let go since).
    if (auto it = meshes_.find(mesh.get()); it != meshes_.end() && it->second.vao &&
                                            it->second.version == mesh->version &&
                                            it->second.owner.lock() == mesh)
        return &it->second;
    // Must come after the lookup above, as a gpuOnly mesh has no positions once sent. To change
    // such a mesh, fill its arrays again before raising the version; otherwise it ends here and
    // gets null.
    if (mesh->positions.empty()) return nullptr;
    GpuMesh& g = meshes_[mesh.get()];
    // Same address, different mesh: the old one died and its memory was reused.
    if (g.vao && g.owner.lock() != mesh) release(g);
    if (g.vao && g.version == mesh->version) return &g;

    const Mesh& m = *mesh;
    const std::size_t n = m.positions.size();
    g.owner = mesh;
    // An array counts only when it has one entry per vertex. One of any other length is treated as
    // absent, which keeps the copies below inside their bounds.
    g.normals = m.normals.size() == n;
    g.uvs = m.uvs.size() == n;
    g.colors = m.colors.size() == n;
    g.bones = m.boneIndices.size() == n && m.boneWeights.size() == n;

    // One buffer, one block per attribute: simple to fill, and attributes a mesh lacks take no room.
    // Normals, colours and weights go packed (a quarter of their float size), and indices short
    // where they fit: the driver keeps its own copy of every town block and person for the whole
    // visit. Colours outside 0..1 (none are painted so, but a mesh may carry them) stay floats.
    g.packedColors = g.colors && std::all_of(m.colors.begin(), m.colors.end(), [](const Color& c) {
                         return c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1 &&
                                c.a >= 0 && c.a <= 1;
                     });
    // With 65535 vertices the highest index is 65534, which fits in 16 bits.
    g.shortIndices = n <= 0xffff;
    const std::size_t colorSize = g.packedColors ? 4 : sizeof(Vec4);
    // Offsets pile up in the order the blocks are written. For 100 vertices with normals, UVs and
    // packed colours, normals start at 1200, UVs at 1600 and colours at 2400, 2800 bytes in all.
    // Every block is a multiple of four bytes, so the next one stays aligned.
    std::size_t offPos = 0, size = n * sizeof(Vec3);
    const std::size_t offNormal = size;
    if (g.normals) size += n * 4;
    const std::size_t offUv = size;
    if (g.uvs) size += n * sizeof(Vec2);
    const std::size_t offColor = size;
    if (g.colors) size += n * colorSize;
    const std::size_t offBones = size;
    if (g.bones) size += n * 4;
    const std::size_t offWeights = size;
    if (g.bones) size += n * 4;
    std::vector<std::uint8_t> data(size);
    std::memcpy(&data[offPos], m.positions.data(), n * sizeof(Vec3));
    if (g.normals)
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t v = packNormal(m.normals[i]);
            std::memcpy(&data[offNormal + i * 4], &v, 4);
        }
    if (g.uvs) std::memcpy(&data[offUv], m.uvs.data(), n * sizeof(Vec2));
    if (g.colors)
        for (std::size_t i = 0; i < n; ++i) {
            const Vec4 c = m.colors[i].vec();
            if (g.packedColors) {
                for (int k = 0; k < 4; ++k) data[offColor + i * 4 + k] = unitByte(c[k]);
            } else {
                std::memcpy(&data[offColor + i * sizeof(Vec4)], &c, sizeof(Vec4));
            }
        }
    if (g.bones) {
        std::memcpy(&data[offBones], m.boneIndices.data(), n * 4);
        for (std::size_t i = 0; i < n; ++i) {
            const glm::u8vec4 w = packWeights(m.boneWeights[i]);
            std::memcpy(&data[offWeights + i * 4], &w, 4);
        }
    }

    // A changed mesh keeps its GL names and only has their contents replaced.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    // The vertex array records the index buffer binding, so it must be bound before that buffer
    // is, and unbound at the end so that later binds do not alter it.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(size), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    if (g.shortIndices) {
        const std::vector<std::uint16_t> shorts(m.indices.begin(), m.indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shorts.size() * 2), shorts.data(),
                     GL_STATIC_DRAW);
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * 4), m.indices.data(),
                     GL_STATIC_DRAW);
    }
    auto attr = [](GLuint loc, bool on, GLint comps, GLenum type, bool normalized, std::size_t off) {
        // Turning it off matters on a re-upload: the previous version of the mesh may have had
        // this attribute, and its old offset would still be in force.
        if (!on) {
            glDisableVertexAttribArray(loc);
            return;
        }
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, comps, type, normalized ? GL_TRUE : GL_FALSE, 0,
                              reinterpret_cast<const void*>(off));
    };
    attr(kPosition, true, 3, GL_FLOAT, false, offPos);
    // This packed type requires four components, though only three carry the normal. Normalising
    // turns 511 back into 1.
    attr(kNormal, g.normals, 4, GL_INT_2_10_10_10_REV, true, offNormal);
    attr(kUv, g.uvs, 2, GL_FLOAT, false, offUv);
    if (g.packedColors)
        attr(kColor, true, 4, GL_UNSIGNED_BYTE, true, offColor);
    else
        attr(kColor, g.colors, 4, GL_FLOAT, false, offColor);
    // Bone numbers are not normalised, so byte 7 reaches the shader as 7.0, while the weights
    // below map 255 to 1.
    attr(kBones, g.bones, 4, GL_UNSIGNED_BYTE, false, offBones);
    attr(kWeights, g.bones, 4, GL_UNSIGNED_BYTE, true, offWeights);
    glBindVertexArray(0);
    g.version = m.version;
    g.bounds = m.bounds();
    g.indexCount = static_cast<std::uint32_t>(m.indices.size());
    if (mesh->gpuOnly) {
        // The bounds are saved first because they can no longer be worked out once the positions
        // are gone. Swapping with an empty vector gives the memory back, which clear() would not.
        mesh->sentBounds = g.bounds;
        std::vector<Vec3>().swap(mesh->positions);
        std::vector<Vec3>().swap(mesh->normals);
        std::vector<Vec2>().swap(mesh->uvs);
        std::vector<Color>().swap(mesh->colors);
        std::vector<glm::u8vec4>().swap(mesh->boneIndices);
        std::vector<Vec4>().swap(mesh->boneWeights);
    }
    return &g;
}

void MeshCache::bindDefaults(const GpuMesh& m) {
    // Fixed attribute values are context state, not array state: set them per draw.
    if (!m.normals) glVertexAttrib4f(kNormal, 0, 1, 0, 0);
    // GL reads these values wherever the attribute's array is off: white leaves the material's
    // colour unchanged when multiplied in, and the weights below put a boneless vertex wholly on
    // bone 0.
    if (!m.uvs) glVertexAttrib4f(kUv, 0, 0, 0, 0);
    if (!m.colors) glVertexAttrib4f(kColor, 1, 1, 1, 1);
    if (!m.bones) {
        glVertexAttrib4f(kBones, 0, 0, 0, 0);
        glVertexAttrib4f(kWeights, 1, 0, 0, 0);
    }
}

bool halfFloatTargets() {
    // -1 means not asked yet. The answer is kept for the rest of the run, so the first call needs
    // a current context.
    static int known = -1;
    if (known < 0) {
        known = 0;
        GLint n = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &n);
        for (GLint i = 0; i < n; ++i) {
            const char* e =
                reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
            if (e && (std::strcmp(e, "GL_EXT_color_buffer_half_float") == 0 ||
                      std::strcmp(e, "GL_EXT_color_buffer_float") == 0))
                known = 1;
        }
    }
    return known == 1;
}

void Target::release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (msFbo) glDeleteFramebuffers(1, &msFbo);
    if (color) glDeleteTextures(1, &color);
    GLuint rbs[3] = {depthBuffer, msColor, msDepth};
    glDeleteRenderbuffers(3, rbs);
    // Zeroing fbo is what makes the next ensure rebuild; hdr, depth and samples may keep old
    // values, since ensure tests fbo first.
    fbo = color = depthBuffer = msFbo = msColor = msDepth = 0;
    width = height = 0;
}

bool Target::ensure(int w, int h, bool wantHdr, bool wantDepth, int wantSamples) {
    // Shared by all targets: after one refusal, none of them tries multisampling again.
    static bool multisampleRefused = false;
    w = std::max(w, 1);
    h = std::max(h, 1);
    // Lowered before the comparison below. Otherwise, where half floats are not supported, the
    // request would never match what is held and the target would be rebuilt on every call.
    wantHdr = wantHdr && halfFloatTargets();
    if (multisampleRefused) wantSamples = 1;
    if (fbo && w == width && h == height && wantHdr == hdr && wantDepth == depth && wantSamples == samples)
        return true;
    release();
    width = w;
    height = h;
    hdr = wantHdr;
    depth = wantDepth;
    samples = wantSamples;
    const GLenum internal = hdr ? GL_RGBA16F : GL_RGBA8;
    const GLenum type = hdr ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE;

    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), w, h, 0, GL_RGBA, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    // When multisampled, depth belongs to the multisampled framebuffer, and this one only receives
    // the resolved colour.
    if (depth && samples <= 1) {
        glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    }
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && samples > 1) {
        glGenRenderbuffers(1, &msColor);
        glBindRenderbuffer(GL_RENDERBUFFER, msColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, internal, w, h);
        glGenRenderbuffers(1, &msDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
        glGenFramebuffers(1, &msFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Some drivers cannot multisample half floats: draw without it.
            logWarning("multisampled drawing refused by the driver; anti-aliasing is off");
            multisampleRefused = true;
            release();
            // Goes round once at most: with one sample the multisampled branch is skipped. The
            // release above has cleared fbo, so everything is made anew.
            return ensure(w, h, wantHdr, wantDepth, 1);
        }
    }
    // Leaves the default framebuffer bound, so callers must bind the target themselves before
    // drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) logError("offscreen picture {}x{} could not be made", w, h);
    return ok;
}

void Target::resolve() const {
    // Without multisampling the drawing went straight into fbo, so there is nothing to copy.
    if (!msFbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    // A multisample resolve needs equal source and destination rectangles. Only colour is copied;
    // depth stays behind in the multisampled buffer.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool ShadowMap::ensure(int s) {
    if (fbo && s == size) return true;
    release();
    size = s;
    glGenTextures(1, &depth);
    glBindTexture(GL_TEXTURE_2D, depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, s, s, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now returns the result of comparing a reference depth with the stored one, 1 when
    // it is less or equal. Linear filtering then blends neighbouring results, which softens the
    // shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are both switched off. The
    // setting belongs to this framebuffer and needs making only once.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        logError("shadow map {0}x{0} could not be made; shadows are off", s);
        // Clears fbo, so the next call tries again instead of taking the failed map for a finished
        // one.
        release();
    }
    return ok;
}

void ShadowMap::release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (depth) glDeleteTextures(1, &depth);
    fbo = depth = 0;
    size = 0;
}

}  // namespace engine::gl
