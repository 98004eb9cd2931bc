// What sharing shows where there is no share sheet (a desktop window, a web page): the message
// has gone to the clipboard, and a panel over the scene says so with the picture and the words
// that were shared. A press anywhere closes it and goes no further; so does time.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/scene/behaviour.h"

namespace rt {

class Object;

class SharePanel final : public Cloneable<SharePanel, Behaviour> {
  public:
    SharePanel() = default;
    explicit SharePanel(std::string caption) : caption(std::move(caption)) {}

    // Opens the panel in the scene on screen, replacing one still open. `image` may be empty or
    // unreadable: the words then take the panel's whole width.
    void show(const std::filesystem::path& image, const std::string& message,
              const std::string& subject);
    void close();
    bool isOpen() const { return !canvas_.expired(); }

    std::string caption = "Copied to the clipboard";  // in the player's language
    static constexpr double kShownFor = 6;            // seconds

  private:
    std::weak_ptr<Object> canvas_;
    std::string picture_;  // made from the image for this panel; removed with it
};

// A persistent object "SharePanel" with the panel.
SharePanel& installSharePanel(Runtime& runtime, std::string caption);

}  // namespace rt
