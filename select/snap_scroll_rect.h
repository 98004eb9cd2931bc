#pragma once
#include <functional>
#include <vector>

#include "platform/base/math.h"
#include "platform/ui/ui.h"

namespace selection {

// A scroll view that always comes to rest exactly on a page. A drag is followed by the finger;
// when it ends, the view glides to the page the drag reached (one page on once the drag went
// `scrollWeight` pages past the current one). A quick flick that stays within a page of where it
// began turns one page in its direction, however short it was. The select screen moves it by
// writing hIndex and forcePositionUpdate. Every change of the horizontal page is reported to the
// "SelectManager".
class SnapScrollRect : public rt::Cloneable<SnapScrollRect, rt::ScrollView> {
  public:
    // The glide lands exactly once it is this close to its page, in pages: under a canvas unit
    // as the select screen draws its pages, too little to be seen as a step.
    static constexpr float kSnapPages = 0.002f;
    // A release is a flick when the finger moved this fast (canvas units per second) over the
    // last kFlickWindow seconds and at least kFlickDistance canvas units since the press.
    static constexpr float kFlickSpeed = 700;
    static constexpr double kFlickWindow = 0.1;
    static constexpr float kFlickDistance = 40;

    SnapScrollRect();

    int hIndex = 0;
    int vIndex = 0;
    int hPageNum = 3;
    int vPageNum = 0;
    float smoothness = 10;
    float scrollWeight = 0.1f;
    rt::Vec2 targetPosition{};
    float hPerPage = 0;  // normalised distance between pages; 0 while there is a single page
    float vPerPage = 0;
    bool forcePositionUpdate = false;
    rt::Object* selectManager = nullptr;
    // Where page changes go instead of the "SelectManager" (another screen of pages: the album).
    std::function<void(int)> onPageChanged;

    // The page step comes from the page counts when the object first becomes active.
    void awake() override;
    void start() override;
    void update() override;

    rt::Vec2 GetSnapPosition() const;
    void UpdateIndex();
    void UpdatePageObject();
    void ScrollTo(int x, int y);
    void ScrollToNext();
    void ScrollToPrev();

    void inspect(rt::Inspection& out) const override;

    void onMove(const rt::PointerGesture& g) override;
    void onRelease(const rt::PointerGesture& g) override;

  protected:
    void beginDrag(const rt::PointerGesture& g) override;
    void endDrag(const rt::PointerGesture& g) override;

  private:
    struct FingerSample {
        double time;
        float x;
    };
    // Where the finger was over the last moments of the drag.
    void trackFinger(float x);
    // +1 (on to the next page), -1 (back) or 0: the flick a release at `g` makes.
    int flickAt(const rt::PointerGesture& g) const;
    std::vector<FingerSample> finger_;
    int dragStartPage_ = 0;
    int flick_ = 0;
};

}  // namespace selection
