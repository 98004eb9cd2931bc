#pragma once
#include <map>
#include <memory>
#include <string>

namespace rt {

// A shared library opened while the program runs (dlopen), for libraries a program can start
// without and loads once it needs them. Kept open for the life of the process: the libraries
// opened this way start threads and keep global state that must not be unmapped under them.
class SharedLibrary {
  public:
    // Opens `file` (a file name as the dynamic loader looks it up, e.g. "libcurl.so.4").
    // `Binding::Lazy` resolves a function the first time it is called, as for a linked
    // library: a library with a large tree of its own then opens sooner.
    enum class Binding { Now, Lazy };
    explicit SharedLibrary(std::string file, Binding binding = Binding::Now);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    const std::string& file() const { return file_; }
    // Why the library or the last symbol asked for could not be found; empty while all is well.
    const std::string& error() const { return error_; }

    // Points `function` at the library's symbol `name`; false (and error() says which) when the
    // library has no such symbol.
    template <class F>
    bool bind(F*& function, const char* name) {
        function = reinterpret_cast<F*>(symbol(name));
        return function != nullptr;
    }

  private:
    void* symbol(const char* name);

    std::string file_;
    void* handle_ = nullptr;
    std::string error_;
};

// A library's functions as one table (`Api`), with the library kept open for them.
template <class Api>
struct BoundLibrary {
    std::unique_ptr<SharedLibrary> library;  // null where the library is linked in
    Api api{};
    std::string error;  // empty when api is whole
};

// The table `bind(file)` makes the first time `file` is asked for, and the same one after:
// null (and *error says why) when it could not be made whole. Never freed, as the libraries
// stay open. Callers on several threads hold a lock of their own.
template <class Api, class Bind>
const Api* bindOnce(const std::string& file, std::string* error, Bind bind) {
    static auto* bound = new std::map<std::string, BoundLibrary<Api>>;
    auto it = bound->find(file);
    if (it == bound->end()) it = bound->emplace(file, bind(file)).first;
    if (it->second.error.empty()) return &it->second.api;
    if (error) *error = it->second.error;
    return nullptr;
}

}  // namespace rt
