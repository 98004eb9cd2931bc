#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/services/phone/phone.h"

namespace rt {

class Runtime;

// The phone utilities of headless runs and tests: every call is recorded and nothing reaches
// the machine. There is no picture to write without a window, so a screenshot reports false
// (unless a test says the phone took it); a link reports whether a real opener would have been
// asked.
class PhoneRecorder final : public Cloneable<PhoneRecorder>, public Phone {
  public:
    struct ShareRequest {
        std::filesystem::path image;
        std::string message, subject;
    };

    bool saveScreenshot(const std::filesystem::path& file) override;
    void share(const std::filesystem::path& image, const std::string& message,
               const std::string& subject) override;
    void setClipboardText(const std::string& text) override { clipboard_ = text; }
    bool openUrl(std::string_view url) override;

    // Screenshots asked for, shares and pages asked to open, oldest first.
    const std::vector<std::filesystem::path>& screenshots() const { return screenshots_; }
    const std::vector<ShareRequest>& shares() const { return shares_; }
    const std::vector<std::string>& openedUrls() const { return opened_; }
    const std::string& clipboard() const { return clipboard_; }

    bool screenshotsSucceed = false;  // what saveScreenshot answers

  private:
    std::vector<std::filesystem::path> screenshots_;
    std::vector<ShareRequest> shares_;
    std::vector<std::string> opened_;
    std::string clipboard_;
};

// A persistent object "Phone" with a recorder.
PhoneRecorder& installPhoneRecorder(Runtime& runtime);

}  // namespace rt
