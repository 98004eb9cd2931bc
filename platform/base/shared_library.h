#pragma once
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

}  // namespace rt
