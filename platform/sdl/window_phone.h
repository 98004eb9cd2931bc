#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/services/phone/phone.h"

namespace rt {

class Runtime;
class SdlBackend;

// The phone utilities of the desktop window and the web page: the screenshot is the canvas as
// last drawn, the clipboard is the system's, a link goes to the desktop's opener or a new tab
// (rt::openUrl). A desktop has no share sheet: the message goes to the clipboard and `onShare`
// (the game's window sets it: rt::SharePanel) shows what was shared over the game.
class WindowPhone final : public Cloneable<WindowPhone>, public Phone {
  public:
    // The window must outlive the phone.
    explicit WindowPhone(SdlBackend& window) : window_(&window) {}

    // Written aside and renamed, so a failed write never leaves a broken picture in place.
    bool saveScreenshot(const std::filesystem::path& file) override;
    void share(const std::filesystem::path& image, const std::string& message,
               const std::string& subject) override;
    void setClipboardText(const std::string& text) override;
    bool openUrl(std::string_view url) override;

    std::function<void(const std::filesystem::path& image, const std::string& message,
                       const std::string& subject)>
        onShare;

  private:
    SdlBackend* window_;
};

// A persistent object "Phone" with the window's utilities.
WindowPhone& installWindowPhone(Runtime& runtime, SdlBackend& window);

}  // namespace rt
