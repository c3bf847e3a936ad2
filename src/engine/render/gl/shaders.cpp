/*
 * Builds GLSL ES 3.00 source from feature flags and turns it into linked GL programs. The
 * functions returning strings only assemble text, so they need no GL context; compiling, linking
 * and looking up uniforms do. A caller picks a vertex and a fragment source, hands both to
 * `Program::build`, then sets uniforms through `Program::location`, so the uniform names in the
 * strings are a contract with the drawing code. Surface and depth sources share a vertex prelude
 * that places a vertex in the world, while the screen passes share one triangle and its `vUv`.
 * Lighting is worked out in linear colour, and the composite source does the tone mapping and
 * encoding for display.
 */
#include "engine/render/gl/shaders.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

#include "engine/scene/log.hpp"

namespace engine::gl {

namespace {

// Turns flag bits into `#define` lines, so a feature that is off costs nothing at run time. It
// must come first in the joined source, because GLSL ES accepts `#version` only on the first line.
std::string header(std::uint32_t f) {
    std::string s = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    if (f & kSkinned) s += "#define SKINNED 1\n";
    if (f & kTextured) s += "#define TEXTURED 1\n";
    if (f & kUnlit) s += "#define UNLIT 1\n";
    if (f & kCutout) s += "#define CUTOUT 1\n";
    if (f & kShadows) s += "#define SHADOWS 1\n";
    if (f & kSoftShadows) s += "#define SOFT_SHADOWS 1\n";
    if (f & kEmissionMap) s += "#define EMISSION_MAP 1\n";
    if (f & kSpecular) s += "#define SPECULAR 1\n";
    // Dividing by `kFogLinear` turns the masked bits into the mode number the `#if FOG` tests
    // compare: `kFogLinear` itself gives 1, twice it gives 2, and other non-zero results take the
    // last, squared branch. With zero, FOG stays undefined and the fog block drops out.
    if (const std::uint32_t fog = (f & kFogMask) / kFogLinear)
        s += "#define FOG " + std::to_string(fog) + "\n";
    // MAX_LAMPS sizes the lamp uniform arrays and does not depend on the flags, so a caller can
    // upload the same layout whatever LAMPS is.
    s += "#define MAX_LAMPS " + std::to_string(kMaxLamps) + "\n";
    // LAMPS is the loop count, compiled in as a constant. The clamp keeps the loop inside the
    // arrays when the flag field holds more than `kMaxLamps`; a count of 0 leaves a loop that
    // never runs.
    s += "#define LAMPS " +
         std::to_string(std::min<std::uint32_t>((f & kLampMask) >> kLampShift, kMaxLamps)) + "\n";
    return s;
}

// Returns 0 after logging the driver's message, which `build` takes as failure. On success the
// caller owns the shader object and has to delete it.
GLuint compile(GLenum type, const std::string& src, std::string_view name) {
    GLuint sh = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(sh, 1, &p, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(sh, GL_INFO_LOG_LENGTH, &len);
        // The driver may report a log length of 0. One zeroed char then still gives `logError` a
        // valid, empty C string.
        std::vector<char> text(static_cast<std::size_t>(std::max(len, 1)));
        glGetShaderInfoLog(sh, len, nullptr, text.data());
        logError("shader {} ({}) did not compile: {}", name, type == GL_VERTEX_SHADER ? "vertex" : "fragment",
                 text.data());
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}

// Shared by the surface and depth programs: where a vertex ends up in the world.
const char* kVertexCommon = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aBones;
layout(location = 5) in vec4 aWeights;
uniform mat4 uModel;
uniform mat4 uViewProj;
#ifdef SKINNED
layout(std140) uniform Bones { mat4 uBones[128]; };
mat4 skin() {
    return uBones[int(aBones.x)] * aWeights.x + uBones[int(aBones.y)] * aWeights.y +
           uBones[int(aBones.z)] * aWeights.z + uBones[int(aBones.w)] * aWeights.w;
}
#else
mat4 skin() { return uModel; }
#endif
)";

}  // namespace

// The GL context the program belongs to must still be current when this runs.
Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

// The two sources have to agree on their `in` and `out` variables, or the link fails. For the
// surface pair that means passing the same flags to both, since `vShadow` exists only with
// SHADOWS.
bool Program::build(std::string_view name, const std::string& vertex, const std::string& fragment) {
    // Both stages are compiled before either result is checked, so errors in both reach the log in
    // one run.
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, name);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, name);
    if (!vs || !fs) {
        // One stage may have compiled while the other failed, and that one would leak if it were
        // not deleted here.
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it when the program goes. Doing it
    // before the link check covers the success and the failure path alike.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> text(static_cast<std::size_t>(std::max(len, 1)));
        glGetProgramInfoLog(p, len, nullptr, text.data());
        logError("shader {} did not link: {}", name, text.data());
        glDeleteProgram(p);
        return false;
    }
    // Stored only after a successful link, so a failed build leaves `id_` as it was.
    id_ = p;
    // GLSL ES 3.00 has no `binding` qualifier for uniform blocks, so the slot is set from here.
    // The bone buffer must be bound to uniform buffer point 0 and cover 128 matrices of 64 bytes,
    // 8,192 bytes in all. Programs without SKINNED have no such block and get GL_INVALID_INDEX.
    const GLuint bones = glGetUniformBlockIndex(p, "Bones");
    if (bones != GL_INVALID_INDEX) glUniformBlockBinding(p, bones, 0);
    return true;
}

