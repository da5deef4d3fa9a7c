#pragma once

namespace sdk {

// The sizes a banner can be loaded in; Banner is the standard 320 x 50 points.
enum class BannerSize { Banner, Large, Rectangle, Smart };
// Where on the screen a banner sits.
enum class BannerPosition { Top, Bottom };

}  // namespace sdk
