/*
 * Turns pointer input on a tile into turns and swaps, and shows how well its halves match. A press
 * runs through onPointerDown, onPointerDrag and onPointerUp; the release decides between a swap, a
 * slide home and a turn, then starts the controller's checkTiles. Flags on the controller steer
 * this: isMovable allows dragging, replaceing marks a slide under way, and ignoresInput drops
 * events while play is blocked. currentPos is the tile's home, which the object itself leaves
 * while dragged or sliding.
 */
#include "puzzle/tile.h"

#include <algorithm>

#include "motion/transformer.h"
#include "platform/core/raycast.h"
#include "platform/core/runtime.h"
#include "platform/scene/camera.h"
#include "platform/scene/hit_area.h"
#include "platform/scene/object.h"
#include "platform/scene/sprite.h"
#include "platform/tween/tween.h"
#include "puzzle/game_controller.h"
#include "puzzle/half.h"

namespace play {

namespace {
constexpr float kTapDistance = 0.3f;    // a press that moves less is a tap
constexpr float kDragDistance = 0.05f;  // a press that moves more drags the tile
constexpr int kDraggedOrder = 10;
constexpr float kLiftTime = 0.1f;  // picked up: rises this fast
constexpr int kPushedOrder = 5;
constexpr float kShineEffectTime = 0.7f;
constexpr const char* kFixMarkerCopy = "fixSpark(Clone)";

rt::Color dimmed(rt::Color c) {
    return {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 1};
}
}  // namespace

GameController* Tile::controller() const {
    return GameController::data;
}

void Tile::awake() {
    // Slot s is the tile's child number s, so the four slots must be its first children.
    for (size_t s = 0; s < slots.size(); ++s) slots[s] = object().child(s);
    transformer = object().get<Transformer>();
    sprite_ = object().get<rt::Sprite>();
    // Clears the cache so that half() looks the halves up under this tile's own slots.
    halves_ = {};
}

void Tile::start() {
    gameController = runtime().find("GameController");
    updateCurrentPos();
    transformer = object().get<Transformer>();
    // The full colour is kept before any dimming; checkStates returns to it when the tile becomes
    // good.
    if (rt::Sprite* s = sprite()) tileCol = s->color;
    checkStatesOnly();
    if (rt::Sprite* s = sprite()) s->color = good ? tileCol : dimmed(tileCol);
}

Half* Tile::half(int s) const {
    // A half that is not found leaves the entry null, so the next call looks again.
    Half*& cached = halves_[static_cast<size_t>(s)];
    if (!cached) {
        const rt::Object* slot = slots[static_cast<size_t>(s)];
        const rt::Object* h = slot ? slot->child(0) : nullptr;
        cached = h ? h->get<Half>() : nullptr;
    }
    return cached;
}

// --- pointer ---------------------------------------------------------------------------------

bool Tile::ignoresInput() const {
    const GameController* gc = controller();
    return !gc || gc->complete || gc->pause || !gc->isCounting || gc->held;
}

rt::Vec3 Tile::pointerPoint() const {
    const rt::Camera* cam = runtime().mainCamera();
    return cam ? cam->screenToWorld(runtime().pointer().position) : rt::Vec3{};
}

void Tile::onPointerDown() {
    if (ignoresInput()) return;
    // Keeps the grabbed point under the pointer, so the tile does not jump its centre there on the
    // first drag event.
    offset = object().position() - pointerPoint();
    deltaDrag = 0;
}

void Tile::onPointerDrag() {
    if (ignoresInput()) return;
    GameController& gc = *controller();
    const rt::Vec3 p = pointerPoint() + offset;
    // Measured from home and recorded even when tiles cannot be moved, because onPointerUp uses it
    // to tell a tap from a longer press.
    deltaDrag = rt::distance(p, currentPos);
    if (!gc.isMovable) return;

    object().setPosition(p);
    // Runs once per drag, when the tile first gets more than 0.05 from home; dragging then blocks
    // a second pass.
    if (deltaDrag > kDragDistance && !dragging) {
        gc.inDrag = true;
        dragging = true;
        gc.endContacts(*this);  // picked up
        setLifted(true, kLiftTime);
        gc.showCellShadow(&currentPos, false);
        if (gc.activeTile)
            if (Tile* selected = gc.activeTile->get<Tile>()) selected->SetNewZ(0, 0);
        gc.setActive(0);
    }
    SetNewZ(kDraggedOrder, 0);
    if (transformer) transformer->StopMove();
}

void Tile::onPointerUp() {
    if (ignoresInput()) {
        putBackAfterBlockedDrag();
        return;
    }
    GameController& gc = *controller();

    // The drop target, this tile left out: a tile or a fix marker under the pointer.
    rt::BoxHitArea* own = object().get<rt::BoxHitArea>();
    const bool ownEnabled = own && own->enabled;
    // The tile lies under the pointer itself, so its own hit area is switched off for the raycast
    // and then put back as it was.
    if (own) own->enabled = false;
    rt::BoxHitArea* hit = rt::raycast(runtime(), runtime().pointer().position, rt::layerBit(8));
    if (own) own->enabled = ownEnabled;
    rt::Object* target = hit ? &hit->object() : nullptr;

    // The two thresholds overlap: a press that moves 0.1 has lifted the tile, yet still counts as
    // a tap, so without a drop target the tile slides home and turns.
    const bool tap = deltaDrag < kTapDistance;
    if (!gc.isMovable) {
        if (tap) {
            gc.PlayTap();
            gc.countTap();
            RotateRight();
        }
    } else if (target && target->name() != kFixMarkerCopy && target->get<Tile>()) {
        ReplaceTiles(*target);
    } else {
        moveToPos(currentPos);
        if (tap) {
            gc.PlayTap();
            gc.countTap();
            RotateRight();
        }
    }
    if (!focused) SetNewZ(0, replaceTime);
    if (dragging) {
        setLifted(false, replaceTime);
        gc.showCellShadow(nullptr, true);
    }
    gc.inDrag = false;
    dragging = false;
    // Started after inDrag and dragging are cleared, since checkStates skips a tile that is still
    // dragging.
    gc.startRoutine(gc.checkTiles(checkTime));
}

void Tile::setLifted(bool up, float time) {
    rt::Lift* lift = object().get<rt::Lift>();
    if (!lift) return;
    runtime().tweens().value(
        lift->amount, up ? 1.0f : 0.0f, std::max(time, 0.01f),
        [lift](float v) { lift->amount = v; }, &object());
}

void Tile::putBackAfterBlockedDrag() {
    // Input was blocked while this tile followed the pointer (the quit dialog opened): without
    // this the tile would stay off its place and every later check would see a drag going on.
    GameController* gc = controller();
    // The position is compared as well, because a drag of 0.05 or less moves the tile without
    // setting dragging.
    if (!gc || !gc->isMovable || (!dragging && object().position() == currentPos)) return;
    moveToPos(currentPos);
    SetNewZ(0, replaceTime);
    setLifted(false, replaceTime);
    gc->showCellShadow(nullptr, true);
    gc->inDrag = false;
    dragging = false;
}

// --- motion ----------------------------------------------------------------------------------

int Tile::quarterTurns() const {
    const GameController* gc = controller();
    return gc ? gc->quarterTurnsOf(*this) : 0;
}

void Tile::RotateRight() {
    if (GameController* gc = controller()) {
        gc->endContacts(*this);
        gc->turnOnBoard(*this, 1);
    }
    if (transformer) transformer->Rotate({0, 0, -90}, rotateTime);
    // Makes checkStates treat a tile that matches after the turn as newly good, so the sound and
    // shine play again.
    good = false;
}

void Tile::RotateLeft() {
    if (GameController* gc = controller()) {
        gc->endContacts(*this);
        gc->turnOnBoard(*this, -1);
    }
    if (transformer) transformer->Rotate({0, 0, 90}, rotateTime);
    good = false;
}

void Tile::RotateToZero() {
    if (GameController* gc = controller()) {
        gc->endContacts(*this);
        gc->turnUprightOnBoard(*this);
    }
    if (transformer) transformer->RotateToCorrect(rotateTime);
    good = false;
}

void Tile::turnAtOnce(int turns) {
    if (GameController* gc = controller()) {
        gc->endContacts(*this);
        gc->turnOnBoard(*this, turns);
    }
    // The angle is taken from the board after its update, not added to the picture's: three
    // quarter turns give -270 degrees.
    object().setRotation(rt::Quat::euler({0, 0, -90.0f * static_cast<float>(quarterTurns())}));
}

void Tile::moveToPos(rt::Vec3 pos) {
    GameController* gc = controller();
    // Stays set until FinishReplace clears it, replaceTime seconds later, when the slide is due to
    // end.
    if (gc) gc->replaceing = true;
    if (gc) gc->endContacts(*this);
    if (transformer) transformer->Move(pos, replaceTime);
    invoke(
        replaceTime, [this] { FinishReplace(); }, "FinishReplace");
}

void Tile::ReplaceTiles(rt::Object& tile2replace) {
    if (&tile2replace == &object()) return;
    Tile* other = tile2replace.get<Tile>();
    GameController* gc = controller();
    if (!other || !gc) return;
    gc->replaceing = true;
    gc->PlayMove();
    const rt::Vec3 p = other->currentPos;
    moveToPos(p);
    // Both slides must start before the homes are exchanged below, as this call still needs the
    // old currentPos.
    other->moveToPos(currentPos);
    other->currentPos = currentPos;
    currentPos = p;
    gc->setActive(0);
    // Two routines: one raises the pushed tile to order 5, the other returns it to 0 once the
    // slide is over.
    other->SetNewZ(kPushedOrder, 0);
    other->SetNewZ(0, replaceTime);
    gc->ExchangeTiles(object(), tile2replace);
}

void Tile::FinishReplace() {
    if (GameController* gc = controller()) gc->replaceing = false;
}

void Tile::updateCurrentPos() {
    currentPos = object().position();
}

void Tile::switchActive() {
    if (!transformer) return;
    if (focused)
        transformer->Scale({1.1f, 1.1f, 1}, 0.2f, true);
    else
        transformer->Scale({1, 1, 1}, 0.1f, false);
}

void Tile::SetNewZ(int newZ, float delay) {
    startRoutine(setNewZAfter(newZ, delay));
}

rt::Routine Tile::setNewZAfter(int newZ, float delay) {
    co_await rt::seconds(delay);
    if (rt::Sprite* s = sprite()) s->order = newZ;
    for (int s = 0; s < 4; ++s)
        if (Half* h = half(s))
            if (rt::Sprite* hs = h->object().get<rt::Sprite>()) hs->order = newZ + 1;
}

// --- state -----------------------------------------------------------------------------------

int Tile::countGoodHalves(bool withAnimation) {
    goodHalfs = 0;
    for (int s = 0; s < 4; ++s) {
        Half* h = half(s);
        // A missing half is not counted, so a tile lacking one stays below 4 and is never good.
        if (!h) continue;
        h->CheckHalf(withAnimation);
        if (h->good || h->free) ++goodHalfs;
    }
    return goodHalfs;
}

// Sets good without colour, sound or shine, so a tile that already matches in start does not
// celebrate.
void Tile::checkStatesOnly() {
    good = countGoodHalves(false) == 4;
}

void Tile::checkStates() {
    if (dragging) return;
    const bool wasGood = good;
    rt::Sprite* s = sprite();
    if (countGoodHalves(true) == 4) {
        good = true;
        if (s) s->color = tileCol;
        // Only the change to good is celebrated; repeated checks of a matched tile stay quiet.
        if (!wasGood) {
            if (GameController* gc = controller()) gc->PlayGood();
            if (s && !s->effect.shine) {
                s->effect.shine = true;
                invoke(
                    kShineEffectTime, [this] { DesebleShine(); }, "DesebleShine");
                playShine(false);
            }
        }
    } else {
        good = false;
        if (s) s->color = dimmed(tileCol);
    }
}

// When asked for, CompTile runs on each path: at once if there is no prefab or no sprite on the
// copy, otherwise when the sequence completes.
void Tile::playShine(bool thenCompleteHalves) {
    if (!shinePrefab) {
        if (thenCompleteHalves) CompTile();
        return;
    }
    rt::Object& copy = runtime().instantiate(*shinePrefab);
    copy.setParent(object().parent(), false);
    copy.setPosition(object().position());
    rt::Sprite* glow = copy.get<rt::Sprite>();
    if (!glow) {
        runtime().destroy(copy);
        if (thenCompleteHalves) CompTile();
        return;
    }
    rt::TweenManager& tw = runtime().tweens();
    rt::TweenHandle seq = tw.sequence(&copy);
    // Fades to 0.7 in 0.1 s, then out over 0.4 s while the copy grows, 0.5 s in all.
    seq.append(tw.fade(*glow, 0.7f, 0.1f).setEase(rt::Ease::Linear))
        .append(tw.fade(*glow, 0, 0.4f).setEase(rt::Ease::Linear))
        .join(tw.scale(copy, 1.5f, 0.4f));
    // A weak reference, so the callback destroys the copy only if it still exists.
    const std::weak_ptr<rt::Object> copyRef = copy.weak();
    seq.onComplete([this, seq, copyRef, thenCompleteHalves]() mutable {
        seq.kill();
        if (auto c = copyRef.lock()) runtime().destroy(*c);
        if (thenCompleteHalves) CompTile();
    });
}

void Tile::CompTile() {
    for (int s = 0; s < 4; ++s)
        if (Half* h = half(s)) h->flashHalf();
}

void Tile::CompShine() {
    rt::TweenManager& tw = runtime().tweens();
    // Two yoyo loops go to white and back, so the sprite ends in its starting colour after 1 s.
    if (rt::Sprite* s = sprite())
        tw.color(*s, {1, 1, 1, 1}, 0.5f).setEase(rt::Ease::Linear).setLoops(2, rt::LoopType::Yoyo);
    tw.scale(object(), {1.1f, 1.1f, 1}, 0.2f).setLoops(2, rt::LoopType::Yoyo);
    playShine(true);
}

void Tile::DesebleShine() {
    if (rt::Sprite* s = sprite()) s->effect.shine = false;
}

void Tile::FlashTile(float time) {
    rt::Sprite* s = sprite();
    if (!s) return;
    // Read before the first tween changes it. With time 0.4 the tile whitens until 0.1, holds
    // until 0.2 and is back by 0.3.
    const rt::Color was = s->color;
    rt::TweenManager& tw = runtime().tweens();
    tw.color(*s, {1, 1, 1, 1}, time / 4);
    tw.color(*s, was, time / 4).setDelay(time / 2);
}

}  // namespace play
