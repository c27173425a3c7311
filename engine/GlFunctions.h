#pragma once
// The GL functions a backend calls, looked up by name in the current context (nothing of GL is
// linked). A backend lists its functions in an X-macro and declares its table with
//     MUNCHLANE_GL_TABLE(Name, LIST) gl;
// whose Load() fills every entry and logs each one the driver lacks.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL.h>
#include <SDL_opengl.h>

#include <string>

#include "engine/Log.h"

namespace engine {
template <typename Fn>
bool LoadGlFunction(Fn& fn, const char* name) {
    fn = reinterpret_cast<Fn>(SDL_GL_GetProcAddress(name));
    if (!fn) Log::Error(std::string("opengl: missing ") + name);
    return fn != nullptr;
}
}  // namespace engine

#define MUNCHLANE_GL_ENTRY(name) decltype(&::name) name = nullptr;
#define MUNCHLANE_GL_LOAD_ENTRY(name) ok = ::engine::LoadGlFunction(name, #name) && ok;
#define MUNCHLANE_GL_TABLE(Name, LIST) \
    struct Name {                      \
        LIST(MUNCHLANE_GL_ENTRY)       \
        bool Load() {                  \
            bool ok = true;            \
            LIST(MUNCHLANE_GL_LOAD_ENTRY) \
            return ok;                 \
        }                              \
    }
