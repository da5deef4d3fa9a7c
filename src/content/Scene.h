#pragma once

namespace game {
class Main;
}

namespace content {

// Builds the scene that exists when the game starts: the sun, the main camera with its brain,
// the scene root Main with its three virtual cameras and two camera targets, the
// MaterialManager with the scene data of assets/scene.json, the UI canvas with the menu
// manager and the four menus, and the business manager with its analytics and ads managers.
// Call after RegisterResources(). The root's Awake starts the services and loads the save game
// at once; the first level is built in the first frame. The engine's draw gate holds the
// picture while no level exists.
game::Main* BuildScene();

}  // namespace content
