/*
 * Shows the shared picture and words in a panel over the scene until a press or a timer closes it.
 * show closes any earlier panel, builds the canvas from the back to the front and starts the timer
 * last; close undoes all of it: the timer, the canvas and the picture handed to the backend. It
 * may be called with nothing open, which is how show begins.
 */
#include "platform/services/share/share_panel.h"

#include <fstream>
#include <iterator>

#include "platform/core/runtime.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/canvas.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"

namespace rt {
namespace {

constexpr int kSortOrder = 1001;  // above every scene canvas and the rating request
constexpr Vec2 kBox{592, 409};
constexpr float kBorder = 4, kPad = 16, kCaptionHeight = 26;
constexpr Color kFrame{143 / 255.f, 211 / 255.f, 242 / 255.f, 1};
constexpr Color kCard{1, 253 / 255.f, 246 / 255.f, 1};
constexpr Color kPictureEdge{180 / 255.f, 190 / 255.f, 205 / 255.f, 1};
constexpr Color kWords{40 / 255.f, 36 / 255.f, 64 / 255.f, 1};
constexpr Color kCaption{30 / 255.f, 100 / 255.f, 150 / 255.f, 1};

// The message as a person reads it: without trailing blank lines or a lone "." closing it (share
// sheets keep a message's last lines only when something follows them).
std::string readableMessage(std::string m) {
    auto trimEnd = [&m] {
        while (!m.empty() && (m.back() == '\n' || m.back() == ' ' || m.back() == '\r'))
            m.pop_back();
    };
    trimEnd();
    // With "Look!", a blank line and then a lone dot, the last newline and the dot go, and the
    // second trim takes the newline left over, giving "Look!". A message that is just a dot has no
    // newline and is kept.
    const size_t lastLine = m.rfind('\n');
    if (lastLine != std::string::npos && m.substr(lastLine + 1) == ".") {
        m.erase(lastLine);
        trimEnd();
    }
    return m;
}

std::string fileBytes(const std::filesystem::path& file) {
    // A file that cannot be opened yields an empty string, not an error, so the caller finds out
    // when the picture is made.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A plain rectangle that lets presses through to the catcher behind the panel.
Object& patch(Runtime& rt, const std::string& name, Object& parent, Vec2 size, Vec2 at, Color color,
              const std::string& picture = {}) {
    Object& o = kit::uiObject(rt, name, parent, size, {0.5f, 0.5f}, at);
    o.add<Image>(picture, color).raycastTarget = false;
    return o;
}

}  // namespace

void SharePanel::show(const std::filesystem::path& image, const std::string& message,
                      const std::string& subject) {
    // Has to come before the members are overwritten, or the earlier panel's picture name would be
    // lost and never removed.
    close();
    Runtime& rt = runtime();
    Object& canvas = kit::canvas(rt, "SharePanel");
    canvas.get<Canvas>()->sortOrder = kSortOrder;
    canvas_ = canvas.weak();
    Object& catcher = kit::fullScreen(rt, "ShareDimmer", canvas, "", {0, 0, 0, 0.4f});
    // The patches drawn above ignore presses, so one on the card ends up here as well.
    catcher.add<Button>([this] { close(); });

    patch(rt, "ShareShadow", canvas, kBox, {0, -6}, {20 / 255.f, 24 / 255.f, 40 / 255.f, 0.35f});
    Object& box = patch(rt, "ShareBox", canvas, kBox, {}, kFrame);
    // The frame is simply the part of the box the card leaves uncovered: 592 by 409 less 4 on each
    // side gives a card of 584 by 401.
    const Vec2 card{kBox.x - 2 * kBorder, kBox.y - 2 * kBorder};
    patch(rt, "ShareCard", box, card, {}, kCard);

    // The picture on the left, as tall as the card allows, in its own proportions.
    const float innerH = card.y - 2 * kPad - kCaptionHeight;
    const float top = card.y / 2 - kPad, left = -card.x / 2 + kPad;
    float textLeft = left;
    if (!image.empty()) {
        const Backend::AddedPicture made = rt.backend().addPicture(fileBytes(image));
        // The height is tested because it divides below. On failure textLeft stays at the left
        // padding, which gives the words the full 552 units.
        if (made.error.empty() && made.height > 0) {
            picture_ = made.name;
            // A square picture becomes 343 wide: the text then starts at -276 + 343 + 16 = 83 and
            // has 276 - 83 = 193 units left.
            const float w = innerH * static_cast<float>(made.width) / made.height;
            const Vec2 at{left + w / 2, top - innerH / 2};
            patch(rt, "SharePictureEdge", box, {w + 2, innerH + 2}, at, kPictureEdge);
            patch(rt, "SharePicture", box, {w, innerH}, at, {}, picture_);
            textLeft += w + kPad;
        }
    }
    // The heading and the message beside the picture; a long one shrinks to fit.
    const float textW = card.x / 2 - kPad - textLeft;
    // A subject becomes the first line; without one there is no empty line above the message.
    const std::string words = readableMessage(subject.empty() ? message : subject + "\n" + message);
    Object& text = kit::label(rt, "ShareMessage", box, words, 20, {textW, innerH}, {0.5f, 0.5f},
                              {textLeft + textW / 2, top - innerH / 2});
    text.get<Label>()->align = Label::Align::Left;
    text.get<Label>()->color = kWords;
    const float captionW = card.x - 2 * kPad;
    Object& note = kit::label(rt, "ShareCaption", box, caption, 18, {captionW, kCaptionHeight},
                              {0.5f, 0.5f}, {0, -card.y / 2 + kPad + kCaptionHeight / 2});
    note.get<Label>()->align = Label::Align::Left;
    note.get<Label>()->color = kCaption;

    cancelInvoke("close");
    // The name lets close cancel this timer. Otherwise the timer of a panel closed early would
    // also close the one opened after it.
    invoke(
        kShownFor, [this] { close(); }, "close");
}

void SharePanel::close() {
    cancelInvoke("close");
    if (auto canvas = canvas_.lock()) runtime().destroy(*canvas);
    canvas_.reset();
    // Does not depend on the canvas, so the picture is given back even when the canvas has already
    // gone.
    if (!picture_.empty()) runtime().backend().removePicture(picture_);
    picture_.clear();
}

SharePanel& installSharePanel(Runtime& runtime, std::string caption) {
    Object& o = runtime.create("SharePanel");
    runtime.dontDestroyOnLoad(o);
    return o.add<SharePanel>(std::move(caption));
}

}  // namespace rt
