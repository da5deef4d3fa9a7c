#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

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

  // From `from` (on the board before, or just off its side with `offTheSide`), hops onto `to`
  // and glides over it, painting with a sphere of `radius`, until the brush leaves `to` again.
  HopRun Hop(const Vec3& from, const game::PaintboardViewController& to, float radius,
             bool offTheSide = false) {
    engine::PaintSphere* brush = Brush(radius);
    const float nextStart = to.GetPaintboardStartPosition().z;
    HopRun run;
    Vec3 position = from;
    Vec3 velocity{0, 0, 0};
    bool wasOnBoard = offTheSide;  // steered off the side: this frame is the take-off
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

  // The z range over which a hop lands on `board` along the line of its chosen nail, found
  // by casting the contact ray every 0.02 units.
  static std::pair<float, float> LandingRange(const game::PaintboardViewController& board) {
    const Vec3 start = board.GetPaintboardStartPosition();
    float first = 1e9f;
    float last = -1e9f;
    for (float z = start.z - 3; z < start.z + 3; z += 0.02f) {
      engine::RaycastHit hit;
      if (BoardBelow({start.x, start.y + 5, z}, hit) &&
          hit.collider->gameObject()->GetComponentInParent<game::PaintboardViewController>() ==
              &board) {
        first = std::min(first, z);
        last = std::max(last, z);
      }
    }
    return {first, last};
  }

  // The board the brush leaves (`fromX` to the side) and the next one a pitch on, both of the
  // parameter's kind with its nail chosen.
  std::pair<game::PaintboardViewController*, game::PaintboardViewController*> TwoBoards(
      float fromX) {
    const NailCase& c = kNailCases[std::get<0>(GetParam())];
    const float pitch = std::get<1>(GetParam());
    return {PlaceBoard(c.kind, 2, fromX, 180, c.nail),
            PlaceBoard(c.kind, 2 + pitch, 0, 180, c.nail)};
  }

  // Where it came down, against the nail it should paint.
  void ExpectLandedOnTheNail(const HopRun& run, const game::PaintboardViewController& to) {
    ASSERT_TRUE(run.landed);
    const engine::Bounds nail = PaintedNail(to)->bounds();
    // Within a quarter of a unit of the nail's near edge, so that the sphere paints all of it.
    EXPECT_NEAR(run.landing.z, nail.min().z, 0.25f);
    EXPECT_GE(run.landing.x, nail.min().x);
    EXPECT_LE(run.landing.x, nail.max().x);
    EXPECT_GE(Score(to), 95.0f);
  }
};

// Boards follow each other every 11 to 12 units. A brush that stays on its line leaves a
// board over its far end; the frame at which it does shifts with where it started gliding, so
// a few starts within one frame's glide are tried.
TEST_P(HopTest, HopOverTheFarEndLandsOnTheNextNailAndPaintsItPerfect) {
  const NailCase& c = kNailCases[std::get<0>(GetParam())];
  const float pitch = std::get<1>(GetParam());
  const auto [from, to] = TwoBoards(0);
  ASSERT_TRUE(from != nullptr && to != nullptr);

  for (const float phase : {0.0f, 0.014f, 0.028f}) {
    SCOPED_TRACE(std::string(c.name) + " pitch " + std::to_string(pitch) + " phase " +
                 std::to_string(phase));
    to->paintableTexture()->Clear();
    Vec3 takeOff = from->GetPaintboardStartPosition() + Vec3{0, 5, 0.1f + phase};
    engine::RaycastHit hit;
    ASSERT_TRUE(BoardBelow(takeOff, hit));
    takeOff.y = hit.point.y;
    ExpectLandedOnTheNail(Hop(takeOff, *to, c.brushRadius), *to);
  }
}

// A player who lines up with the next nail while the brush still walks on the board it
// painted steers it off that board's side, anywhere along its walking surface: the hop starts
// there, farther from the next nail than over the far end, and must come down on it all the
// same.
TEST_P(HopTest, HopOffTheSideAnywhereAlongTheBoardLandsOnTheNextNail) {
  const NailCase& c = kNailCases[std::get<0>(GetParam())];
  const float pitch = std::get<1>(GetParam());
  const auto [from, to] = TwoBoards(1.5f);
  ASSERT_TRUE(from != nullptr && to != nullptr);
  const auto [first, last] = LandingRange(*from);
  ASSERT_LT(first, last) << "no walking surface on the nail's line";
  const float line = to->GetPaintboardStartPosition().x;

  for (int k = 0; k <= 8; ++k) {
    const float z = first + (last - first) * static_cast<float>(k) / 8.0f;
    SCOPED_TRACE(std::string(c.name) + " pitch " + std::to_string(pitch) + " off the side at " +
                 std::to_string(z - first));
    to->paintableTexture()->Clear();
    engine::RaycastHit hit;
    ASSERT_TRUE(BoardBelow({from->GetPaintboardStartPosition().x, 5, z}, hit));
    const Vec3 takeOff{line, hit.point.y, z};
    ASSERT_FALSE(BoardBelow(takeOff, hit)) << "the next nail's line runs beside the board";
    ExpectLandedOnTheNail(Hop(takeOff, *to, c.brushRadius, true), *to);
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
