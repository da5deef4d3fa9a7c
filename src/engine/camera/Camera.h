#pragma once

#include "engine/camera/Ray.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// A real camera: what the renderer draws the scene from. It looks along its object's forward
// (+z) with its up (+y), so that +x is on the right of the screen. It fills the whole screen
// (engine::Screen, pixels, origin bottom-left); the aspect follows the screen's size.
//
// The view matrix maps the camera's right to +x, its up to +y and its forward to −z (OpenGL
// eye space); the projection maps the near plane to depth −1 and the far plane to +1. Keeping
// +x on the right while looking along +z makes the view a mirror of the usual right-handed
// one: a triangle's winding on screen is the reverse of what a right-handed view would show,
// which a renderer that culls faces has to take into account.
class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  // The camera the game sees through: the first enabled camera on an active object that is
  // flagged as the main one, else the first enabled camera; nullptr when there is none.
  // "First" is in order of creation. Valid until that camera is destroyed.
  static Camera* main();

  // Vertical field of view in degrees, in (0, 180). A value outside is refused with a log
  // line and the previous one kept.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  // Clip plane distances in world units, 0 < near < far; bad pairs are refused with a log line.
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  void SetClipPlanes(float nearDistance, float farDistance);
  // Screen width over height (1 while the screen has no size).
  float aspect() const;

  // What the renderer clears the screen to before drawing (the sky draws over it).
  const Color& backgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& color) { background_ = color; }

  // Whether this is the game's main camera (see main()).
  bool isMain() const { return isMain_; }
  void SetMain(bool value) { isMain_ = value; }

  // World to eye space, from the object's position and rotation (its scale is ignored).
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
  Mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

  // A world point on the screen: x and y in pixels (origin bottom-left), z its distance in
  // front of the camera in world units. For a point behind the camera z is negative and x, y
  // carry no meaning.
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  // The ray from the near plane through a screen point in pixels (origin bottom-left).
  Ray ScreenPointToRay(const Vec2& pixels) const;

  void Awake() override;

 private:
  float fieldOfView_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
  Color background_{0.19f, 0.3f, 0.47f, 1};
  bool isMain_ = false;
};

}  // namespace engine
