#pragma once
#include <string>
#include <vector>

#include "ads/ad_callbacks.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace rt {
class Label;
class Object;
}  // namespace rt

namespace selection {

class SnapScrollRect;
class StageSetManeger;

// Runs the stage-select screen: builds the pages of the current mode around the page seen last,
// replays the last puzzle result (melt, colour, advert, unlock), launches stages, pages through
// and returns to the title. The crystal, diamond, meter and rating operations live in their own
// files.
class SelectManager : public rt::Cloneable<SelectManager, rt::Behaviour>,
                      public ads::SelectAdListener {
  public:
    // Columns and rows of stage buttons on a page.
    static constexpr int BUTTON_NUM_X = 3;
    static constexpr int BUTTON_NUM_Y = 5;
    static constexpr int kStagesPerPage = BUTTON_NUM_X * BUTTON_NUM_Y;
    static constexpr float kPageWidth = 640;
    static constexpr float kPageHeight = 1040;

    void start() override;
    void update() override;

    // --- pages ---------------------------------------------------------------------------
    std::string GetStageData(int stage) const;
    bool isClearStage(int stage) const;
    rt::Color GetPageColor(int page) const;
    void GeneratePageObj();
    void GeneratePageObj(int page);
    void UpdatePageActivity(int page);

    // --- launch, replay, paging, leaving -------------------------------------------------
    void PushStageButton(int stage);
    void LoadPuzzleScene(int stage);
    void MeltStageButton();
    void TurnToColor();
    void ShowInterAD();
    void HideInterAD() override;
    void Unlockpage();
    void HideUIblocker();
    void PlayPirorin();
    void PlayUnlock();
    void GoNextPage();
    void GoPrevPage();
    void PushTitleButton();
    void LoadTitleScene();

    // --- fields --------------------------------------------------------------------------
    std::vector<rt::Color> gradient;  // colour keys spread evenly over 0..1
    rt::Object* StageSetPrefab = nullptr;
    rt::Object* titleButton = nullptr;
    rt::Object* UIRoot = nullptr;
    rt::Object* scrollView = nullptr;
    rt::Object* contentView = nullptr;
    rt::Object* imageFront = nullptr;
    rt::Object* titleText = nullptr;
    rt::Object* nextBtn = nullptr;
    rt::Object* prevBtn = nullptr;
    rt::Object* pageText = nullptr;
    rt::Object* diaBtn = nullptr;
    rt::Object* btnText = nullptr;
    rt::Object* whiteFade = nullptr;
    rt::Object* char1 = nullptr;
    rt::Object* char2 = nullptr;
    std::string push, shine, click, pirorin, unlock;
    int clearPageNum = 0;
    std::vector<rt::Object*> pageObj;
    std::vector<bool> isClear;
    int lastClear = -1;
    int lastPage = 0;
    int unlockedPage = 0;
    int unlockedPageLimit = 20;
    std::vector<std::string> stageDataText;
    int numOfStages = 0;
    int pageNum = 0;
    int genIdx = 0;
    std::vector<int> genPageNo;
    int gameMode = 0;
    std::string ISCLEAR = "ISCLEAR1";
    std::string LASTCLEAR = "LASTCLEAR1";
    std::string LASTPAGE = "LASTPAGE1";
    std::string UNLOCKEDPAGE = "UNLOCKEDPAGE1";
    int64_t lastDateTime = 0;  // UTC ticks (progress date stamp) of the last diamond time check

    // --- currencies: crystals, diamonds, meter, rating ---
    // (fields and operations of the crystal, diamond, meter and rating files)

    // --- end of currencies ---

  private:
};

}  // namespace selection