// Asks the driver once per name and then answers from the map. The program must have been built
// first, as locations belong to a linked program.
int Program::location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const int loc = glGetUniformLocation(id_, name);
    // A missing or optimised-out uniform gives -1, which is remembered too. The glUniform calls
    // ignore -1, so callers may set uniforms that a variant lacks.
    locations_.emplace(name, loc);
    return loc;
}

// With SKINNED, `skin()` blends four bone matrices and never reads `uModel`, so the bones must
// lead all the way to world space. The weights are used as given and should add up to 1, and bone
// indices must stay within 0 to 127. `uShadowMatrix` has to map the world to the 0..1 range,
// because the fragment side compares against 0 and 1 without rescaling. In `uUvTransform`, xy
// scales and zw shifts: u = 0.5 with scale 2 and shift 0.25 gives 1.25.
std::string surfaceVertex(std::uint32_t f) {
    return header(f) + kVertexCommon + R"(
uniform vec4 uUvTransform;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
#ifdef SHADOWS
out vec4 vShadow;
#endif
void main() {
    mat4 m = skin();
    vec4 world = m * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Uniform scale is all the art uses, so the upper 3x3 carries normals well enough; it is
    // renormalised per pixel.
    vNormal = mat3(m) * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
#ifdef SHADOWS
    vShadow = uShadowMatrix * world;
#endif
    gl_Position = uViewProj * world;
}
)";
}

// Texture colours are decoded to linear here, but `uColor` and the vertex colour are multiplied in
// as they are, so they must already be linear. The cutout test comes before the lighting and uses
// the combined alpha. Normals are flipped on back faces, so both sides of a thin sheet are lit.
// UNLIT skips sun, lamps and ambient, yet emission and fog still apply. The result is not clamped
// and may exceed 1, which needs a float target to survive until the tone mapping.
std::string surfaceFragment(std::uint32_t f) {
    // `uShadowMap` is a comparison sampler, so its depth texture needs compare mode switched on.
    // Points outside the map count as lit; strength 0.8 in full shadow leaves 0.2 of the sun, and
    // between fade start and end this returns to 1. Lamp falloff for range 10 (w = 0.1) at 5
    // metres: q = 0.5, x = 0.75, so 0.5625 / 2 = 0.28, and exactly 0 from 10 metres on. Linear fog
    // from 10 to 110 metres keeps half the surface colour at 60.
    return header(f) + R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
#ifdef SHADOWS
in vec4 vShadow;
uniform highp sampler2DShadow uShadowMap;
uniform vec4 uShadowParams;   // strength, texel size, fade start, fade end (metres from camera)
#endif
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform sampler2D uEmissionMap;
uniform vec3 uEmission;
uniform float uCutoff;
uniform vec2 uSpecular;       // strength, shininess
uniform vec3 uCameraPos;
uniform vec3 uSunDir;         // direction the sunlight travels
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 uFog;            // mode (0 none, 1 linear, 2 exp, 3 exp2), start, end, density
uniform vec3 uFogColor;
uniform vec3 uFogSun;         // sun colour seen through the haze
uniform float uFogToBlack;    // additive surfaces fade to nothing, not to the fog colour
uniform vec4 uLampPos[MAX_LAMPS];    // xyz, 1 / range
uniform vec4 uLampColor[MAX_LAMPS];  // rgb x intensity, spot: 1 when a spot
uniform vec4 uLampSpot[MAX_LAMPS];   // direction, cos outer
uniform float uLampInner[MAX_LAMPS]; // cos inner
out vec4 fragColor;

vec3 decode(vec3 c) { return c * c * (c * 0.2 + 0.8); }  // close to sRGB's curve, cheap

#ifdef SHADOWS
float shadowAt(vec3 n, float ndl) {
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float t = uShadowParams.y;
    // Surfaces turned from the sun need more bias; the slope term keeps acne off the walls.
    float bias = t * (1.0 + 2.5 * sqrt(1.0 - ndl * ndl) / max(ndl, 0.2));
    p.z -= bias;
#ifdef SOFT_SHADOWS
    float s = 0.0;
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.7, -0.7) * t * 1.5, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.7, -0.7) * t * 1.5, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.7, 0.7) * t * 1.5, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.7, 0.7) * t * 1.5, p.z));
    s *= 0.25;
