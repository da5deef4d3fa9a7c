/*
 * Plays one state per layer and writes the blended result to the transforms. A trigger only
 * switches a layer's state and keeps its last output as the pose to fade from; the work happens in
 * Evaluate, which advances each layer's clock and fade, has Blend run the pose function into the
 * shared scratch pose, and then stacks the layer outputs on the rest values from the lowest index
 * up. States are referred to by their index in the state list, so that list may grow but its order
 * has to stay.
 */
#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// currentState returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoState;

Vec3 Mix(const Vec3& from, const Vec3& to, float t) { return glm::mix(from, to, t); }
Quat Mix(const Quat& from, const Quat& to, float t) { return glm::slerp(from, to, t); }

// One channel of the old pose (`from`, laid over what is below with `fromWeight`) fading into
// the new pose at fade progress w: when the new pose sets the channel too, its value moves from
// the old one to the new and its weight grows to 1; otherwise the old value stays and its
// weight falls to 0.
template <typename T>
void FadeChannel(bool newSets, const T& from, float fromWeight, float w, T& value, float& weight) {
  // With fromWeight 0.5 and w 0.25, a channel both poses set gets weight 0.625, while one only the
  // old pose set drops to 0.375.
  if (newSets) {
    value = Mix(from, value, w);
    weight = fromWeight + (1 - fromWeight) * w;
  } else {
    value = from;
    weight = fromWeight * (1 - w);
  }
}

}  // namespace

int Animator::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Finds or creates the layer and keeps the list sorted by index, the order Evaluate stacks in. An
// insertion can move the other layers, so references taken earlier must not be kept across this
// call.
Animator::Layer& Animator::LayerFor(int index) {
  auto it = std::lower_bound(layers_.begin(), layers_.end(), index,
                             [](const Layer& l, int i) { return l.index < i; });
  if (it != layers_.end() && it->index == index) return *it;
  Layer layer;
  layer.index = index;
  return *layers_.insert(it, std::move(layer));
}

const Animator::Layer* Animator::FindLayer(int index) const {
  for (const Layer& l : layers_) {
    if (l.index == index) return &l;
  }
  return nullptr;
}

void Animator::AddState(std::string name, PoseFunction pose, int layer) {
  if (FindState(name) >= 0) {
    Log::Warning("Animator already has a state '" + name + "'; the second one is ignored");
    return;
  }
  states_.push_back(State{std::move(name), std::move(pose), layer});
  Layer& l = LayerFor(layer);
  // The first state added to a layer starts playing at once and at full weight, as there is
  // nothing to fade from.
  if (l.state < 0) {
    l.state = static_cast<int>(states_.size()) - 1;
    l.time = 0;
    l.fade = 1;
  }
}

void Animator::AddTransition(std::string trigger, std::string state) {
  for (Transition& t : transitions_) {
    if (t.trigger == trigger) {
      t.state = std::move(state);
      return;
    }
  }
  transitions_.push_back(Transition{std::move(trigger), std::move(state)});
}

void Animator::SetTrigger(std::string_view trigger) {
  history_.emplace_back(trigger);
  // Without a matching transition the trigger's own name is taken as the state name; if no state
  // has it either, the layers stay as they are.
  std::string_view target = trigger;
  for (const Transition& t : transitions_) {
    if (t.trigger == trigger) {
      target = t.state;
      break;
    }
  }
  const int s = FindState(target);
  if (s < 0) return;
  Layer& layer = LayerFor(states_[s].layer);
  // Triggering the state that is already playing neither restarts its clock nor its fade.
  if (layer.state == s) return;
  // The fade starts from what the layer showed last, so a switch in the middle of another
  // fade carries on smoothly from there.
  layer.from = layer.output;
  layer.state = s;
  layer.time = 0;
  layer.fade = crossFade_ > 0 ? 0.0f : 1.0f;
  if (layer.fade >= 1) layer.from.clear();
}

const std::string& Animator::currentState(int layer) const {
  const Layer* l = FindLayer(layer);
  return l && l->state >= 0 ? states_[l->state].name : kNoState;
}

float Animator::stateTime(int layer) const {
  const Layer* l = FindLayer(layer);
  return l ? l->time : 0.0f;
}

void Animator::Update() { Evaluate(Time::deltaTime()); }

