#pragma once

#include <string>
#include <vector>

#include "MenuObject.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameServices.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuAnimationController.h"
#include "game/menus/MenuManager.h"
#include "support/GameEngine.h"

namespace menutest {

// What the menus were told, in order: "Hud.OnFocus", "Pause.OnBeforeAppear", ...
using Journal = std::vector<std::string>;

// A menu that writes every hook into the journal, after the base behaviour.
class RecordingMenu : public game::Menu {
 public:
  RecordingMenu(std::string label, Journal* journal)
      : label_(std::move(label)), journal_(journal) {}

  void OnInit(game::IMenuManager& menuManager) override {
    Menu::OnInit(menuManager);
    Note("OnInit");
  }
  void OnBeforeAppear() override {
    Menu::OnBeforeAppear();
    Note("OnBeforeAppear");
  }
  void OnAfterAppear() override {
    Menu::OnAfterAppear();
    Note("OnAfterAppear");
  }
  void OnFocus() override { Note("OnFocus"); }
  void OnDefocus() override { Note("OnDefocus"); }
  void OnBeforeDisappear() override {
    Menu::OnBeforeDisappear();
    Note("OnBeforeDisappear");
  }
  void OnAfterDisappear() override { Note("OnAfterDisappear"); }

  game::IMenuManager* manager() const { return menuManager(); }

 private:
  void Note(const char* hook) { journal_->push_back(label_ + "." + hook); }

  std::string label_;
  Journal* journal_;
};

class HudMenu final : public RecordingMenu {
 public:
  explicit HudMenu(Journal* journal) : RecordingMenu("Hud", journal) {}
};
class MainMenu final : public RecordingMenu {
 public:
  explicit MainMenu(Journal* journal) : RecordingMenu("Main", journal) {}
};
class PauseMenu final : public RecordingMenu {
 public:
  explicit PauseMenu(Journal* journal) : RecordingMenu("Pause", journal) {}
};
// Never put under the manager.
class UnusedMenu final : public RecordingMenu {
 public:
  explicit UnusedMenu(Journal* journal) : RecordingMenu("Unused", journal) {}
};

// Sixteen frames a second, so that the fades below end exactly on a frame.
inline constexpr float kFrame = 1 / 16.0f;
// The show duration of every menu here, in frames of kFrame (0.25 s).
inline constexpr int kShowFrames = 4;

// The game's services and a canvas with the manager and three hidden menus under it: the
// pause menu (a popup) first, then the HUD, then the main menu with a button in its middle.
// Each menu has a canvas group and one animation controller on its own object. The menus are
// initialised and the journal is empty.
struct MenuScene {
  testing_support::GameEngine engine;
  Journal journal;
  engine::GameObject* canvas = nullptr;
  game::MenuManager* manager = nullptr;
  PauseMenu* pause = nullptr;
  HudMenu* hud = nullptr;
  MainMenu* main = nullptr;
  engine::Button* mainButton = nullptr;
  int clicks = 0;

  MenuScene() {
    engine::Screen::SetSize(1080, 1920);
    game::GameServices::Initialize();
    canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    manager = canvas->AddComponent<game::MenuManager>();
    pause = AddMenu<PauseMenu>("PauseMenu");
    pause->isPopup = true;
    hud = AddMenu<HudMenu>("InGameMenu");
    main = AddMenu<MainMenu>("MainMenu");

    engine::GameObject* button =
        engine::GameObject::Create("StartButton", &main->gameObject()->transform());
    auto* rect = button->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({400, 200});
    button->AddComponent<engine::Image>();
    mainButton = button->AddComponent<engine::Button>();
    mainButton->onClick().AddListener([this] { ++clicks; });

    manager->InitializeMenus();
    journal.clear();
  }

  // A hidden, full-screen menu object under the canvas.
  template <typename T>
  T* AddMenu(const std::string& name) {
    return AddMenuObject<T>(*canvas, name, 0.25f, &journal);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  // The journal since the last call.
  Journal Take() {
    Journal taken;
    taken.swap(journal);
    return taken;
  }
  static bool Shown(const game::Menu* menu) { return menu->gameObject()->activeSelf(); }
  static engine::CanvasGroup* Group(const game::Menu* menu) {
    return menu->gameObject()->GetComponent<engine::CanvasGroup>();
  }
  std::vector<game::IMenu*> Stack() const { return manager->activeMenus(); }
};

}  // namespace menutest