#else
    float s = texture(uShadowMap, p);
#endif
    float d = length(vWorld - uCameraPos);
    float fade = clamp((d - uShadowParams.z) / max(uShadowParams.w - uShadowParams.z, 0.001), 0.0, 1.0);
    return mix(1.0 - uShadowParams.x * (1.0 - s), 1.0, fade);
}
#endif

void main() {
    vec4 base = uColor * vColor;
#ifdef TEXTURED
    vec4 tex = texture(uTexture, vUv);
    base *= vec4(decode(tex.rgb), tex.a);
#endif
#ifdef CUTOUT
    if (base.a < uCutoff) discard;
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = uCameraPos - vWorld;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);

    vec3 color;
#ifdef UNLIT
    color = base.rgb;
#else
    vec3 l = -uSunDir;
    float ndl = dot(n, l);
    // A touch of wrap keeps the shade side from going flat; the hemisphere fill does the rest.
    float diffuse = clamp((ndl + 0.08) / 1.08, 0.0, 1.0);
    float shadow = 1.0;
#ifdef SHADOWS
    shadow = shadowAt(n, max(ndl, 0.0));
#endif
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 light = ambient + uSunColor * diffuse * shadow;
    vec3 specular = vec3(0.0);
#ifdef SPECULAR
    vec3 h = normalize(l + v);
    specular += uSunColor * shadow * uSpecular.x * pow(max(dot(n, h), 0.0), uSpecular.y) * step(0.0, ndl);
#endif
    for (int i = 0; i < LAMPS; ++i) {
        vec3 d = uLampPos[i].xyz - vWorld;
        float r = length(d);
        vec3 ld = d / max(r, 1e-4);
        float q = r * uLampPos[i].w;
        float x = clamp(1.0 - q * q, 0.0, 1.0);
        // Smooth falloff to zero at the range, brighter near the lamp.
        float att = x * x / (1.0 + 4.0 * q * q);
        if (uLampColor[i].w > 0.5) {
            float c = dot(-ld, uLampSpot[i].xyz);
            att *= smoothstep(uLampSpot[i].w, uLampInner[i], c);
        }
        float nl = clamp((dot(n, ld) + 0.15) / 1.15, 0.0, 1.0);
        light += uLampColor[i].rgb * att * nl;
#ifdef SPECULAR
        specular += uLampColor[i].rgb * att * uSpecular.x * pow(max(dot(n, normalize(ld + v)), 0.0), uSpecular.y);
#endif
    }
    color = base.rgb * light + specular;
#endif
#ifdef EMISSION_MAP
    color += uEmission * decode(texture(uEmissionMap, vUv).rgb);
#else
    color += uEmission;
#endif
#ifdef FOG
#if FOG == 1
    float k = clamp((uFog.z - dist) / max(uFog.z - uFog.y, 0.001), 0.0, 1.0);
