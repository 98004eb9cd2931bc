#pragma once
#include "platform/base/math.h"
#include "platform/scene/behaviour.h"

namespace play {

// Moves, turns and scales its object over a given time on the fixed step. The three channels run
// independently; a new motion on a channel replaces the one in progress.
class Transformer : public rt::Cloneable<Transformer, rt::Behaviour> {
  public:
    // Ease-out along a quarter sine from the present position to targetPos.
    void Move(rt::Vec3 targetPos, float time);
    // Adds the angles (degrees) to the target; turns requested during a turn accumulate.
    void Rotate(rt::Vec3 rotAngle, float time);
    // Heads for upright, replacing any pending target.
    void RotateToCorrect(float time);
    // Linear scale change; with pingPong it bounces between start and target until replaced.
    void Scale(rt::Vec3 targetScale, float time, bool pingPong);
    // Leaves the object where it is now.
    void StopMove();

    void fixedUpdate() override;

    float p_lerpTime = 0;
    float r_lerpTime = 0;
    float s_lerpTime = 0;
    float p_currentLerpTime = 0;
    float r_currentLerpTime = 0;
    float s_currentLerpTime = 0;
    bool needMove = false;
    bool needRotate = false;
    bool needScale = false;
    bool reverse = false;
    bool pingPong = false;
    rt::Vec3 fromPos{}, toPos{};
    rt::Vec3 fromScale{}, toScale{};
    rt::Quat toRot{};

  private:
    void stepPosition(float dt);
    void stepRotation(float dt);
    void stepScale(float dt);
};

}  // namespace play
