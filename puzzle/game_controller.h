#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_callbacks.h"
#include "platform/base/math.h"
#include "platform/core/device.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"
#include "puzzle/board.h"
#include "puzzle/board_laying.h"
#include "puzzle/play_context.h"
#include "puzzle/stage_string.h"

namespace rt {
class BoxHitArea;
class Label;
class Object;
}  // namespace rt

namespace play {

class Half;
class KeyboardCursor;
class Tile;

// The share button's message: the clock's text and, when the build has one, the store link.
std::string shareText(rt::Language language, const std::string& clock, const std::string& link);

// Runs the puzzle scene: builds and shuffles the board, checks it after every move, keeps the
// clock, shows the win panel, gives hints and leaves the scene.
class GameController : public rt::Cloneable<GameController, rt::Behaviour>,
                       public ads::PuzzleAdListener {
  public:
    // The live controller (set on the first frame), for tiles, halves and the ads controller.
    static inline GameController* data = nullptr;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void inspect(rt::Inspection& out) const override;

    // --- board (creation) ----------------------------------------------------------------
    void MakeRandomStage();
    void Generate();
    void SetTileColor();
    void SetTileCharacters();
    void SetCharacters();
    void BufferHalfs();
    rt::Object* findMatch(const std::string& name, const std::string& color) const;
    void RemoveTile(int tileNo);

    // --- start of play -------------------------------------------------------------------
    void StoreOriginalIdx();
    void Shuffle();
    bool isShuffleComplete();
    void StartGame();

    // --- tile handling -------------------------------------------------------------------
    void ExchangeTiles(rt::Object& obj1, rt::Object& obj2);
    void setActive(uint64_t tileID);
    void RotateRight();
    void RotateLeft();
    void PlayTap();
    void PlayMove();
    void PlayRotate();
    void PlayGood();
    void PlayMuch();
    void PlayShine();
    void PlayWin();
    // A turn the player asked for (a tap, a rotate button, a key): counted against par.
    void countTap();

    // --- checks --------------------------------------------------------------------------
    // The board check, `delay` seconds from now.
    rt::Routine checkTiles(float delay);
    bool isTileCorrect(int idx) const;
    int GetNumOfCorrectTiles() const;
    void LevelComplete();
    void CompFlash();
    // What the board says of `half` as it stands: matched, and free (no tile across its edge).
    struct HalfState {
        bool matched = false;
        bool free = true;
    };
    HalfState halfState(const Half& half) const;
    // Calls contactEnded on the halves of `tile` and on the halves they face.
    void endContacts(const Tile& tile);
    // Shows or hides the board's shadow under the cell at `at` (a carried tile's cell shows the
    // board, not a grey hole); `at` none: every shadow shown again.
    void showCellShadow(const rt::Vec3* at, bool shown);
    // The board in play: which tile stands on each cell and how far it is turned (none before
    // generation). Every move changes it first; the tiles show it.
    const puzzle::Board* board() const { return board_ ? &*board_ : nullptr; }
    // The grid position the tile stands on, or -1 for a tile the board does not hold.
    int cellOf(const Tile& tile) const;
    // How far the tile is turned on the board: clockwise quarter turns, 0 to 3.
    int quarterTurnsOf(const Tile& tile) const;
    // The board takes a turn of the tile, clockwise by `quarterTurns` (negative: to the left),
    // or turns it upright.
    void turnOnBoard(const Tile& tile, int quarterTurns);
    void turnUprightOnBoard(const Tile& tile);
    // The index in Tiles of the place on grid position `cell`, or -1 on a gap.
    int indexAtCell(int cell) const;
    // A hint's fix marker stands on the tile at Tiles[idx].
    bool isFixed(size_t idx) const;

    // --- play flow -----------------------------------------------------------------------
    void switchQuitUI();
    void ShowWInUI();
    void PushSelectButton();
    void PushTitleButton();
    void PushNextButton();
    void CloseInterstitial() override;
    void PushShareButton();
    void RestartLevel();
    void Go2Menu();
    void Go2NextLevel();
    void LoadTitleScene();
    void LoadSelectScene();
    void LoadPuzzleScene();
    void PushDebugClear();
    void DebugShowStage();
    rt::Routine SaveScreenshot();
    // The text shared with the screenshot.
    std::string shareMessage() const;

    // --- hints ---------------------------------------------------------------------------
    void PushHintButton();
    void OpenRewardMovie();
    void CloseRewardMovie() override;
    void GetReward() override;
    void CorrectOneTile();
    rt::Routine FixTile(int tileIdx, float delay);

    // --- fields --------------------------------------------------------------------------
    bool isMovable = false;
    rt::Object* RotateUI = nullptr;
    rt::Object* WinUI = nullptr;
    rt::Object* QuitUI = nullptr;
    rt::Object* WinEffects = nullptr;
    rt::Object* StageButton = nullptr;
    rt::Object* HintButton = nullptr;
    std::string tap, move, rotate, much, good, win, shine, tileLock, magic, push, noiz;
    rt::Object* whiteFade = nullptr;
    uint64_t activeTileID = 0;
    int goodTiles = 0;
    rt::Object* activeTile = nullptr;
    bool inDrag = false;
    bool complete = false;
    bool pause = false;
    bool replaceing = false;
    // Tiles[i] is the tile standing at Positions[i], kept in step with the board.
    std::vector<rt::Object*> Tiles;
    std::vector<rt::BoxHitArea*> Halves;
    std::vector<rt::Vec3> Positions;
    std::vector<rt::Color> tileColors;
    std::vector<rt::Object*> backPrefab;
    std::vector<std::string> winWordsJP, winWordsEN;
    std::vector<std::string> winWords;
    rt::Object* TilePrefab = nullptr;
    tileElement blueHalfs, greenHalfs, redHalfs, yellowHalfs;
    rt::Object* FixTilePrefab = nullptr;
    rt::Object* centerPinPrefab = nullptr;
    rt::Object* tileShadowPrefab = nullptr;
    int width = 0;
    int height = 0;
    std::vector<fullSlot> Slots;
    rt::Object* TileContainer = nullptr;
    rt::Object* TilePartsContainer = nullptr;
    rt::Object* stagetButton = nullptr;
    rt::Object* titleButton = nullptr;
    rt::Object* StageSelectButton = nullptr;
    rt::Object* NextStageButton = nullptr;
    rt::Object* timeTitleObj = nullptr;
    rt::Object* timeTextObj = nullptr;
    rt::Object* timeTextObj2 = nullptr;
    rt::Object* winText = nullptr;
    rt::Object* hintText = nullptr;
    int stageNo = 0;
    std::vector<std::string> stageDataText;
    int numOfStages = 0;
    std::string stageData = "5711111111111010111111101011111110101";
    int gameMode = 0;
    std::string LASTCLEAR = "LASTCLEAR1";
    bool isCounting = false;
    double time = 0;
    int second = 0;
    int msecond = 0;
    rt::Label* timeText = nullptr;
    std::string nextScene;
    bool isGetReward = false;
    bool isNeedCloseNoiz = false;
    rt::Object* noizObj = nullptr;
    rt::Object* debugBtn = nullptr;
    // Play is held while the game is away from the player (the clock stops, tiles take nothing).
    bool held = false;
    // The keyboard's cursor; while it shows, the rotate buttons turn the tile under it.
    KeyboardCursor* keyboard = nullptr;
    // Taps used and the fewest that solve the shuffled board (turning mode), and the win
    // panel's lines for them and for the best time.
    int taps = 0;
    std::optional<int> par;
    std::optional<int32_t> bestTime;  // hundredths, as kept before this clear
    bool newBest = false;
    rt::Object* bestTextObj = nullptr;
    rt::Object* newBestObj = nullptr;
    rt::Object* tapsTextObj = nullptr;
    // What a clear records and where the ways back lead (set by the scene before it wakes).
    PlayContext context;
    // The scene's hook for the end of the fade-in (the scene starts play there).
    std::function<void(GameController&)> onFadeInComplete;

  private:
    void chooseStage();
    void placeBoard(const puzzle::StageShape& shape);
    void leaveFor(const std::string& scene, bool offerAdvert = true);
    void loadSceneNamed(const std::string& scene);
    void clockStep();
    void turnByButton(bool right);
    void loadRecords();
    void recordBestTime();
    void showRecords();
    void hintStep();
    Tile* tileAt(size_t idx) const;
    // Where a tile stands now: its index in Tiles, or -1.
    int indexOfTile(const Tile& tile) const;
    // The half that `half` faces on the board as it stands, or nullptr when its edge is free.
    Half* facingHalf(const Half& half) const;
    // Exchanges the entries i and j of Tiles and the tiles on their cells.
    void exchangeEntries(size_t i, size_t j);
    // The tile generated on grid position `home`, or nullptr.
    Tile* tileFromHome(int home) const;
    // The four colours' half templates, blue, green, red, yellow.
    HalfTemplates halfTemplates() const {
        return {&blueHalfs, &greenHalfs, &redHalfs, &yellowHalfs};
    }
    tileElement* elementFor(const std::string& color);
    const tileElement* elementFor(const std::string& color) const;
    static rt::Label* labelOf(const rt::Object* o);
    static void show(rt::Object* o, bool on);

    // Scratch of generation: the half templates of the active colours, the tile spacing, and
    // the tiles laid so far with their places.
    std::vector<rt::Object*> halfs;
    float delta = 3.77f;
    std::vector<rt::Object*> NewTiles;
    std::vector<rt::Vec3> NewPositions;
    int oldMSecond = 0;  // the hundredths the clock label shows

    std::optional<puzzle::Board> board_;  // the board in play
    std::vector<int> cellOfHome_;         // grid position of each home index
    std::vector<int> homeOfCell_;         // home index on each grid position, -1 on a gap
    std::vector<Tile*> tileOfHome_;       // the tile generated on each grid position
    bool shotTaken_ = false;  // this board's screenshot was written, for the share button
    // The Tile of each entry of Tiles as last looked up (entries move when tiles exchange).
    mutable std::vector<std::pair<const rt::Object*, Tile*>> tileCache_;
};

}  // namespace play
