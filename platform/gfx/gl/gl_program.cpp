#include "platform/gfx/gl/gl_program.h"

#include <cstdio>
#include <string>

#include "platform/gfx/gfx_values.h"

namespace plat {
namespace gl {

namespace {

std::string ArgExpr(uint32_t arg) {
    std::string v = (arg & TA_SELECTMASK) == TA_TEXTURE ? "T" : (arg & TA_SELECTMASK) == TA_TFACTOR ? "F" : "D";
    if (arg & TA_ALPHAREPLICATE)
        v = "vec4(" + v + ".a)";
    if (arg & TA_COMPLEMENT)
        v = "(vec4(1.0) - " + v + ")";
    return v;
}

std::string OpExpr(uint32_t op, const std::string& a, const std::string& b) {
    switch (op) {
    case TOP_SELECTARG1:
        return a;
    case TOP_SELECTARG2:
        return b;
    case TOP_MODULATE2X:
        return "min(2.0 * " + a + " * " + b + ", vec4(1.0))";
    case TOP_MODULATE4X:
        return "min(4.0 * " + a + " * " + b + ", vec4(1.0))";
    case TOP_ADD:
        return "min(" + a + " + " + b + ", vec4(1.0))";
    default:
        return a + " * " + b;
    }
}

GLuint Compile(const cGlFunctions& gl, GLenum kind, const std::string& source) {
    GLuint s = gl.CreateShader(kind);
    const char* text = source.c_str();
    gl.ShaderSource(s, 1, &text, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetShaderInfoLog(s, sizeof(log), nullptr, log);
        std::fprintf(stderr, "gl device: shader: %s\n", log);
        gl.DeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

bool BuildProgram(const cGlFunctions& gl, uint64_t key, int glslVersion, bool topDown, cProgram& out) {
    bool modern = glslVersion >= 330;
    std::string head = modern ? "#version 330 core\n" : "#version 130\n";
    // Window y runs down the picture with the upper-left origin, up without.
    const char* down = topDown ? "dFdy(vTex)" : "-dFdy(vTex)";
    std::string vs = head + R"(
in vec4 aPos;
in vec4 aColor;
in vec2 aTex;
uniform mat4 uTransform;
uniform vec2 uHalfPixel;
uniform vec3 uTexU;
uniform vec3 uTexV;
uniform vec4 uVp;
uniform vec4 uLit;
FLAT out vec4 vColor;
AFFINE out vec2 vTex;
void main() {
)";
    if (key & KEY_PRE)
        vs += "    vec4 clip = vec4((aPos.x - uVp.x) * uVp.z - 1.0, 1.0 - (aPos.y - uVp.y) * uVp.w, aPos.z, 1.0);\n";
    else
        vs += "    vec4 clip = uTransform * vec4(aPos.xyz, 1.0);\n";
    vs += R"(    // Positions are snapped to the software device's 1/16-pixel grid, and
    // pixel centres sit at whole coordinates, as the engine's offsets
    // assume: a hair under half a pixel right and down (1/256, the
    // rasteriser's sub-pixel step), so that an edge through a pixel centre
    // falls on the side the top-left rule gives it, whatever tie rule
    // OpenGL uses.
    if (clip.w > 0.0) {
        vec2 ndc = clip.xy / clip.w;
        vec2 px = vec2((ndc.x + 1.0) * uHalfPixel.x, (1.0 - ndc.y) * uHalfPixel.y);
        px = floor(px * 16.0 + 0.5) / 16.0 + vec2(0.5 - 1.0 / 256.0);
        clip.xy = vec2(px.x / uHalfPixel.x - 1.0, 1.0 - px.y / uHalfPixel.y) * clip.w;
    }
    gl_Position = clip;
    vec3 t = vec3(aTex, 1.0);
    vTex = vec2(dot(t, uTexU), dot(t, uTexV));
)";
    if (key & KEY_LIT)
        vs += (key & KEY_LITVERTEX) ? "    vColor = vec4(uLit.rgb, aColor.w);\n" : "    vColor = uLit;\n";
    else
        vs += "    vColor = aColor.zyxw;\n";
    vs += "}\n";

    uint32_t cop = (uint32_t)(key >> 12) & 15, aop = (uint32_t)(key >> 16) & 15;
    uint32_t c1 = (uint32_t)(key >> 20) & 0xFF, c2 = (uint32_t)(key >> 28) & 0xFF;
    uint32_t a1 = (uint32_t)(key >> 36) & 0xFF, a2 = (uint32_t)(key >> 44) & 0xFF;
    uint32_t func = (uint32_t)(key >> 8) & 15;
    std::string fs = head + R"(
FLAT in vec4 vColor;
AFFINE in vec2 vTex;
uniform sampler2D uTex;
uniform vec4 uFactor;
uniform float uAlphaRef;
)";
    fs += modern ? "out vec4 oColor;\n" : "";
    // The vertex shader moved the triangle 1/256 pixel up and left of the
    // exact position; the texture is read where the exact triangle would
    // have it when filtering is bilinear, so that texel-centred text stays
    // exact (texture coordinates are affine: the screen derivatives are
    // exact). Colours change too little over 1/256 pixel to matter.
    // The texture coordinates' steps a pixel right and a pixel down.
    fs += "void main() {\n    const float e = 1.0 / 256.0;\n";
    fs += (key & KEY_DIFFUSE_ONE) ? "    vec4 D = vec4(vColor.rgb, 1.0);\n" : "    vec4 D = vColor;\n";
    fs += "    vec4 F = uFactor;\n";
    if (!(key & KEY_TEX))
        fs += "    vec4 T = vec4(1.0);\n";
    else if (key & KEY_LINEAR)
        fs += std::string("    vec4 T = texture(uTex, vTex - (dFdx(vTex) + ") + down + ") * e);\n";
    else if (key & KEY_SPANS) // point sampling: the 1/256 only shows where a centre sits on a texel edge
        fs += "    vec4 T = texture(uTex, vTex);\n";
    else // the same: a texture without mipmaps reads its one level either way, and an explicit level
         // keeps the rasteriser's 8-bit spans away
        fs += "    vec4 T = textureLod(uTex, vTex, 0.0);\n";
    if (cop == TOP_DISABLE) {
        fs += "    vec4 r = D;\n";
    } else if (cop == aop && c1 == a1 && c2 == a2) {
        // One operation for all four channels: the shape the rasteriser's
        // fast paths recognise.
        fs += "    vec4 r = " + OpExpr(cop, ArgExpr(c1), ArgExpr(c2)) + ";\n";
    } else {
        fs += "    vec4 r = vec4((" + OpExpr(cop, ArgExpr(c1), ArgExpr(c2)) + ").rgb, 0.0);\n";
        fs +=
            aop == TOP_DISABLE ? "    r.a = D.a;\n" : "    r.a = (" + OpExpr(aop, ArgExpr(a1), ArgExpr(a2)) + ").a;\n";
    }
    if (key & KEY_ALPHATEST) {
        static const char* kCmp[9] = {"", "false", "<", "==", "<=", ">", "!=", ">=", "true"};
        std::string test = func == 1 || func == 8 ? kCmp[func] : std::string("a8 ") + kCmp[func] + " uAlphaRef";
        // The test compares the 8-bit alpha, as the Windows device did.
        fs += "    float a8 = floor(r.a * 255.0 + 0.5);\n    if (!(" + test + ")) discard;\n";
    }
    fs += modern ? "    oColor = r;\n}\n" : "    gl_FragColor = r;\n}\n";

    // A colour the same at a triangle's three corners is that colour at
    // every pixel, interpolated or not; not interpolating it saves the
    // rasteriser four planes a pixel. Where w is one at every corner, the
    // perspective divide is a division by one: without it the values are
    // the same, for less work a pixel. The spans take neither: their
    // draws keep perspective, which w one makes exact.
    const bool spans = (key & KEY_SPANS) != 0;
    const char* affine = (key & KEY_AFFINE) && !spans ? "noperspective " : "";
    for (std::string* text : {&vs, &fs}) {
        text->replace(text->find("FLAT "), 5, (key & KEY_FLAT) && !spans ? "flat " : affine);
        text->replace(text->find("AFFINE "), 7, affine);
    }
    GLuint v = Compile(gl, GL_VERTEX_SHADER, vs), f = Compile(gl, GL_FRAGMENT_SHADER, fs);
    if (!v || !f) {
        if (v)
            gl.DeleteShader(v);
        if (f)
            gl.DeleteShader(f);
        return false;
    }
    cProgram p;
    p.m_uProgram = gl.CreateProgram();
    gl.AttachShader(p.m_uProgram, v);
    gl.AttachShader(p.m_uProgram, f);
    gl.BindAttribLocation(p.m_uProgram, 0, "aPos");
    gl.BindAttribLocation(p.m_uProgram, 1, "aColor");
    gl.BindAttribLocation(p.m_uProgram, 2, "aTex");
    gl.LinkProgram(p.m_uProgram);
    gl.DeleteShader(v);
    gl.DeleteShader(f);
    GLint ok = 0;
    gl.GetProgramiv(p.m_uProgram, GL_LINK_STATUS, &ok);
    if (!ok) {
        gl.DeleteProgram(p.m_uProgram);
        return false;
    }
    p.m_iTransform = gl.GetUniformLocation(p.m_uProgram, "uTransform");
    p.m_iHalfPixel = gl.GetUniformLocation(p.m_uProgram, "uHalfPixel");
    p.m_iTexU = gl.GetUniformLocation(p.m_uProgram, "uTexU");
    p.m_iTexV = gl.GetUniformLocation(p.m_uProgram, "uTexV");
    p.m_iVp = gl.GetUniformLocation(p.m_uProgram, "uVp");
    p.m_iLit = gl.GetUniformLocation(p.m_uProgram, "uLit");
    p.m_iFactor = gl.GetUniformLocation(p.m_uProgram, "uFactor");
    p.m_iAlphaRef = gl.GetUniformLocation(p.m_uProgram, "uAlphaRef");
    p.m_iTex = gl.GetUniformLocation(p.m_uProgram, "uTex");
    out = p;
    return true;
}

} // namespace gl
} // namespace plat
