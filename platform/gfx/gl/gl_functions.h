/*
 * Builds a table of OpenGL function pointers from one macro list of type and name pairs. The list
 * is expanded twice inside the struct, first into null pointer fields and then into the lookups
 * that fill them, so the two can't drift apart. A context has to exist before the lookup runs, and
 * the lookup has to succeed before anything is called through the table. One further pointer
 * stands outside the list because the device can do without it.
 */
#pragma once

// The OpenGL entry points the device uses, looked up through SDL once the
// context exists (the 1.1 ones typed after their declarations, which are
// never linked).

#include <SDL.h>
#include <SDL_opengl.h>

namespace plat {
namespace gl {

// Each entry gives the pointer type and the function's name without its gl prefix. To add a
// required function, add one entry here: the field and its lookup follow, and a repeated name
// fails to compile as a duplicate member. Nothing checks that type and name belong together, so a
// mismatched pair compiles and then calls the driver with the wrong signature. Each line but the
// last must end in its backslash, and a // comment inside the list would swallow the entries after
// it. The decltype operands are never evaluated, so they create no reference to the library's
// symbols.
#define PLAT_GL_FUNCTIONS(X)                                                                                           \
    X(decltype(&::glGetString), GetString)                                                                             \
    X(decltype(&::glGetError), GetError)                                                                               \
    X(decltype(&::glGetIntegerv), GetIntegerv)                                                                         \
    X(decltype(&::glEnable), Enable)                                                                                   \
    X(decltype(&::glDisable), Disable)                                                                                 \
    X(decltype(&::glViewport), Viewport)                                                                               \
    X(decltype(&::glScissor), Scissor)                                                                                 \
    X(decltype(&::glClearColor), ClearColor)                                                                           \
    X(decltype(&::glClear), Clear)                                                                                     \
    X(decltype(&::glColorMask), ColorMask)                                                                             \
    X(decltype(&::glBlendFunc), BlendFunc)                                                                             \
    X(PFNGLBLENDEQUATIONPROC, BlendEquation)                                                                           \
    X(decltype(&::glCullFace), CullFace)                                                                               \
    X(decltype(&::glFrontFace), FrontFace)                                                                             \
    X(decltype(&::glPixelStorei), PixelStorei)                                                                         \
    X(decltype(&::glReadPixels), ReadPixels)                                                                           \
    X(decltype(&::glReadBuffer), ReadBuffer)                                                                           \
    X(decltype(&::glDrawBuffer), DrawBuffer)                                                                           \
    X(decltype(&::glDrawArrays), DrawArrays)                                                                           \
    X(decltype(&::glDrawElements), DrawElements)                                                                       \
    X(decltype(&::glFinish), Finish)                                                                                   \
    X(decltype(&::glFlush), Flush)                                                                                     \
    X(decltype(&::glGenTextures), GenTextures)                                                                         \
    X(decltype(&::glDeleteTextures), DeleteTextures)                                                                   \
    X(decltype(&::glBindTexture), BindTexture)                                                                         \
    X(decltype(&::glTexImage2D), TexImage2D)                                                                           \
    X(decltype(&::glTexSubImage2D), TexSubImage2D)                                                                     \
    X(decltype(&::glGetTexImage), GetTexImage)                                                                         \
    X(decltype(&::glTexParameteri), TexParameteri)                                                                     \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                           \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                                 \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                           \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                                 \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                                 \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                                       \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                                 \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                                       \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                                       \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)                                                     \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                               \
    X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f)                                                                         \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                             \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                             \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                             \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                           \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                               \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                                     \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                           \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                           \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                             \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                                                 \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                               \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                             \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                                   \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                                 \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                                 \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                                   \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                                                   \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                                                                   \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                                                                   \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                                                                   \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                                                                 \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                                                     \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                                                       \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                                                 \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                                                       \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                                             \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                                         \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)

// Holds plain addresses and owns nothing, so there is nothing to release and a copy works as well
// as the original. Addresses can depend on the context they were looked up under, on Windows for
// example, so a new context calls for a new Load. Until then every pointer is null, and calling
// through one is undefined behaviour. ClipControl may stay null even after a successful Load, so
// test it before each use.
struct cGlFunctions {
// The type is written directly before the name, which works for a typedef or a decltype but not
// for a function pointer type spelled out in full. For example, X(decltype(&::glEnable), Enable)
// becomes a field named Enable with the type of a pointer to glEnable, calling convention
// included.
#define PLAT_GL_DECLARE(type, name) type name = nullptr;
    // Expands to one null field per entry, in list order. The helper macro is undefined right
    // after, while the list itself stays defined because Load expands it again; being a macro, it
    // is visible to every includer whatever the namespace.
    PLAT_GL_FUNCTIONS(PLAT_GL_DECLARE)
#undef PLAT_GL_DECLARE
    PFNGLCLIPCONTROLPROC ClipControl = nullptr;

    // False when any entry point is missing.
    bool Load() {
        // Starts true and can only turn false, since each lookup combines its own result with the
        // value so far.
        bool ok = true;
// The name is turned into text and joined to the prefix, so Enable is looked up as "glEnable".
// Only that exact spelling is tried, with no fallback to a variant with an ARB or EXT suffix. The
// assignment comes before the test and stands outside the &&, so an earlier failure doesn't stop
// later pointers from being filled. The cast takes the type on trust from the list.
#define PLAT_GL_LOAD(type, name)                                                                                       \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                                                  \
    ok = ok && name != nullptr;
        // Runs every lookup in list order without stopping early. If GetString is found and
        // GetError is not, ok goes from true to false and stays false, yet Enable and the rest are
        // still looked up. A second call overwrites all the pointers from before.
        PLAT_GL_FUNCTIONS(PLAT_GL_LOAD)
#undef PLAT_GL_LOAD
        // Optional: null where the driver lacks it.
        ClipControl = SDL_GL_ExtensionSupported("GL_ARB_clip_control")
                          ? reinterpret_cast<PFNGLCLIPCONTROLPROC>(SDL_GL_GetProcAddress("glClipControl"))
                          : nullptr;
        // Covers the listed entries only: a driver without clip control still gives true, with
        // ClipControl null. After false the table may be partly filled, with the missing entries
        // null, so it must not be used as if complete.
        return ok;
    }
};

} // namespace gl
} // namespace plat
