/*
 * Looks up resource files under the root folder and builds templates on demand. A template needs
 * its builder registered before loadTemplate first asks for it; later calls return the same object
 * from built_.
 */
#include "platform/core/resources.h"

#include <fstream>
#include <sstream>

#include "platform/core/runtime.h"
#include "platform/scene/object.h"

namespace rt {

std::optional<std::string> Resources::text(std::string_view name) const {
    for (const char* ext : {"", ".txt"}) {
        const std::filesystem::path p = root_ / (std::string(name) + ext);
        // With an error code, a failed lookup counts as not found instead of throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(p, ec)) continue;
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> Resources::file(
    std::string_view name, std::initializer_list<const char*> exts) const {
    for (const char* ext : exts) {
        const std::filesystem::path p = root_ / (std::string(name) + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

void Resources::registerTemplate(std::string name, TemplateBuilder build) {
    // Registering a name again replaces its builder, but a template already built stays as it is.
    builders_[std::move(name)] = std::move(build);
}

Object* Resources::loadTemplate(std::string_view name) {
    if (auto it = built_.find(name); it != built_.end()) return it->second;
    auto b = builders_.find(name);
    if (b == builders_.end()) return nullptr;
    Object& root = rt_.createTemplate(std::string(name));
    // Without this the next scene load would destroy the template and leave built_ with a dangling
    // pointer.
    rt_.dontDestroyOnLoad(root);
    b->second(rt_, root);
    built_.emplace(std::string(name), &root);
    return &root;
}

}  // namespace rt
