#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ContentFixture.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/Collider.h"

namespace contenttest {
namespace {

// The hop mode's rules with the game's default speeds and gravities, applied to a point brush
// once per 1/60 s frame: glide at the paint speed while the contact ray finds a board less than
// 0.1 below, fly at the hop speed otherwise; gravity only while no board lies below; on leaving
// a board, an upward speed sized by the distance to the next nail's start plus 0.4.
struct HopRun {
  bool landed = false;
  Vec3 landing{0, 0, 0};
};

class HopTest : public ContentFixture, public testing::WithParamInterface<std::tuple<int, float>> {
 protected:
  static constexpr float kHopSpeed = 8, kPaintSpeed = 2.5f, kUpGravity = 10, kDownGravity = 15;

  // From `from` (on the board before), hops onto `to` and glides over it, painting with a
  // sphere of `radius`, until the brush leaves `to` again.
  HopRun Hop(const Vec3& from, const game::PaintboardViewController& to, float radius) {
    engine::PaintSphere* brush = Brush(radius);
    const float nextStart = to.GetPaintboardStartPosition().z;
    HopRun run;
    Vec3 position = from;
    Vec3 velocity{0, 0, 0};
    bool wasOnBoard = false;
    for (int frame = 0; frame < 600; ++frame) {
      float gravity = 0;
      velocity.z = kHopSpeed;
      engine::RaycastHit hit;
      if (BoardBelow(position, hit)) {
        if (hit.distance - 1.0f < 0.1f) {
          velocity.z = kPaintSpeed;
          position.y = hit.point.y;
          velocity.y = 0;
          wasOnBoard = true;
          const bool onTarget =
              hit.collider->gameObject()->GetComponentInParent<game::PaintboardViewController>() ==
              &to;
          if (onTarget && !run.landed) {
            run.landed = true;
            run.landing = position;
          }
          if (onTarget) PaintAt(*brush, hit.point, hit.normal);
        }
      } else {
        gravity = velocity.y > 0 ? -kUpGravity : -kDownGravity;
        if (wasOnBoard) {
          wasOnBoard = false;
          if (run.landed) break;  // off the far end of the target
          const float d = nextStart - position.z;
          velocity.y = (d + 0.4f) / kHopSpeed / 1.7072136f * kUpGravity;
        }
      }
      velocity.y += gravity * kFrame;
      position += velocity * kFrame;
      if (position.y < -10) break;
    }
    return run;
  }
};

// Boards follow each other every 11 to 12 units; the frame at which the brush leaves a board
// shifts with where it started gliding, so a few starts within one frame's glide are tried.
TEST_P(HopTest, HopFromTheKnuckleEndLandsOnTheNextNailAndPaintsItPerfect) {
  const NailCase& c = kNailCases[std::get<0>(GetParam())];
  const float pitch = std::get<1>(GetParam());
  game::PaintboardViewController* from = PlaceBoard(c.kind, 2, 0, 180, c.nail);
  game::PaintboardViewController* to = PlaceBoard(c.kind, 2 + pitch, 0, 180, c.nail);
  ASSERT_TRUE(from != nullptr && to != nullptr);
  const Vec3 start = to->GetPaintboardStartPosition();
  const engine::Bounds nail = PaintedNail(*to)->bounds();

  for (const float phase : {0.0f, 0.014f, 0.028f}) {
    SCOPED_TRACE(std::string(c.name) + " pitch " + std::to_string(pitch) + " phase " +
                 std::to_string(phase));
    to->paintableTexture()->Clear();
    Vec3 takeOff{start.x, 5, from->back->position().z - 0.6f - phase};
    engine::RaycastHit hit;
    ASSERT_TRUE(BoardBelow(takeOff, hit));
    takeOff.y = hit.point.y;

    const HopRun run = Hop(takeOff, *to, c.brushRadius);
    ASSERT_TRUE(run.landed);
    // On the nail's first 0.4 (or on the fingertip just before it), on its line.
    EXPECT_GE(run.landing.z - start.z, -0.1f);
    EXPECT_LE(run.landing.z - start.z, 0.4f);
    EXPECT_GE(run.landing.x, nail.min().x);
    EXPECT_LE(run.landing.x, nail.max().x);
    EXPECT_GE(Score(*to), 95.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, HopTest,
                         testing::Combine(testing::Range(0, 5),
                                          testing::Values(11.0f, 11.5f, 12.0f)),
                         [](const testing::TestParamInfo<std::tuple<int, float>>& info) {
                           return std::string(kNailCases[std::get<0>(info.param)].name) + "Pitch" +
                                  std::to_string(static_cast<int>(std::get<1>(info.param) * 10));
                         });

}  // namespace
}  // namespace contenttest
