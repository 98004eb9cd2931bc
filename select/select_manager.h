#pragma once
#include <string>
#include <vector>

#include "ads/ad_callbacks.h"
#include "platform/base/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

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
    // The album of coloured pages (select/select_manager_album.cpp): its button shows once a page
    // of any mode is in colour, and opens the album on the page in view.
    void ShowAlbumButton();
    void PushAlbumButton();

    // --- fields --------------------------------------------------------------------------
    rt::ColorGradient gradient;
    rt::Object* StageSetPrefab = nullptr;
    rt::Object* titleButton = nullptr;
    rt::Object* albumButton = nullptr;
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
    rt::TweenHandle btnAnim;  // the arrow press pulse
    int gameMode = 0;
    std::string ISCLEAR = "ISCLEAR1";
    std::string LASTCLEAR = "LASTCLEAR1";
    std::string LASTPAGE = "LASTPAGE1";
    std::string UNLOCKEDPAGE = "UNLOCKEDPAGE1";
    int64_t lastDateTime = 0;  // UTC ticks (progress date stamp) of the last diamond time check

    // --- currencies: crystals, diamonds, meter, rating ---
    // Called by the set-up, the replay and the launch; defined in the currency files.
    void SetRewardButtonLabel();         // set-up step 1
    void LoadCurrencies();               // set-up step 7: stored counts, shown
    void LoadDiamondClock();             // set-up step 9
    void ResetDiamondClock();            // lastDateTime = now, saved
    rt::Routine UpdateDiamondDisplay();  // started when the white cover has faded out
    void CurrencyUpdate();               // every frame: reward button, accrual, video cover
    // What the dump shows of the currencies (held, cap, lit slots, reward button).
    void inspectCurrencies(rt::Inspection& out) const;

    // Crystals (select/crystals.cpp).
    static constexpr float CRYSTAL_GAP_TIME = 0.05f;
    void MakeCrystal();
    void FlyCrystal(int i, rt::Object& obj, int btnNo, int baseCrystal);
    void GetCrystal();
    void SetCrystalDisplay();
    void ShowCrystalGetEffect();
    void ShowCrystalCompEffect();

    // Diamonds (select/diamonds*.cpp).
    static constexpr int DIAMOND_RESPAWN_TIME = 300;
    static constexpr int INIT_HAVE_DIAMOND = 15;
    static constexpr int INIT_MAX_DIAMOND = 15;
    bool CanUseDiamond();
    void LoseDiamond();
    void FlyDiamond(int stageNo);
    void GetDiamond();
    void MakeDiamond(int num);
    void FlyDiamond2(int i, rt::Object& obj);
    void SetTimeSpawnDiamond();
    void SetDiamondDisplay();
    void ShowDiamondGetEffect();
    void ShowDiamondLoseEffect();
    void PushDiaButton();
    void OpenRewardMovie();
    void CloseRewardMovie() override;
    void GetReward() override;

    // Mode meter and messages (select/meter.cpp).
    void ShowMeter();
    void ShowMeterToMode();
    void ShowMeterToEnd();
    void ShowMessageWindow(float time);
    void ShowMessage(const std::string& mes);
    void ShowNewModeMessage();
    void EmphasisTitleButton();
    void ShowModeClearMessage();

    // Rating request (select/rating.cpp).
    void ShowRequestRating();
    void RatingCallback(int action);

    // Scene-set fields of the currencies.
    std::string getCrystal, shine3, canNot, glass, getDiamond, popup, noiz, shine2, alert;
    rt::Object* diamondDisplay = nullptr;
    std::vector<rt::Object*> havingCrystal;
    rt::Object* crystalCompEffPrefab = nullptr;
    rt::Object* getCrystalPrefab = nullptr;
    rt::Object* crystalSparkPrefab = nullptr;
    rt::Object* numOfHavingDiamond = nullptr;
    rt::Object* numOfMaxDiamond = nullptr;
    rt::Object* diamondGetEffPrefab = nullptr;
    rt::Object* diamondLoseEffPrefab = nullptr;
    rt::Object* flyDiamondEffPrefab = nullptr;
    rt::Object* hitDiamondEffPrefab = nullptr;
    rt::Object* getDiamondPrefab = nullptr;
    rt::Object* noizObj = nullptr;
    rt::Object* ClearMessPrefab = nullptr;
    rt::Object* messWindow = nullptr;
    rt::Object* messText = nullptr;
    rt::Object* messText2 = nullptr;
    rt::Object* meter = nullptr;
    // The held-count label's jump when no diamond is left, in canvas units above its rest.
    float noDiamondJump = 12;
    // Where gained diamonds pop up in UIRoot: above the bottom strip and the banner advert.
    float popUpY = -370;

    // State of the currencies.
    int currentCrystal = 0;
    int displayCrystal = 0;
    int currentHavingDiamond = INIT_HAVE_DIAMOND;
    int displayHavingDiamond = INIT_HAVE_DIAMOND;
    int currentMaxDiamond = INIT_MAX_DIAMOND;
    int displayMaxDiamond = INIT_MAX_DIAMOND;
    int numOfPushing = 0;
    bool isGetReward = false;
    bool isNeedCloseNoiz = false;
    float heldLabelRestY = 0;  // the held-count label's local y when the screen started

  private:
    void crystalStep();  // the display routine's steps
    void diamondStep();
    void closeVideoCover();  // the per-frame close of the reward video's cover
    void showMeterPlan(const std::string& caption, void (SelectManager::*finale)(),
                       const char* finaleName);

  public:
    // --- end of currencies ---

    void inspect(rt::Inspection& out) const override;

  private:
    SnapScrollRect* scroller() const;
    // The page's set, or nullptr while the page has not been generated.
    StageSetManeger* pageSet(int page) const;
    void placePage(int page);
    // Stages of the page not yet cleared (what its buttons would be), from the cleared flags.
    int buttonsLeftOn(int page) const;
    // An unlock was cut short (the app ended during the advert, say): the page of the highest
    // cleared stage is the highest unlocked one and has no button left.
    bool unlockCutShort() const;
    // Every page up to the highest unlocked one is complete: the next may unlock.
    bool unlockedPagesComplete() const;
    void setPageText(int page);
    void pageArrow(rt::Object* arrow, int step);
    // Sends the scroller to a page (horizontal only) and makes it glide there.
    void scrollToPage(int page);
};

}  // namespace selection
