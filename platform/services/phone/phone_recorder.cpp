/*
 * Each screenshot, share and link request is appended to a list and answered at once, without
 * asking the system for anything.
 */
#include "platform/services/phone/phone_recorder.h"

#include "platform/core/device.h"
#include "platform/core/runtime.h"

namespace rt {

bool PhoneRecorder::saveScreenshot(const std::filesystem::path& file) {
    screenshots_.push_back(file);
    return screenshotsSucceed;
}

void PhoneRecorder::share(const std::filesystem::path& image, const std::string& message,
                          const std::string& subject) {
    shares_.push_back({image, message, subject});
}

bool PhoneRecorder::openUrl(std::string_view url) {
    // Stored before it is judged, so a link that gets false as its answer is listed too.
    opened_.emplace_back(url);
    return isOpenableUrl(url);
}

PhoneRecorder& installPhoneRecorder(Runtime& runtime) {
    Object& o = runtime.create("Phone");
    runtime.dontDestroyOnLoad(o);
    return o.add<PhoneRecorder>();
}

}  // namespace rt
