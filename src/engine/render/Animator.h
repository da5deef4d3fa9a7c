#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimationPose.h"
#include "engine/scene/Component.h"

namespace engine {

// A small state machine of procedural poses. Triggers switch states: SetTrigger("Run") goes
// to the state the trigger is mapped to, or else to the state of that name; a trigger with
// no state only goes into the history. Each state may have a pose function, evaluated every
// frame (in Update, with game time) with the seconds spent in the state, that moves child
// transforms (a running bob, a tilt); a state switch cross-fades from what was shown to the
// new pose over crossFadeSeconds().
//
// States sit on layers (0 by default) that run side by side, each with its own current
// state; higher layers are applied over lower ones, channel by channel. The first state
// added to a layer is where that layer starts.
//
// Pose functions may name the animator's object and its descendants only (they are destroyed
// together). The animator owns the channels its poses set: other writes to them are
// overwritten every frame.
class Animator : public Component {
 public:
  using PoseFunction = std::function<void(float secondsInState, AnimationPose& pose)>;

  void AddState(std::string name, PoseFunction pose = {}, int layer = 0);
  // Makes `trigger` lead to `state` (instead of the state named like the trigger).
  void AddTransition(std::string trigger, std::string state);
  bool HasState(std::string_view name) const { return FindState(name) >= 0; }

  // Records the trigger and switches to its state. Going to the state a layer is already
  // in changes nothing.
  void SetTrigger(std::string_view trigger);

  // The layer's current state ("" when it has none).
  const std::string& currentState(int layer = 0) const;
  // Game seconds since the layer entered its current state.
  float stateTime(int layer = 0) const;
  // Every trigger received, oldest first.
  const std::vector<std::string>& triggerHistory() const { return history_; }
  void ClearTriggerHistory() { history_.clear(); }

  float crossFadeSeconds() const { return crossFade_; }
  void SetCrossFadeSeconds(float seconds) { crossFade_ = seconds > 0 ? seconds : 0; }

  // Advances by `dt` game seconds and writes the blended poses to their transforms.
  void Evaluate(float dt);

  void Update() override;

 private:
  struct State {
    std::string name;
    PoseFunction pose;
    int layer = 0;
  };
  struct Transition {
    std::string trigger;
    std::string state;
  };
  // One transform's channels as a layer shows them, each with the weight it is laid over
  // the layers below with.
  struct Channels {
    Transform* target = nullptr;
    std::uint8_t set = 0;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    float positionWeight = 0, rotationWeight = 0, scaleWeight = 0;
  };
  struct Layer {
    int index = 0;
    int state = -1;
    float time = 0;
    float fade = 1;                // progress of the cross-fade into `state`
    std::vector<Channels> from;    // what the layer showed when `state` began
    std::vector<Channels> output;  // what it shows now
  };
  struct Rest {
    Transform* target = nullptr;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };

  int FindState(std::string_view name) const;
  Layer& LayerFor(int index);
  const Layer* FindLayer(int index) const;
  void Blend(Layer& layer);
  const Rest& RestOf(Transform& target);

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<Layer> layers_;  // by index
  std::vector<Rest> rest_;
  std::vector<std::string> history_;
  AnimationPose scratch_;
  std::vector<Channels> composed_;
  float crossFade_ = 0.15f;
};

}  // namespace engine
