#pragma once
#include "platform/base/math.h"
#include "platform/ui/ui.h"

namespace selection {

// A scroll view that always comes to rest exactly on a page. A drag is followed by the finger;
// when it ends, the view glides to the page the drag reached (one page on once the drag went
// `scrollWeight` pages past the current one). The select screen moves it by writing hIndex and
// forcePositionUpdate. Every change of the horizontal page is reported to the "SelectManager".
class SnapScrollRect : public rt::Cloneable<SnapScrollRect, rt::ScrollView> {
  public:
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

  protected:
    void beginDrag(const rt::PointerGesture& g) override;
    void endDrag(const rt::PointerGesture& g) override;
};

}  // namespace selection
