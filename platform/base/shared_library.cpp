/*
 * Opens a library in the constructor and looks up its functions by name afterwards; failures are
 * kept as text in error_ rather than thrown, and the handle is never closed.
 */
#include "platform/base/shared_library.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define KOROKUJI_HAS_DLOPEN 1
#endif

#include <utility>

namespace rt {

SharedLibrary::SharedLibrary(std::string file, Binding binding) : file_(std::move(file)) {
#ifdef KOROKUJI_HAS_DLOPEN
    // Local: the library's symbols serve this program's lookups only, never another library's.
    handle_ = dlopen(file_.c_str(), (binding == Binding::Lazy ? RTLD_LAZY : RTLD_NOW) | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = why ? why : file_ + ": cannot be opened";
    }
#else
    (void)binding;
    error_ = file_ + ": this platform loads no libraries at run time";
#endif
}

void* SharedLibrary::symbol(const char* name) {
    // After a failed open error_ is left as the constructor wrote it, so it still tells why the
    // library is absent.
    if (!handle_) return nullptr;
#ifdef KOROKUJI_HAS_DLOPEN
    dlerror();
    void* found = dlsym(handle_, name);
    if (!found) error_ = file_ + " has no " + name;
    return found;
#else
    (void)name;
    return nullptr;
#endif
}

}  // namespace rt
