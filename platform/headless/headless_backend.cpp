#include "platform/headless/headless_backend.h"

#include "platform/core/device.h"
#include "platform/core/runtime.h"

namespace rt {

void HeadlessBackend::pollInput(InputQueue& queue) {
    // Hand over everything; the runtime's queue splits it into frames.
    takeInjected(queue);
}

void HeadlessBackend::present(const Runtime& runtime) {
    ++frames_;
    if (recording_) collectDrawList(runtime, last_);
}

bool HeadlessBackend::saveScreenshot(const std::filesystem::path& file) {
    screenshots_.push_back(file);
    return false;
}

bool HeadlessBackend::openUrl(std::string_view url) {
    opened_.emplace_back(url);
    return isOpenableUrl(url);
}

Backend::AddedPicture HeadlessBackend::addPicture(std::string_view bytes) {
    AddedPicture added = Backend::addPicture(bytes);
    if (added.error.empty()) made_.insert(added.name);
    return added;
}

}  // namespace rt
