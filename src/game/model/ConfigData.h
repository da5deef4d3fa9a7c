#pragma once

namespace game {

// The game's tuning constants. A fresh record with these defaults is made at every start and
// never saved; course construction rewrites playerSpeed for levels above 20 and that value then
// stays for the rest of the run. Lengths in world units, speeds in world units per second.
struct ConfigData {
  int maxLevelCount = 6;       // distinct level layouts
  int tutorialLevelCount = 0;  // leading layouts left out of that count
  float playerSpeed = 6;       // forward speed when painting by pressing
  float paintSpeed = 2.5f;     // forward speed while the brush is on a board
  float playerHopForwardSpeed = 8;
  float sensitivity = 0.6f;  // sideways world units per unit of finger movement
  float upgravity = 10;      // while rising; also sizes a hop's upward speed
  float downGravity = 15;    // while not rising
  float deathY = -10;        // below this height the brush has fallen off
  float boardLengthToScaleRatio = 4;
  float platformWidth = 5;
  float platformHeight = 20;
  float platformYPos = -11.3f;
  float perfectThreshold = 90;  // painted share of a nail, in percent, for a perfect
  float handScale = 3;
  float playerTopYPos = 1;  // brush height when painting by pressing
  bool reverseHand = true;  // boards turned by 180 degrees about the vertical axis
  bool shouldHop = true;    // hop between boards; false paints by pressing
  bool allowPlatformPainting = false;
  bool brushTilt = false;
  bool useSingleFinger = true;  // false makes boards five-finger hands
  float roadWidth = 4;          // width within which the brush may slide sideways
};

}  // namespace game