void Animator::Blend(Layer& layer) {
  scratch_.Clear();
  // A state without a pose function yields an empty pose, so whatever the layer showed before
  // fades out to what lies below.
  if (layer.state >= 0 && states_[layer.state].pose) {
    states_[layer.state].pose(layer.time, scratch_);
  }
  const float w = layer.fade;
  layer.output.clear();
  for (const AnimationPose::Key& key : scratch_.keys()) {
    Channels c;
    c.target = key.target;
    c.set = key.channels;
    c.position = key.position;
    c.rotation = key.rotation;
    c.scale = key.scale;
    // This weight stands for channels that only the new pose sets; the loop below corrects those
    // the old pose set as well.
    c.positionWeight = c.rotationWeight = c.scaleWeight = w;
    layer.output.push_back(c);
  }
  // Channels of the old pose fade out; those both poses set move from the old value to the
  // new one.
  for (const Channels& f : layer.from) {
    std::size_t i = 0;
    while (i < layer.output.size() && layer.output[i].target != f.target) ++i;
    if (i == layer.output.size()) {
      // An empty channel set makes FadeChannel treat every channel of this target as one the new
      // pose leaves alone.
      Channels empty;
      empty.target = f.target;
      layer.output.push_back(empty);
    }
    Channels& c = layer.output[i];
    if (f.set & AnimationPose::kPosition) {
      FadeChannel((c.set & AnimationPose::kPosition) != 0, f.position, f.positionWeight, w,
                  c.position, c.positionWeight);
    }
    if (f.set & AnimationPose::kRotation) {
      FadeChannel((c.set & AnimationPose::kRotation) != 0, f.rotation, f.rotationWeight, w,
                  c.rotation, c.rotationWeight);
    }
    if (f.set & AnimationPose::kScale) {
      FadeChannel((c.set & AnimationPose::kScale) != 0, f.scale, f.scaleWeight, w, c.scale,
                  c.scaleWeight);
    }
    // Merged only after the three tests above, which need the bits of the new pose by themselves.
    c.set |= f.set;
  }
}

// Rest values are captured the first time a target is composed, before anything is written to it
// in that pass, and are not refreshed afterwards.
const Animator::Rest& Animator::RestOf(Transform& target) {
  for (const Rest& r : rest_) {
    if (r.target == &target) return r;
  }
  rest_.push_back(
      Rest{&target, target.localPosition(), target.localRotation(), target.localScale()});
  return rest_.back();
}

void Animator::Evaluate(float dt) {
  for (Layer& layer : layers_) {
    // The clock moves before the pose is sampled, so a new state is first shown at time dt rather
    // than 0.
    layer.time += dt;
    if (layer.fade < 1)
      layer.fade = crossFade_ > 0 ? std::min(1.0f, layer.fade + dt / crossFade_) : 1.0f;
    Blend(layer);
    // Dropped after the blend, not before: in this last step the old pose's leftover channels have
    // weight 0 but are still in the output, so the transform is written back to what lies below
    // instead of stopping just short of it.
    if (layer.fade >= 1) layer.from.clear();
  }

  // Lower layers first: each lays its channels over what is below, starting at rest.
  composed_.clear();
  for (const Layer& layer : layers_) {
    for (const Channels& c : layer.output) {
      std::size_t i = 0;
      while (i < composed_.size() && composed_[i].target != c.target) ++i;
      if (i == composed_.size()) {
        const Rest& rest = RestOf(*c.target);
        Channels start;
        start.target = c.target;
        start.position = rest.position;
        start.rotation = rest.rotation;
        start.scale = rest.scale;
        composed_.push_back(start);
      }
      Channels& out = composed_[i];
      if (c.set & AnimationPose::kPosition) {
        // With rest 0, a lower layer at 10 with weight 1 and an upper one at 20 with weight 0.5,
        // the value goes 0, 10, 15.
        out.position = Mix(out.position, c.position, c.positionWeight);
      }
      if (c.set & AnimationPose::kRotation) {
        out.rotation = Mix(out.rotation, c.rotation, c.rotationWeight);
      }
      if (c.set & AnimationPose::kScale) out.scale = Mix(out.scale, c.scale, c.scaleWeight);
      out.set |= c.set;
    }
  }
  // Transforms are written once, after all layers are combined, and channels no layer set keep
  // whatever other code gave them.
  for (const Channels& out : composed_) {
    if (out.set & AnimationPose::kPosition) out.target->SetLocalPosition(out.position);
    if (out.set & AnimationPose::kRotation) out.target->SetLocalRotation(out.rotation);
    if (out.set & AnimationPose::kScale) out.target->SetLocalScale(out.scale);
  }
}

}  // namespace engine
