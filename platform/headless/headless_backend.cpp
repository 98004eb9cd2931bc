#include "platform/headless/headless_backend.h"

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

Backend::AddedPicture HeadlessBackend::addPicture(std::string_view bytes) {
    AddedPicture added = Backend::addPicture(bytes);
    if (added.error.empty()) made_.insert(added.name);
    return added;
}

}  // namespace rt