#elif FOG == 2
    float k = exp(-uFog.w * dist);
#else
    float k = exp(-(uFog.w * dist) * (uFog.w * dist));
#endif
    // The haze glows towards the sun (to the sixth power, by multiplication).
    float toward = max(dot(v, uSunDir), 0.0);
    toward *= toward;
    toward *= toward * toward;
    vec3 fogc = mix(uFogColor + uFogSun * toward, vec3(0.0), uFogToBlack);
    color = mix(fogc, color, k);
#endif
    fragColor = vec4(color, base.a);
}
)";
}

// Places vertices through the same `skin()` as the surface pass, so the flags need the same
// SKINNED setting for the depth to match what is drawn. `uViewProj` is the matrix of the view
// whose depth is wanted, such as the sun's. The UVs are passed on for the cutout test.
std::string depthVertex(std::uint32_t f) {
    return header(f) + kVertexCommon + R"(
uniform vec4 uUvTransform;
out vec2 vUv;
void main() {
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    gl_Position = uViewProj * (skin() * vec4(aPosition, 1.0));
}
)";
}

// Only a textured cutout discards anything: texture alpha 0.6 times `uColor` alpha 0.5 is 0.3, so
// a cutoff of 0.5 leaves a hole in the depth. Otherwise the depth itself is the useful output and
// the white colour is a filler.
std::string depthFragment(std::uint32_t f) {
    return header(f) + R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uCutoff;
out vec4 fragColor;
void main() {
#if defined(CUTOUT) && defined(TEXTURED)
    if (texture(uTexture, vUv).a * uColor.a < uCutoff) discard;
#endif
    fragColor = vec4(1.0);
}
)";
}

// Needs no vertex buffer, just a draw of three vertices as a triangle. Ids 0, 1 and 2 give p =
// (0,0), (2,0) and (0,2), which become the corners (-1,-1), (3,-1) and (-1,3), so `vUv` runs from
// 0 to 1 across the visible part. Depth lands on the far plane: against a buffer cleared to 1, a
// depth test has to be GL_LEQUAL, as GL_LESS would reject every pixel.
std::string fullscreenVertex() {
    // The `#version` text has to follow the opening bracket directly. A line break between them
    // would push it to the second line, and the shader would not compile.
    return R"(#version 300 es
precision highp float;
out vec2 vUv;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";
}

