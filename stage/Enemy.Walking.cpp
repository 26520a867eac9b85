// The enemy's route: turn to the next point, walk to it, pause, and on to the one after.
#include <algorithm>

#include "data/IngameRule.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "stage/Character.h"
#include "stage/Enemy.h"
#include "stage/Player.h"

namespace Project {

// Replaces a walk already running, so two routines never move the same node. It does nothing for a
// beaten enemy, one without a usable route, or one still held by its parent.
void Enemy::PlayWalking(bool keepCurrentWalkingRoute) {
  if (!IsWalkingEnabled() || _isBeated || HasParentComponent()) return;
  StopRoutine(_coPlayWalking);
  _coPlayWalking = StartRoutine(CoPlayWalking(keepCurrentWalkingRoute));
}

// Freezes the body in mid-motion. The pause lasts until CoPlayWalking or CoPlayWeaponShootMotion
// calls ResumeAnimation.
void Enemy::StopWalking() {
  if (!IsWalkingEnabled()) return;
  StopRoutine(_coPlayWalking);
  if (Character* character = _character.Get()) character->PauseAnimation();
  _walkingState = WalkingState::NotWalkable;
}

void Enemy::StopWalkingAndLookAtPlayer(bool playIdleAnimation) {
  if (_isBeated || !IsWalkingEnabled()) return;
  // The routine has to stop before the turn, or its next TurningLoop step would overwrite the
  // rotation.
  StopRoutine(_coPlayWalking);
  if (Player* player = _player.Get()) GetNode()->LookAt(player->GetNode()->Position(), glm::vec3(0.0f, 1.0f, 0.0f));
  if (playIdleAnimation)
    if (Character* character = _character.Get()) character->SetAnimationTrigger(_defaultAnimationTrigger);
  _walkingState = WalkingState::NotWalkable;
}

// A state machine in which the Init states prepare the next stage and fall straight through to its
// Loop state, which uses up the frame. Positions and rotations are interpolated between fixed
// ends, so rounding errors do not build up along the route.
Platform::Routine Enemy::CoPlayWalking(bool keepCurrentWalkingRoute) {
  bool keep = keepCurrentWalkingRoute;
  Platform::Node* node = GetNode();
  _walkingState = WalkingState::TurningInit;
  if (Character* character = _character.Get()) character->ResumeAnimation();
  float turningTimer = 0.0f;
  float walkingDuration = 0.0f;
  float walkingTimer = 0.0f;
  float stoppingTimer = 0.0f;
  glm::vec3 previousPosition = node->Position();
  // Starts at the current position because the first TurningInit copies it into previousPosition.
  glm::vec3 nextPosition = previousPosition;
  glm::quat previousRotation = node->Rotation();
  glm::quat nextRotation = previousRotation;
  if (Character* character = _character.Get()) character->PlayWalkingMotion();

  while (true) {
    if (_isBeated || _walkingState == WalkingState::NotWalkable) co_return;
    // The enemy stands still through its damage motion and walks on afterwards.
    if (_isDamaged) {
      // Waiting here also skips the timers, so a turn, step or pause resumes where it was
      // interrupted.
      co_await Platform::WaitFrame();
      continue;
    }
    const float dt = LocalDeltaTime();
    bool frameDone = false;
    while (!frameDone) {
      switch (_walkingState) {
        case WalkingState::TurningInit: {
          previousPosition = nextPosition;
          previousRotation = nextRotation;
          // A resumed walk keeps its index and heads for the same point from where the enemy now
          // stands. The zero timer cuts the turning stage to one frame.
          if (keep) {
            keep = false;
            turningTimer = 0.0f;
          } else {
            ++_routeTransformIndex;
            turningTimer = IngameRule::ENEMY_TURN_DURATION;
          }
          // An enemy that throws before it ever walked resumes "its" route at the first point.
          if (_routeTransformIndex < 0) _routeTransformIndex = 0;
          // Index n stands for the starting position, after the n route points. With three points,
          // 0 to 2 are the points, 3 is the start or the end of the walk, and 4 wraps to 0.
          const int n = static_cast<int>(_walkingRouteTransforms.size());
          if (_routeTransformIndex > n) _routeTransformIndex = 0;
          glm::vec3 target = _walkingStartPosition;
          if (_routeTransformIndex < n) {
            // A route point that has gone leaves the enemy where it is.
            Platform::Node* point = _walkingRouteTransforms[static_cast<size_t>(_routeTransformIndex)].Get();
            target = point ? point->Position() : previousPosition;
          } else if (_walkingStopsAtRouteEnd) {
            // This must come before _isRouteEnd is set: once the flag is up, IsWalkingEnabled is
            // false and the call would return without turning the enemy.
            StopWalkingAndLookAtPlayer(PLAY_IDLE_MOTION);
            _isRouteEnd = true;
            co_return;
          }
          nextPosition = target;
          // The squared length is compared, so 1e-10 means a distance of 0.00001; a shorter vector
          // gives no usable direction.
          const glm::vec3 along = target - previousPosition;
          // Already there: keep facing the way it faces.
          nextRotation = glm::dot(along, along) > 1e-10f ? Platform::Math::LookRotation(along) : previousRotation;
          _walkingState = WalkingState::TurningLoop;
          break;
        }
        case WalkingState::TurningLoop: {
          turningTimer = std::max(0.0f, turningTimer - dt);
          // The factor 4 completes the rotation after 0.25 seconds of local time: 0.1 elapsed
          // gives t = 0.4. Any remaining turn time is spent facing the new direction.
          const float t = Platform::Math::Clamp01((IngameRule::ENEMY_TURN_DURATION - turningTimer) * 4.0f);
          node->SetRotation(Platform::Math::Lerp(previousRotation, nextRotation, t));
          if (turningTimer <= 0.0f) _walkingState = WalkingState::WalkingInit;
          frameDone = true;
          break;
        }
        case WalkingState::WalkingInit:
          // IsWalkingEnabled has ensured a speed above zero. Three units at speed 1.5 take 2
          // seconds, so t is 0.25 after half a second.
          walkingDuration = glm::length(nextPosition - previousPosition) / _walkingSpeed;
          walkingTimer = walkingDuration;
          _walkingState = WalkingState::WalkingLoop;
          break;
        case WalkingState::WalkingLoop: {
          walkingTimer = std::max(0.0f, walkingTimer - dt);
          // Coinciding points give a duration of zero; t is then set to 1 to avoid dividing zero
          // by zero.
          const float t = walkingDuration <= 0.0f
                              ? 1.0f
                              : Platform::Math::Clamp01((walkingDuration - walkingTimer) / walkingDuration);
          node->SetPosition(previousPosition + (nextPosition - previousPosition) * t);
          if (walkingTimer <= 0.0f) _walkingState = WalkingState::StoppingInit;
          frameDone = true;
          break;
        }
        case WalkingState::StoppingInit:
          stoppingTimer = IngameRule::ENEMY_STOP_DURATION;
          _walkingState = WalkingState::StoppingLoop;
          break;
        case WalkingState::StoppingLoop:
          stoppingTimer = std::max(0.0f, stoppingTimer - dt);
          if (stoppingTimer <= 0.0f) _walkingState = WalkingState::TurningInit;
          frameDone = true;
          break;
        case WalkingState::NotWalkable: co_return;
      }
    }
    co_await Platform::WaitFrame();
  }
}

}  // namespace Project
