#pragma once

#include <string>

namespace game {

// The game's view of an analytics SDK: it hears of every level's start and end.
class ZelAnalytics {
 public:
  virtual ~ZelAnalytics() = default;

  virtual void Initialize() = 0;
  // A level session starts playing `level` (counting from 1).
  virtual void OnGameStart(int level) = 0;
  // A level session ended, won when `isComplete`; `level` is the level that was played and
  // `score` the session's score as decimal text.
  virtual void OnGameEnd(bool isComplete, int level, const std::string& score) = 0;
};

}  // namespace game
