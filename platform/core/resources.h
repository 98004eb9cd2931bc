#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class Object;
class Runtime;

// Named resources: texts from the resource folder, and templates made by registered builders.
// A template resource is built once, on first use, and kept for the life of the runtime.
class Resources {
  public:
    Resources(Runtime& runtime, std::filesystem::path root)
        : rt_(runtime), root_(std::move(root)) {}
    const std::filesystem::path& root() const { return root_; }
    void setRoot(std::filesystem::path root) { root_ = std::move(root); }

    // The text resource `name` (the file root/name, or root/name.txt); nullopt when missing.
    std::optional<std::string> text(std::string_view name) const;
    // Path of a picture or sound resource with one of the given extensions, if it exists.
    std::optional<std::filesystem::path> file(std::string_view name,
                                              std::initializer_list<const char*> exts) const;

    using TemplateBuilder = std::function<void(Runtime&, Object& root)>;
    void registerTemplate(std::string name, TemplateBuilder build);
    // The template `name`, built on first use; nullptr when none is registered.
    Object* loadTemplate(std::string_view name);

  private:
    Runtime& rt_;
    std::filesystem::path root_;
    std::map<std::string, TemplateBuilder, std::less<>> builders_;
    std::map<std::string, Object*, std::less<>> built_;
};

}  // namespace rt
