#include "platform/headless_backend.h"

#include "platform/device.h"
#include "platform/runtime.h"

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

bool HeadlessBackend::openUrl(const std::string& url) {
    urls_.push_back(url);
    return isOpenableUrl(url);
}

}  // namespace rt
