// Esc over the pause ring closes the innermost open layer, one a press, as it does in the hub;
// only with nothing open over the ring does it ask whether to quit.
#include <functional>
#include <string>

#include "core/ui_music.h"
#include "engine/gfx/draw.h"
#include "engine/input/keys.h"
#include "equipment/ui_bag.h"
#include "hub/ui_setting.h"
#include "run/ui_glog.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class PauseBack : public PausedRunTest {
protected:
    void esc() {
        g().tap_key(eng::keys::escape);
        g().step(30);
    }
    static bool quit_asked() {
        bool asked = false;
        eng::with<ui_info>([&](ui_info& b) { asked = asked || b.text.find("退出游戏") != std::string::npos; });
        return asked;
    }
};

struct Layer {
    const char* name;
    int entry;                       // the ring's entry that opens it
    std::function<bool()> open;      // whether it shows
};

TEST_F(PauseBack, EscClosesTheInnermostLayerAndThenAsksToQuit) {
    const Layer layers[] = {
        {"enemy_info", 1, [this] { return run()->bossline_show == 1; }},
        {"quests", 2, [this] { return run()->quest_show == 1; }},
        {"settings", 3, [] { return eng::exists<ui_setting>() && eng::first<ui_setting>()->pp != 9; }},
        {"bag", 5, [] { return eng::exists<ui_bag>(); }},
        {"music", 6, [] { return eng::exists<ui_music>(); }},
    };
    for (const Layer& l : layers) {
        SCOPED_TRACE(l.name);
        tap_ring(l.entry);
        g().step(60);
        ASSERT_TRUE(l.open()) << "the ring's entry " << l.entry << " opened nothing";
        EXPECT_TRUE(eng::image_save_png(g().shot_frame(800, 450), shot_path(std::string("pause_back_") + l.name + "_open.png")));
        esc();
        EXPECT_FALSE(l.open()) << "Esc left it open";
        EXPECT_FALSE(quit_asked()) << "Esc asked to quit over an open layer";
        EXPECT_EQ(global.GAME_STOP, 1) << "the pause ended";
        g().step(60);
        EXPECT_TRUE(eng::image_save_png(g().shot_frame(800, 450), shot_path(std::string("pause_back_") + l.name + "_esc.png")));
        ASSERT_FALSE(quit_asked());
    }
    // With nothing over the ring, Esc asks.
    esc();
    EXPECT_TRUE(quit_asked());
    EXPECT_EQ(run()->bossline_show, 0);
}

}  // namespace
}  // namespace game::testing
