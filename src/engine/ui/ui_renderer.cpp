/*
 * Uploads the vertices and indices of each canvas list to the GPU and draws them with one shader
 * that covers rounded shapes, pictures and glyphs. The GL objects live in a private struct made
 * with the renderer, so a current context is needed from construction to destruction. For each
 * call the draw routine sets the shared state, then refills the same two buffers list by list and
 * issues the list's commands in order, since blended elements rely on later ones landing on top.
 * Screen lists go through a pixel projection, world lists through each camera matrix given.
 */
#include "engine/ui/ui_renderer.hpp"

#include <GLES3/gl3.h>

#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gpu.hpp"
#include "engine/scene/log.hpp"

namespace engine::ui {

namespace {

// The attribute locations must match the `attr` calls in `Gl`. Clipping compares the untransformed
// `a_pos` with `a_clip`, so it happens in canvas units whatever matrix is used. Shape and clip are
// `flat`, taken from one vertex of a triangle, so its three vertices must carry the same values.
constexpr const char* kVertex = R"(#version 300 es
uniform mat4 u_mvp;
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;
layout(location = 4) in vec4 a_shape;
layout(location = 5) in float a_feather;
layout(location = 6) in vec4 a_clip;
out vec2 v_pos;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
flat out vec4 v_shape;
out float v_feather;
flat out vec4 v_clip;
void main() {
    v_pos = a_pos;
    // Pictures go to the GPU bottom row first; interface coordinates count v from the top.
    v_uv = vec2(a_uv.x, 1.0 - a_uv.y);
    v_color = a_color;
    v_local = a_local;
    v_shape = a_shape;
    v_feather = a_feather;
    v_clip = a_clip;
    gl_Position = u_mvp * vec4(a_pos, 0.0, 1.0);
}
)";

// Shapes are signed distances to a rounded box, so edges stay smooth at any size: the width of
// one pixel is read from the derivatives of the shape's own coordinates.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_texture;
in vec2 v_pos;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
flat in vec4 v_shape;
in float v_feather;
flat in vec4 v_clip;
out vec4 o_color;
float roundedBox(vec2 p, vec2 extent, float r) {
    vec2 q = abs(p) - extent + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    if (v_pos.x < v_clip.x || v_pos.y < v_clip.y || v_pos.x > v_clip.z || v_pos.y > v_clip.w) discard;
    vec4 c = texture(u_texture, v_uv) * v_color;
    if (v_shape.x > 0.0) {
        float d = roundedBox(v_local, v_shape.xy, v_shape.z);
        float pixel = max(length(fwidth(v_local)) * 0.70710678, 1e-5);
        float a = v_feather > pixel ? 1.0 - smoothstep(-0.5 * v_feather, 0.5 * v_feather, d)
                                    : clamp(0.5 - d / pixel, 0.0, 1.0);
        if (v_shape.w > 0.0) a *= clamp(0.5 + (d + v_shape.w) / pixel, 0.0, 1.0);
        c.a *= a;
    }
    if (c.a <= 0.002) discard;
    o_color = c;
}
)";

// Returns the shader object even when compiling fails; the failure is logged here and the link
// that follows fails and is logged too.
GLuint compile(GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        logError("interface shader failed to compile: {}", buf);
    }
    return s;
}

}  // namespace

struct UiRenderer::Gl {
    GLuint program = 0, vao = 0, vbo = 0, ibo = 0, white = 0;
    // -1 is GL's value for a uniform that was not found.
    GLint mvp = -1, sampler = -1;

