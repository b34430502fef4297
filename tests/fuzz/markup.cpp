// The markup renderer on any bytes (names from the server are drawn through it): it lays
// out, draws, breaks and types any text, and ends.
#include "core/markup.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/headless.h"
#include "tests/fuzz/fuzz_target.h"

namespace {
eng::HeadlessRenderer* g_rec = nullptr;
int g_font = -1;
}  // namespace

// The font is added first, because its index serves both as the drawing font and as what the
// markup name big resolves to.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_font = eng::font_add(STAIRDUEL_DATA_DIR "/ch.ttf", 24, false, 32, 127);
    g_rec = new eng::HeadlessRenderer;
    eng::set_renderer(g_rec);
    game::markup_font_name("big", g_font);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    eng::draw_frame_begin();
    eng::draw_set_font(g_font);
    // The options come from the input's length, so an input replays the same way: 30 bytes give
    // centre, top and a last argument of 30, while 7 bytes give left, middle and 0.
    eng::draw_set_halign(size % 3 == 0 ? eng::HAlign::centre : eng::HAlign::left);
    eng::draw_set_valign(size % 2 ? eng::VAlign::middle : eng::VAlign::top);
    const game::MarkupResult m = game::measure_text_custom(text, 1);
    FUZZ_CHECK(m.plain.size() <= size && m.width >= 0);
    const game::MarkupResult d = game::draw_text_custom(10, 20, text, 0.8, 1, game::kWhite, size % 5 ? 0 : 30);
    FUZZ_CHECK(d.plain == m.plain);
    const std::string broken = game::s_strbreak(text, 120, "#", static_cast<int>(size % 2));
    FUZZ_CHECK(broken.size() >= size);
    // A count one past the input's length must give the whole text back.
    FUZZ_CHECK(game::string_typing_custom(text, static_cast<int>(size) + 1) == text);
    (void)game::string_typing_custom(text, static_cast<int>(size / 2));
    (void)game::text_tag(text.substr(0, 256));
    eng::draw_frame_end();
    // The renderer outlives the input, so its recorded calls are dropped here instead of piling up
    // over a run.
    g_rec->clear_calls();
    return 0;
}
