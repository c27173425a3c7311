#pragma once
// The software GL driver, loaded at run time, keeps blocks it never hands back (strings of its shader
// compiler, its own tables). Under the leak checker, a test that opens a real GL context in its own
// process holds one of these while it runs: what is allocated on its thread meanwhile is not counted
// as leaked. Everything else the sanitizers check (use after free, overflows, undefined behaviour)
// stays on.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
struct GlDriverAllocationsIgnored {
    GlDriverAllocationsIgnored() { __lsan_disable(); }
    ~GlDriverAllocationsIgnored() { __lsan_enable(); }
    GlDriverAllocationsIgnored(const GlDriverAllocationsIgnored&) = delete;
    GlDriverAllocationsIgnored& operator=(const GlDriverAllocationsIgnored&) = delete;
};
#else
struct GlDriverAllocationsIgnored {
    GlDriverAllocationsIgnored() {}  // nothing to hold here; user-provided so a guard is not "unused"
};
#endif
