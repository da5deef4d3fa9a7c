/*
 * Keeps shared text constants in the header alone, with no source file to link.
 */
#pragma once

#include <string>

namespace game {

// Resource folders and the names of the palette colours.
struct Constants {
  struct ResourceKeys {
    // The slash belongs to the value because names are appended directly, as in "Prefabs/" +
    // "Player".
    static constexpr const char* TEMPLATE_FOLDER = "Prefabs/";
    static constexpr const char* LEVELDATA_FOLDER = "LevelData/";
  };
  struct Colors {
    static inline const std::string RED = "Red";
    static inline const std::string BLUE = "Blue";
    static inline const std::string GREEN = "Green";
    static inline const std::string YELLOW = "Yellow";
    static inline const std::string ORANGE = "Orange";
    static inline const std::string PURPLE = "Purple";
    static inline const std::string PINK = "Pink";
    // Unlike the seven names above, this one is absent from ColorService's palette.
    static inline const std::string WHITE = "White";
  };
};

}  // namespace game
