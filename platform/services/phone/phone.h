#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace rt {

// The utilities a phone's system offers an app: a screenshot, the share sheet, the clipboard
// and opening a link. They come from one place (the window, the phone's shell), so they are
// one service: the window's own in a window, a recorder in headless runs. Every call returns at
// once; none reports back later.
class Phone {
  public:
    virtual ~Phone() = default;
    // Writes a PNG of the last drawn frame; false when it could not.
    virtual bool saveScreenshot(const std::filesystem::path& file) = 0;
    // The system's share sheet with a picture (none when empty) and a message. A desktop has
    // no share sheet and shows a panel instead.
    virtual void share(const std::filesystem::path& image, const std::string& message,
                       const std::string& subject) = 0;
    // Puts text on the system clipboard.
    virtual void setClipboardText(const std::string& text) = 0;
    // Opens a web page in the browser or store: only http, https and mailto (rt::isOpenableUrl),
    // never through a shell; false when nothing could be started.
    virtual bool openUrl(std::string_view url) = 0;
};

}  // namespace rt
