// Preloaded into quillpop: opens QUILLPOP_E2E_LONG_PATH_TARGET in place of any path too long
// for Linux, so that a dictionary path of more than 8000 bytes can be used at all.
#include <dlfcn.h>
#include <limits.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" FILE *fopen(const char *path, const char *mode) {
    using Open = FILE *(*)(const char *, const char *);
    static Open real_fopen = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "fopen"));
    const char *target = std::getenv("QUILLPOP_E2E_LONG_PATH_TARGET");
    if (target && std::strlen(path) >= PATH_MAX) path = target;
    return real_fopen(path, mode);
}
