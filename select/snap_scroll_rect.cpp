#include "select/snap_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "select/select_manager.h"

namespace selection {

namespace {
constexpr float kSnapDistance = 0.009f;  // closer than this, the glide lands exactly
constexpr float kRoundOff = 1e-6f;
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
            const rt::Vec2 left = targetPosition - next;
            if (std::hypot(left.x, left.y) < kSnapDistance) next = targetPosition;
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

void SnapScrollRect::beginDrag(const rt::PointerGesture& g) {
    ScrollView::beginDrag(g);
    dragging = true;
}

void SnapScrollRect::endDrag(const rt::PointerGesture& g) {
    ScrollView::endDrag(g);
    UpdateIndex();
    targetPosition = GetSnapPosition();
    dragging = false;
}

void SnapScrollRect::inspect(rt::Inspection& out) const {
    out.add("hIndex", static_cast<double>(hIndex));
    out.add("hPageNum", static_cast<double>(hPageNum));
    out.add("dragging", dragging);
}

}  // namespace selection