// Takes the `kSky` flags, not the surface ones, and does not go through `header`. FOG is a plain
// switch here, not a mode number.
std::string skyFragment(std::uint32_t f) {
    std::string s = "#version 300 es\nprecision highp float;\n";
    if (f & kSkyClouds) s += "#define CLOUDS 1\n";
    if (f & kSkyStars) s += "#define STARS 1\n";
    if (f & kSkyFog) s += "#define FOG 1\n";
    // The view ray is the difference between the unprojected far and near points, so the camera's
    // position cancels out. `c80` starts as the tenth power and is squared three times: 20, 40,
    // 80. About 1.5 percent of the star cells pass the 0.985 test. The cloud noise is scaled back
    // to roughly 0..1: four octaves reach 0.9375, times 1.07, and two reach 0.75, times 1.33.
    // Adding 0.08 to `h` keeps the cloud plane finite at the horizon. Order matters: stars and
    // disc come before the clouds, which cover them, and haze goes over everything.
    return s + R"(
in vec2 vUv;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;       // direction the light travels
uniform vec3 uSunColor;     // disc and glow
uniform vec2 uSun;          // cos of the disc's radius, glow strength
uniform vec4 uClouds;       // cover, drift x, drift z, brightness
uniform vec3 uCloudColor;
uniform vec3 uCloudShade;
uniform float uStars;
uniform vec4 uFog;          // on, strength near the horizon
uniform vec3 uFogColor;
out vec4 fragColor;

// Lattice values from arithmetic alone: a sine here costs more than the rest of the hash.
float hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
float fbm(vec2 p, int octaves) {
    float s = 0.0, a = 0.5;
    for (int i = 0; i < 4; ++i) {
        if (i >= octaves) break;
        s += a * noise(p); p = p * 2.03 + vec2(1.7, 9.2); a *= 0.5;
    }
    return s;
}

void main() {
    vec4 far = uInvViewProj * vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
    vec4 near = uInvViewProj * vec4(vUv * 2.0 - 1.0, -1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w - near.xyz / near.w);
    float h = d.y;
    vec3 toSun = -uSunDir;
    float cs = dot(d, toSun);
    // Powers of the sun's closeness by multiplication: whole exponents need no pow.
    float c1 = max(cs, 0.0), c2 = c1 * c1, c4 = c2 * c2, c5 = c4 * c1;
    float c80 = c5 * c5;
    c80 *= c80;
    c80 *= c80;
    c80 *= c80;

    // Above the horizon towards the zenith, below it towards the ground: one power for either.
    bool up = h >= 0.0;
    float t = pow(up ? h : min(-h * 4.0, 1.0), up ? 0.55 : 0.6);
    vec3 col = mix(uHorizon, up ? uZenith : uGround, t);
    // A wide warm band around the sun, low on the horizon more than high.
    float glow = c5 * uSun.y * (1.0 - 0.6 * clamp(h, 0.0, 1.0));
    col += uSunColor * glow * 0.35;
    col += uSunColor * c80 * uSun.y * 0.8;

#ifdef STARS
    if (h > 0.0) {
        vec3 g = d * 260.0;
        vec3 cell = floor(g);
        float r = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
        vec3 c = fract(g) - 0.5;
        float star = step(0.985, r) * smoothstep(0.22, 0.0, length(c)) * (r - 0.985) / 0.015;
        col += vec3(0.9, 0.95, 1.0) * star * uStars * 2.5 * smoothstep(0.0, 0.25, h);
    }
#endif
    // The disc sits behind the clouds.
    float disc = smoothstep(uSun.x - 0.00002, uSun.x + 0.00004, cs);
    col += uSunColor * disc * 6.0 * step(-0.02, h);

#ifdef CLOUDS
    if (h > 0.0) {
        vec2 p = d.xz / (h + 0.08) * 1.4 + uClouds.yz;
        float n = fbm(p * 0.55, 4) * 1.07;
        float edge = 0.75 - uClouds.x * 0.5;
        float cover = smoothstep(edge - 0.1, edge + 0.12, n);
        float lit = clamp(fbm(p * 0.55 + toSun.xz * 0.08, 2) * 1.33 - n + 0.55, 0.0, 1.0);
        vec3 cloud = mix(uCloudShade, uCloudColor, lit) * uClouds.w;
        cloud += uSunColor * (c4 * c4) * 0.35 * uClouds.w;
        float fade = smoothstep(0.0, 0.18, h);
        col = mix(col, cloud, cover * fade * 0.92);
    }
#endif
#ifdef FOG
    float k = (1.0 - smoothstep(0.0, 0.22, abs(h))) * uFog.y;
    col = mix(col, uFogColor + uSunColor * (c4 * c2) * 0.15, k);
#endif
    fragColor = vec4(col, 1.0);
}
)";
}

// Positions are taken as world space, with no model matrix, so the particle corners must be placed
// before upload. The attribute slots 0, 2 and 3 match position, UV and colour in the mesh prelude.
std::string particleVertex() {
    return R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out float vDist;
uniform vec3 uCameraPos;
void main() {
    vUv = aUv;
    vColor = aColor;
    vDist = length(aPosition - uCameraPos);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";
}

// Uses run-time uniforms instead of defines, so one program serves textured, plain, additive and
// blended particles. Additive ones are dimmed by fog instead of mixed with its colour, because
// adding the fog colour would brighten what lies behind: at k = 0.5 they simply lose half their
// light. Their colour is already multiplied by alpha and leaves with alpha 1, while the others
// leave alpha for the blend stage to apply.
std::string particleFragment() {
    return R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in float vDist;
uniform sampler2D uTexture;
uniform int uTextured;
uniform vec4 uFog;
uniform vec3 uFogColor;
uniform float uAdditive;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uTextured == 1) {
        vec4 t = texture(uTexture, vUv);
        c *= vec4(t.rgb * t.rgb, t.a);
    } else {
        float r = length(vUv * 2.0 - 1.0);
        c.a *= smoothstep(1.0, 0.35, r);
    }
    if (uFog.x > 0.5) {
        float k = clamp((uFog.z - vDist) / max(uFog.z - uFog.y, 0.001), 0.0, 1.0);
        if (uFog.x > 1.5) k = exp(-uFog.w * vDist);
        if (uAdditive > 0.5) c.rgb *= k; else c.rgb = mix(uFogColor, c.rgb, k);
    }
    if (uAdditive > 0.5) fragColor = vec4(c.rgb * c.a, 1.0);
    else fragColor = c;
}
)";
}

