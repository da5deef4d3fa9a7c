/*
 * Checks the state of a pooled paintboard after it is handed out, both as a single finger and as a
 * whole hand. Tests that need a known nail go through one cycle: create a board, give it back with
 * Reset(), narrow paintableIndices to one entry and create again, which takes the same instance.
 * The entry must be in place before that second creation, because the nail is chosen there. With a
 * single finger the paint layer sits on the first nail; for a hand, a copy of a nail template
 * takes the place of the chosen nail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewsFixture.h"
#include "engine/scene/Scene.h"
#include "game/core/PooledObjectMonoExtension.h"
#include "game/views/ObjectUtils.h"
#include "game/views/PaintboardViewController.h"

namespace viewstest {
namespace {

using game::PaintboardViewController;

// The tests below get MiddleNail for index 2, IndexNail for 3 and PinkyNail for 4, so those
// entries sit one place before their nail index. NailCopies() compares object names with these
// strings exactly.
const char* const kNailTemplates[] = {"PointerNail", "MiddleNail", "IndexNail", "PinkyNail"};

// A board of `nails` nails in a row across x, each a 1 x 0.1 x 2 box (its z size is 2) with its
// start marker half a unit in from the near end. A single finger carries its paint layer on
// the first nail.
std::unique_ptr<GameObject> BuildBoard(const std::string& name, int nails, bool paintLayer,
                                       std::vector<int> paintable) {
  auto root = GameObject::MakeDetached(name);
  auto* view = root->AddComponent<PaintboardViewController>();
  view->front = &root->CreateChild("Front")->transform();
  view->back = &root->CreateChild("Back")->transform();
  for (int i = 0; i < nails; ++i) {
    GameObject* nail = root->CreateChild("Nail" + std::to_string(i));
    nail->transform().SetLocalPosition(Vec3{static_cast<float>(i), 0.2f, 0});
    // The extra z scale makes a nail 2 * 1.5 = 3 long before the board's own scale, so a length
    // taken from the mesh alone would be wrong.
    nail->transform().SetLocalScale(Vec3{1, 1, 1.5f});
    if (paintLayer && i == 0) {
      ViewsFixture::AddPaintLayer(*nail, engine::Meshes::Box({.size = {1, 0.1f, 2}}));
    } else {
      nail->AddComponent<engine::MeshRenderer>(engine::Meshes::Box({.size = {1, 0.1f, 2}}));
    }
    // nailRenderers and nailStart are filled in step: the same index has to mean the same nail in
    // both.
    view->nailRenderers.push_back(nail->GetComponent<engine::MeshRenderer>());
    GameObject* start = root->CreateChild("NailStart" + std::to_string(i));
    start->transform().SetLocalPosition(Vec3{static_cast<float>(i), 0.3f, 1});
    view->nailStart.push_back(&start->transform());
  }
  view->paintableIndices = std::move(paintable);
  return root;
}

class PaintboardViewTest : public ViewsFixture {
 protected:
  PaintboardViewTest() {
    Template("Prefabs/Paintboard3", [] { return BuildBoard("Paintboard3", 2, true, {0}); });
    Template("Prefabs/FemaleHandV2", [] {
      return BuildBoard("FemaleHandV2", 5, false, {0, 1, 2, 3, 4});
    });
    for (const char* name : kNailTemplates) {
      // The builder runs after this loop has moved on, so it captures the pointer by value; the
      // literal it points to lives as long as the program.
      Template(std::string("Prefabs/") + name, [name] {
        auto root = GameObject::MakeDetached(name);
        AddPaintLayer(*root, engine::Meshes::Nail());
        return root;
      });
    }
  }

  PaintboardViewController* CreateBoard(const Vec3& pos = Vec3{0, 0, 10},
                                        const Vec3& scale = Vec3{1, 1, 1},
                                        const Vec3& angle = Vec3{0, 0, 0}) {
    GameObject* go = game::ObjectUtils::CreatePaintboard(pos, scale, angle);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a pointer.
    EXPECT_NE(go, nullptr);
    return go != nullptr ? go->GetComponent<PaintboardViewController>() : nullptr;
  }

  // Copies of nail templates below `from` (the whole scene with nullptr), those marked for
  // destruction included; with `onlyActive`, only those active in the hierarchy.
  static int NailCopies(const GameObject* from, bool onlyActive) {
    int n = 0;
    // A std::function, captured by reference, so that the lambda can call itself for the children.
    std::function<void(const GameObject&)> visit = [&](const GameObject& go) {
      for (const char* name : kNailTemplates) {
        if (go.name() == name && (!onlyActive || go.activeInHierarchy())) ++n;
      }
      for (const auto& child : go.children()) visit(*child);
    };
    if (from != nullptr) {
      visit(*from);
    } else {
      for (const auto& root : engine::Engine::Current().scene().roots()) visit(*root);
    }
    return n;
  }
};

TEST_F(PaintboardViewTest, SingleFingerPaintsOnItsFirstNailWhicheverWasDrawn) {
  PaintboardViewController* board = CreateBoard();
  // With one entry the draw has one possible result, so nail 1 is chosen while the paint layer
  // stays on nail 0. That difference is what the expectations below rely on.
  board->paintableIndices = {1};
  board->Reset();
  ASSERT_EQ(CreateBoard(), board);

  EXPECT_EQ(board->chosenNailIndex(), 1);
  engine::GameObject* firstNail = board->nailRenderers[0]->gameObject();
  EXPECT_EQ(board->paintableTexture(), firstNail->GetComponent<engine::PaintableTexture>());
  EXPECT_EQ(board->paintCounter(), firstNail->GetComponent<engine::ChangeCounter>());
  EXPECT_EQ(board->paintableNail(), nullptr);
  EXPECT_EQ(NailCopies(nullptr, false), 0);
}

TEST_F(PaintboardViewTest, AReusedBoardStartsUnpainted) {
  PaintboardViewController* board = CreateBoard();
  PaintAll(*board->paintableTexture());
  ASSERT_GT(board->paintableTexture()->paintedTexelCount(), 0);
  // The counter starts with count() equal to total() and drops as texels change, so a lower count
  // proves that the paint registered before the board is reused.
  ASSERT_LT(board->paintCounter()->count(), board->paintCounter()->total());

  board->Reset();
  ASSERT_EQ(CreateBoard(), board);

  EXPECT_EQ(board->paintableTexture()->paintedTexelCount(), 0);
  EXPECT_GT(board->paintCounter()->total(), 0);
  EXPECT_EQ(board->paintCounter()->count(), board->paintCounter()->total());
}

TEST_F(PaintboardViewTest, OnePaintableIndexIsAlwaysTheChosenNail) {
  config().useSingleFinger = false;
  PaintboardViewController* board = CreateBoard();
  // Ten rounds make luck unlikely: a draw from all five nails would give 2 each time about once in
  // 5^10, or ten million, runs.
  for (int i = 0; i < 10; ++i) {
    board->Reset();
    board->paintableIndices = {2};
    ASSERT_EQ(CreateBoard(), board);
    EXPECT_EQ(board->chosenNailIndex(), 2);
    ASSERT_NE(board->paintableNail(), nullptr);
    EXPECT_EQ(board->paintableNail()->name(), "MiddleNail");
  }
}

TEST_F(PaintboardViewTest, HandPutsAPaintableCopyInThePlaceOfTheChosenNail) {
  config().useSingleFinger = false;
  PaintboardViewController* board = CreateBoard();
  board->Reset();
  board->paintableIndices = {3};
  // The board is moved, scaled and turned so that local and world values differ. The copy hangs
  // under the same parent as the hidden nail, so its local scale stays (1, 1, 1.5) and the factor
  // 3 reaches it through the board.
  ASSERT_EQ(CreateBoard(Vec3{0, 0, 10}, Vec3{3, 3, 3}, Vec3{0, 180, 0}), board);

  engine::MeshRenderer* hidden = board->nailRenderers[3];
  GameObject* copy = board->paintableNail();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "IndexNail");
  EXPECT_EQ(copy->parent(), hidden->gameObject()->parent());
  ExpectVec(copy->transform().position(), hidden->transform().position());
  ExpectRotation(copy->transform().rotation(), hidden->transform().rotation());
  ExpectVec(copy->transform().localScale(), Vec3{1, 1, 1.5f});
  EXPECT_EQ(copy->GetComponent<game::PooledObjectMonoExtension>(), nullptr) << "not pooled";
  EXPECT_EQ(board->paintableTexture(), copy->GetComponent<engine::PaintableTexture>());
  EXPECT_EQ(board->paintCounter(), copy->GetComponent<engine::ChangeCounter>());
  for (engine::MeshRenderer* nail : board->nailRenderers) {
    EXPECT_EQ(nail->drawnColor(), Color::Red()) << "every nail of a hand is red";
  }
}

TEST_F(PaintboardViewTest, ReusedHandShowsAllButTheNewNailWithExactlyOneCopy) {
  config().useSingleFinger = false;
  PaintboardViewController* board = CreateBoard();
  board->Reset();
  board->paintableIndices = {1};
  ASSERT_EQ(CreateBoard(), board);
  PaintAll(*board->paintableTexture());
  // Ending the frame clears away copies marked for destruction so far, which leaves the copy for
  // nail 1 as the single old one when the board changes hands below.
  Frames(1);

  // The level ends and the next one takes the board again within the same frame.
  board->Reset();
  board->paintableIndices = {4};
  ASSERT_EQ(CreateBoard(), board);

  for (int i = 0; i < 5; ++i) {
    // Nail 1 was hidden in the round before and has to be shown again; nail 4 is hidden now
    // because its copy stands there.
    EXPECT_EQ(board->nailRenderers[i]->gameObject()->activeSelf(), i != 4) << "nail " << i;
  }
  EXPECT_EQ(NailCopies(board->gameObject(), false), 1) << "the old copy left the board at once";
  EXPECT_EQ(NailCopies(nullptr, true), 1) << "and is hidden until it is destroyed";
  // The hand's own nails carry no paint layer, so a second entry here would mean that the old copy
  // still hangs under the board.
  const auto layers = board->gameObject()->GetComponentsInChildren<engine::PaintableTexture>();
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_EQ(layers[0], board->paintableTexture());
  EXPECT_EQ(board->paintableNail()->name(), "PinkyNail");
  EXPECT_EQ(board->paintableTexture()->paintedTexelCount(), 0);

  Frames(1);
  EXPECT_EQ(NailCopies(nullptr, false), 1) << "the old copy is gone by the end of the frame";
  EXPECT_TRUE(board->paintableNail()->activeInHierarchy());
}

TEST_F(PaintboardViewTest, StartPositionIsTheNailStartMovedBackByTheNailLengthWhenReversed) {
  struct Case {
    bool reverseHand;
    Vec3 expected;
  };
  // Board at z 10, turned 180 degrees and scaled 3: the start marker (1, 0.3, 1) lands at
  // (-3, 0.9, 7); nail 1 is 2 * 1.5 * 3 = 9 long along z.
  for (const Case c : {Case{true, Vec3{-3, 0.9f, -2}}, Case{false, Vec3{-3, 0.9f, 7}}}) {
    // Scaling the marker by 3 gives (3, 0.9, 3), the half turn makes it (-3, 0.9, -3) and the
    // board's position adds 10 to z. With reverseHand the nail length comes off as well: 7 - 9 =
    // -2. An x of -3 also shows that the marker of nail 1 is used, since that of nail 0 would give
    // 0.
    config().reverseHand = c.reverseHand;
    PaintboardViewController* board = CreateBoard();
    board->Reset();
    board->paintableIndices = {1};
    ASSERT_EQ(CreateBoard(Vec3{0, 0, 10}, Vec3{3, 3, 3}, Vec3{0, 180, 0}), board);

    ExpectVec(board->GetPaintboardStartPosition(), c.expected);
    board->Reset();
  }
}

TEST_F(PaintboardViewTest, SetNailColorKeepsTheSharedMaterialAndOtherBlockValues) {
  PaintboardViewController* board = CreateBoard();
  engine::MaterialPropertyBlock block;
  block.SetColor("_Tint", Color::Black());
  // Nail 1 gets a block value of its own first. It survives only if SetNailColor() adds its colour
  // to the existing block instead of replacing the block.
  board->nailRenderers[1]->SetPropertyBlock(block);

  board->SetNailColor(Color{0, 1, 0, 1});

  for (std::size_t i = 0; i < board->nailRenderers.size(); ++i) {
    engine::MeshRenderer* nail = board->nailRenderers[i];
    EXPECT_EQ(nail->drawnColor(), (Color{0, 1, 0, 1})) << i;
    // The first nail's paint layer made its own copy; the others still draw the shared one.
    if (i > 0) {
      EXPECT_FALSE(nail->hasOwnMaterial()) << i;
    }
  }
  EXPECT_EQ(board->nailRenderers[1]->propertyBlock().GetColor("_Tint"), Color::Black());
}

}  // namespace
}  // namespace viewstest
