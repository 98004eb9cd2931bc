#include "select/snap_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "select/select_manager.h"

namespace selection {

namespace {
constexpr float kRoundOff = 1e-6f;
constexpr float kOnAPage = 1e-3f;  // a position this close to a page stands on it
// The step between n pages; a single page (or none) has no step at all.
float perPage(int n) {
    return n > 1 ? 1.0f / static_cast<float>(n - 1) : 0.0f;
}
}  // namespace

SnapScrollRect::SnapScrollRect() {
    horizontal = true;
    vertical = false;
}

void SnapScrollRect::awake() {
    hPerPage = perPage(hPageNum);
    vPerPage = perPage(vPageNum);
}

void SnapScrollRect::start() {
    targetPosition = GetSnapPosition();
    selectManager = runtime().find("SelectManager");
}

rt::Vec2 SnapScrollRect::GetSnapPosition() const {
    const rt::Vec2 now = normalizedPosition();
    return {horizontal && hPageNum >= 1 ? hPerPage * static_cast<float>(hIndex) : now.x,
            vertical && vPageNum >= 1 ? vPerPage * static_cast<float>(vIndex) : now.y};
}

void SnapScrollRect::update() {
    if (!dragging) {
        const rt::Vec2 now = normalizedPosition();
        // The position is read back from the content's place, so "there" allows its rounding.
        const rt::Vec2 gap = targetPosition - now;
        if (std::abs(gap.x) > kRoundOff || std::abs(gap.y) > kRoundOff) {
            const float t = std::min(1.0f, smoothness * static_cast<float>(runtime().time().delta));
            rt::Vec2 next = now + (targetPosition - now) * t;
            // The way left in pages, whatever the number of pages: the landing is no step.
            const rt::Vec2 left = targetPosition - next;
            const float pagesX = hPerPage > 0 ? left.x / hPerPage : 0;
            const float pagesY = vPerPage > 0 ? left.y / vPerPage : 0;
            if (std::hypot(pagesX, pagesY) < kSnapPages) next = targetPosition;
            setNormalizedPosition(next);
        }
    }
    if (forcePositionUpdate) {
        forcePositionUpdate = false;
        targetPosition = GetSnapPosition();
    }
    UpdateIndex();
}

void SnapScrollRect::UpdateIndex() {
    const rt::Vec2 now = normalizedPosition();
    // A single page has no step to compare with: it stays the current page.
    if (horizontal && hPageNum >= 1 && hPerPage > 0) {
        const float d = now.x / hPerPage - static_cast<float>(hIndex);
        if (d >= scrollWeight) {
            hIndex = std::min(hIndex + 1, hPageNum - 1);
            UpdatePageObject();
        } else if (d <= -scrollWeight) {
            hIndex = std::max(hIndex - 1, 0);
            UpdatePageObject();
        }
    }
    if (vertical && vPageNum >= 1 && vPerPage > 0) {
        const float d = now.y / vPerPage - static_cast<float>(vIndex);
        if (d >= scrollWeight)
            ++vIndex;
        else if (d <= -scrollWeight)
            --vIndex;
        vIndex = std::clamp(vIndex, 0, vPageNum - 1);
    }
}

void SnapScrollRect::UpdatePageObject() {
    if (onPageChanged) {
        onPageChanged(hIndex);
        return;
    }
    if (!selectManager || selectManager->destroyed())
        selectManager = runtime().find("SelectManager");
    if (!selectManager) return;
    if (SelectManager* m = selectManager->get<SelectManager>()) m->UpdatePageActivity(hIndex);
}

void SnapScrollRect::ScrollTo(int x, int y) {
    hIndex = x;
    vIndex = y;
    forcePositionUpdate = true;
}

void SnapScrollRect::ScrollToNext() {
    ++hIndex;
    forcePositionUpdate = true;
}

void SnapScrollRect::ScrollToPrev() {
    --hIndex;
    forcePositionUpdate = true;
}

void SnapScrollRect::onMove(const rt::PointerGesture& g) {
    ScrollView::onMove(g);
    if (dragging) trackFinger(g.position.x);
}

void SnapScrollRect::onRelease(const rt::PointerGesture& g) {
    if (dragging) {
        trackFinger(g.position.x);
        flick_ = flickAt(g);
    }
    ScrollView::onRelease(g);
}

void SnapScrollRect::trackFinger(float x) {
    const double now = runtime().time().time;
    std::erase_if(finger_, [now](const FingerSample& s) { return s.time < now - kFlickWindow; });
    finger_.push_back({now, x});
}

int SnapScrollRect::flickAt(const rt::PointerGesture& g) const {
    if (!horizontal || finger_.size() < 2 || hPerPage <= 0) return 0;
    const FingerSample& from = finger_.front();
    const FingerSample& to = finger_.back();
    const double seconds = to.time - from.time;
    if (seconds <= 0) return 0;
    const double speed = (to.x - from.x) / seconds;
    if (std::abs(speed) < kFlickSpeed || std::abs(g.position.x - g.start.x) < kFlickDistance)
        return 0;
    return speed < 0 ? 1 : -1;  // the finger goes left: the pages move on
}

void SnapScrollRect::beginDrag(const rt::PointerGesture& g) {
    ScrollView::beginDrag(g);
    dragging = true;
    dragStartPage_ = hIndex;
    finger_.clear();
    trackFinger(g.position.x);
}

void SnapScrollRect::endDrag(const rt::PointerGesture& g) {
    ScrollView::endDrag(g);
    UpdateIndex();
    // A flick that stays within a page of where it began turns to the next page past the
    // content in its direction; other drags end on the page they reached.
    const float at = normalizedPosition().x / std::max(hPerPage, kRoundOff);
    if (flick_ != 0 && std::abs(at - static_cast<float>(dragStartPage_)) < 1) {
        const int page = flick_ > 0 ? static_cast<int>(std::floor(at + kOnAPage)) + 1
                                    : static_cast<int>(std::ceil(at - kOnAPage)) - 1;
        // As an arrow does: the page is reported as the glide reaches it.
        hIndex = std::clamp(page, 0, hPageNum - 1);
    }
    flick_ = 0;
    finger_.clear();
    targetPosition = GetSnapPosition();
    dragging = false;
}

void SnapScrollRect::inspect(rt::Inspection& out) const {
    out.add("hIndex", static_cast<double>(hIndex));
    out.add("hPageNum", static_cast<double>(hPageNum));
    out.add("dragging", dragging);
}

}  // namespace selection