// Writes a flat colour with alpha 1, whatever alpha `uColor` has. The outline in
// `compositeFragment` reads that alpha as coverage, so the mask must be cleared to alpha 0
// beforehand.
std::string maskFragment() {
    return header(0) + R"(
in vec2 vUv;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = vec4(uColor.rgb, 1.0); }
)";
}

// Exposure is applied before the threshold test, so the threshold is measured in exposed
// brightness. With threshold 1 and knee 0.5, brightness 0.4 gives weight 0, brightness 1 gives
// 0.125 and brightness 3 gives 2/3, so the glow sets in gradually. A knee of 0 becomes a hard cut,
// and the 1e-4 terms prevent a division by zero there and on black pixels. Scaling by weight keeps
// the hue.
std::string bloomPrefilterFragment() {
    return R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform vec3 uThreshold;   // threshold, knee, exposure
out vec4 fragColor;
vec3 pick(vec2 uv) { return texture(uSource, uv).rgb * uThreshold.z; }
void main() {
    vec3 c = (pick(vUv + uTexel * vec2(-1, -1)) + pick(vUv + uTexel * vec2(1, -1)) +
              pick(vUv + uTexel * vec2(-1, 1)) + pick(vUv + uTexel * vec2(1, 1))) * 0.25;
    c = min(c, vec3(64.0));  // one hot pixel must not flood the screen
    float b = max(c.r, max(c.g, c.b));
    float knee = uThreshold.y;
    float soft = clamp(b - uThreshold.x + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 1e-4);
    float w = max(soft, b - uThreshold.x) / max(b, 1e-4);
    fragColor = vec4(c * w, 1.0);
}
)";
}

// The centre counts 4 and each corner 1, and dividing by their sum of 8 keeps a flat area's
// brightness unchanged from level to level. New weights need a new divisor, or the bloom drifts
// brighter or darker with depth.
std::string downsampleFragment() {
    return R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
out vec4 fragColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb * 4.0;
    c += texture(uSource, vUv + uTexel * vec2(-1, -1)).rgb;
    c += texture(uSource, vUv + uTexel * vec2(1, -1)).rgb;
    c += texture(uSource, vUv + uTexel * vec2(-1, 1)).rgb;
    c += texture(uSource, vUv + uTexel * vec2(1, 1)).rgb;
    fragColor = vec4(c / 8.0, 1.0);
}
)";
}

// The weights are 4 for the centre, 2 for each side and 1 for each corner, 16 together. `uScatter`
// then scales what is added: a flat value of 1 with scatter 0.7 adds 0.7. The blend state does the
// adding, so levels have to be drawn from smallest to largest for the wide glow to carry upwards.
std::string upsampleFragment() {
    return R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uScatter;
out vec4 fragColor;
void main() {
    // Tent filter over the smaller level; blended additively onto the bigger one.
    vec3 c = texture(uSource, vUv).rgb * 4.0;
    c += (texture(uSource, vUv + uTexel * vec2(-1, 0)).rgb + texture(uSource, vUv + uTexel * vec2(1, 0)).rgb +
          texture(uSource, vUv + uTexel * vec2(0, -1)).rgb + texture(uSource, vUv + uTexel * vec2(0, 1)).rgb) * 2.0;
    c += texture(uSource, vUv + uTexel * vec2(-1, -1)).rgb + texture(uSource, vUv + uTexel * vec2(1, -1)).rgb +
         texture(uSource, vUv + uTexel * vec2(-1, 1)).rgb + texture(uSource, vUv + uTexel * vec2(1, 1)).rgb;
    fragColor = vec4(c / 16.0 * uScatter, 1.0);
}
)";
}