    Gl() {
        program = glCreateProgram();
        const GLuint vs = compile(GL_VERTEX_SHADER, kVertex), fs = compile(GL_FRAGMENT_SHADER, kFragment);
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        // The shaders are still attached, so this only marks them; GL frees them together with the
        // program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char buf[2048];
            glGetProgramInfoLog(program, sizeof buf, nullptr, buf);
            logError("interface shader failed to link: {}", buf);
        }
        // Uniform locations are assigned by linking, so they can only be asked for after it.
        mvp = glGetUniformLocation(program, "u_mvp");
        sampler = glGetUniformLocation(program, "u_texture");

        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        // The vertex array must be bound first: it records the index buffer binding and, with each
        // attribute, the vertex buffer bound at that moment.
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        // With a buffer bound, GL reads the pointer argument as a byte offset into it, hence the
        // cast.
        const auto attr = [](GLuint loc, GLint n, std::size_t offset) {
            glEnableVertexAttribArray(loc);
            glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                                  reinterpret_cast<const void*>(offset));
        };
        // Every attribute is made of floats, 19 in all per vertex; a field added to `UiVertex`
        // needs a line here and an input in `kVertex`.
        attr(0, 2, offsetof(UiVertex, position));
        attr(1, 2, offsetof(UiVertex, uv));
        attr(2, 4, offsetof(UiVertex, color));
        attr(3, 2, offsetof(UiVertex, local));
        attr(4, 4, offsetof(UiVertex, shape));
        attr(5, 1, offsetof(UiVertex, feather));
        attr(6, 4, offsetof(UiVertex, clip));
        glBindVertexArray(0);

        // One opaque white texel: multiplied by the vertex colour it changes nothing, so plain
        // shapes use the same shader as pictures.
        const std::uint8_t px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        // The default minifying filter expects mipmaps, and this texture has a single level, so it
        // would be incomplete without this line.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    ~Gl() {
        glDeleteProgram(program);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        glDeleteVertexArrays(1, &vao);
        glDeleteTextures(1, &white);
    }

    // Expects `draw` to have bound the program and vertex array and uploaded this list's buffers.
    void drawList(const CanvasDrawList& l, const Mat4& m) {
        glUniformMatrix4fv(mvp, 1, GL_FALSE, glm::value_ptr(m));
        for (const DrawCommand& c : l.commands) {
            if (c.indexCount == 0) continue;
            glActiveTexture(GL_TEXTURE0);
            // White also stands in when the texture has no GL name (0).
            const GLuint tex = c.texture ? gpu::texture(*c.texture) : white;
            glBindTexture(GL_TEXTURE_2D, tex ? tex : white);
            // `firstIndex` counts indices while GL wants bytes: index 6 starts at byte 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::size_t>(c.firstIndex) *
                                                         sizeof(std::uint32_t)));
        }
    }
};

UiRenderer::UiRenderer() : gl_(std::make_unique<Gl>()) {}
// Defined here because destroying the `unique_ptr` needs the complete `Gl`.
UiRenderer::~UiRenderer() = default;

void UiRenderer::draw(const std::vector<CanvasDrawList>& lists, IVec2 size,
                      std::span<const Mat4> worldViewProjections) {
    Gl& g = *gl_;
    glUseProgram(g.program);
    glUniform1i(g.sampler, 0);
    glBindVertexArray(g.vao);
    glEnable(GL_BLEND);
    // Straight alpha in, and coverage kept in the destination's alpha for a picture read back.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // A mirrored element or a world canvas seen from behind has reversed winding and would vanish
    // with culling on.
    glDisable(GL_CULL_FACE);
    // Elements of a canvas share one plane and are ordered by drawing, so they test against the
    // scene's depth but leave it unchanged.
    glDepthMask(GL_FALSE);
    const Mat4 ortho =
        glm::ortho(0.0f, static_cast<float>(size.x), 0.0f, static_cast<float>(size.y), -1.0f, 1.0f);
    for (const CanvasDrawList& l : lists) {
        if (l.indices.empty()) continue;
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        // Replaces the whole buffer; draws already issued for the previous list keep the data they
        // were given.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(l.vertices.size() * sizeof(UiVertex)),
                     l.vertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(l.indices.size() * sizeof(std::uint32_t)), l.indices.data(),
                     GL_STREAM_DRAW);
        if (l.world) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            // With no view-projections given, world canvases are not drawn.
            for (const Mat4& vp : worldViewProjections) g.drawList(l, vp * l.toWorld);
        } else {
            glDisable(GL_DEPTH_TEST);
            const Affine2& a = l.toScreen;
            // Widens the 2D transform to 4x4: the linear part fills the first two columns and the
            // offset the last. With scale 1.5 and offset (960, 540), canvas point (100, 0) lands
            // on pixel (1110, 540).
            Mat4 m(1.0f);
            m[0] = Vec4(a.linear[0], 0, 0);
            m[1] = Vec4(a.linear[1], 0, 0);
            m[3] = Vec4(a.offset, 0, 1);
            g.drawList(l, ortho * m);
        }
    }
    // Depth testing is left off and depth writes on; blending stays enabled and culling disabled
    // for whatever is drawn next.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace engine::ui
