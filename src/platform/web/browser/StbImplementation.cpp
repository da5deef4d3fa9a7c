// The implementations of the stb headers the renderer uses. Natively they come compiled in
// Debian's libstb; for the browser they are compiled here. stb_truetype packs with
// stb_rect_pack, as libstb's does.

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
