// Paints the desktop icon at build time:  stairduel-icon SIZE OUT.png
#include <cstdio>
#include <cstdlib>
#include <string>

#include "art/app_icon.h"
#include "art/art.h"

// Paints the icon at the asked size and saves it, ending with 2 for bad arguments and 1 for a
// failed write. Trailing text, as in "64px", stops strtol early and is refused through end.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: stairduel-icon SIZE OUT.png\n");
        return 2;
    }
    char* end = nullptr;
    const long size = std::strtol(argv[1], &end, 10);
    if (*end || size < 16 || size > 1024) {
        std::fprintf(stderr, "stairduel-icon: SIZE must be 16 to 1024\n");
        return 2;
    }
    if (!game::save_png(game::paint_app_icon(static_cast<int>(size)), argv[2])) {
        std::fprintf(stderr, "stairduel-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