// Exposure, filter and saturation work on linear light, contrast on the tone-mapped 0..1 result.
// The outline is mixed in after the grading, so its colour is not shifted by exposure, but before
// `encode`, so the mask colour is expected to be linear.
std::string compositeFragment(std::uint32_t f) {
    // Each switch is compiled in or out: the software rasteriser runs both sides of a branch, so
    // a pass pays only for what it uses.
    std::string s = "#version 300 es\nprecision highp float;\n";
    if (f & kPostBloom) s += "#define BLOOM 1\n";
    // Leaving MASK out saves 25 texture reads per pixel: one at the pixel and two for each of 12
    // directions.
    if (f & kPostMask) s += "#define MASK 1\n";
    // Saturation -1 gives grey and +1 doubles the distance from grey, which can go below zero,
    // hence the `max`. Contrast turns about 0.5: 0.7 with contrast 0.5 becomes 0.8. The clamp
    // after it also protects `encode`, whose square roots need values of 0 or more. The outline
    // samples every 30 degrees at full and half radius, so `uMaskTexel` is the line width in UV
    // units, and pixels the mask covers are left alone. `uViewport` with offset 0.5 and scale 0.5
    // maps `vUv.x` = 0.5 to 0.75. The noise shifts a channel by at most half an 8-bit step.
    return s + R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform sampler2D uMask;
uniform vec4 uBloomTint;     // rgb x intensity
uniform float uExposure;     // linear multiplier
uniform vec3 uFilter;
uniform vec2 uGrade;         // contrast, saturation (-1..1)
uniform vec2 uMaskTexel;
uniform vec4 uViewport;      // where this picture sits in the scene texture (uv offset, scale)
out vec4 fragColor;

vec3 tonemap(vec3 x) {
    // A filmic curve: soft shoulder for the sun and lamps, gentle toe for the night.
    const float a = 2.51, b = 0.03, c = 2.43, d = 0.59, e = 0.14;
    return clamp((x * (a * x + b)) / (x * (c * x + d) + e), 0.0, 1.0);
}

// x to the power 1 / 2.2 from three square roots: within a fifth of a step of eight-bit colour
// above black, and far cheaper than pow here.
vec3 encode(vec3 x) {
    vec3 r2 = sqrt(x), r4 = sqrt(r2), r8 = sqrt(r4);
    return 0.86312764 * r2 + 0.21958845 * r4 - 0.02584154 * x - 0.05700241 * r8;
}

void main() {
    vec2 uv = uViewport.xy + vUv * uViewport.zw;
    vec3 c = texture(uScene, uv).rgb;
#ifdef BLOOM
    c += texture(uBloom, uv).rgb * uBloomTint.rgb;
#endif
    c *= uExposure * uFilter;
    float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = max(mix(vec3(l), c, 1.0 + uGrade.y), 0.0);
    c = tonemap(c * 0.85);
    c = clamp((c - 0.5) * (1.0 + uGrade.x) + 0.5, 0.0, 1.0);
#ifdef MASK
    vec4 here = texture(uMask, uv);
    // Outline: the strongest mask colour within the line's width around this pixel.
    vec4 best = vec4(0.0);
    for (int i = 0; i < 12; ++i) {
        float a = float(i) * 0.5235988;
        vec2 o = vec2(cos(a), sin(a)) * uMaskTexel;
        vec4 m = texture(uMask, uv + o);
        vec4 m2 = texture(uMask, uv + o * 0.5);
        if (m.a > best.a) best = m;
        if (m2.a > best.a) best = m2;
    }
    if (here.a < 0.5) c = mix(c, best.rgb, best.a);
#endif
    // sRGB out.
    c = encode(c);
    // A little noise breaks up banding in the sky gradients (interleaved gradient noise).
    float n = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    c += (n - 0.5) / 255.0;
    fragColor = vec4(c, 1.0);
}
)";
}

// Copies colour and alpha untouched, with no tone mapping or encoding, so the source must already
// hold the values the destination should get. When sizes differ, the texture's own filter decides
// how it is scaled.
std::string blitFragment() {
    return R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uSource;
out vec4 fragColor;
void main() { fragColor = texture(uSource, vUv); }
)";
}

}  // namespace engine::gl
