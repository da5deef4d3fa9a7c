#pragma once

namespace content {

// Registers every scene template of the game under its resource path, and the ad settings
// asset "ZelAdSettings" read from the assets folder (AssetsDir()):
//
//   "Levels/Level1"  "Prefabs/Player"  "Prefabs/Paintboard3"  "Prefabs/FemaleHandV2"
//   "Prefabs/PointerNail"  "Prefabs/MiddleNail"  "Prefabs/IndexNail"  "Prefabs/PinkyNail"
//   "Prefabs/PlatformBlock"  "Prefabs/Endblock"  "Prefabs/polishContainer"
//   "Prefabs/starBoard"  "Prefabs/Star"  "Prefabs/StarFX"  "TextFloatingText"
//   "CameraShakeSource"
//
// Meshes and materials are made here, once, and shared by every instance. Call it after the
// engine is made and before the game's services start (the camera-shake service instantiates
// "CameraShakeSource" as it starts); a new engine forgets every resource, so call it again for
// each engine. Calling it twice for one engine replaces the registrations.
void RegisterResources();

}  // namespace content
