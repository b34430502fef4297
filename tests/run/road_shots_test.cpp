// The main road outside the theatre as a player walks it, kept beside the build as PNGs in
// road/: a fresh save from the title through the masked voice, the crack intro and the
// monologue into the tutorial's first lessons; then a normal run's floors, a hit, its first
// boss, the event wheel, a shop with the bag and a chest, the lord of the first map, its
// result and the next-map choice, every later map reached through its lord, the death's
// result, and a second run down the other branch. Each picture also checks that its
// screen's main objects are there.
#include <cmath>
#include <functional>
#include <string>

#include "bosses/floors.h"
#include "core/global.h"
#include "core/message_box.h"
#include "core/save_store.h"
#include "effects/bbg.h"
#include "effects/bg.h"
#include "effects/ef_num.h"
#include "effects/fx_util.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/input/keys.h"
#include "engine/util/numtext.h"
#include "equipment/floor_shop.h"
#include "equipment/sys_event.h"
#include "equipment/ui_bag.h"
#include "guide/guide.h"
#include "guide/obj_sp_dialog.h"
#include "hub/intro.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "objects/system.h"
#include "run/lord_result.h"
#include "run/map_entry.h"
#include "run/rooms.h"
#include "run/ui_pass.h"
#include "tests/hub/hub_fixture.h"
#include "tests/run/run_fixture.h"
#include "tests/support/server_process.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

std::string road_path(const std::string& name) { return shot_path("road/" + name + ".png"); }

// Keeps the frame as road/NAME.png; false when no picture could be made or written.
bool keep(GameHarness& g, const std::string& name) {
    const eng::Image img = g.shot_frame();
    return img.w == 720 && eng::image_save_png(img, road_path(name));
}

bool drew_containing(GameHarness& g, const std::string& part) {
    for (const std::string& t : g.texts())
        if (t.find(part) != std::string::npos) return true;
    return false;
}

// ---- the title, the intro and the tutorial --------------------------------------------------

class RoadIntro : public HubTest {
protected:
    ui_logo* title() { return g->first<ui_logo>(); }
};

TEST_F(RoadIntro, ANewPlayerGoesFromTheTitleThroughTheIntroIntoTheTutorial) {
    ServerProcess srv{in_process_options()};
    ASSERT_TRUE(srv.start()) << srv.error();
    net_set_servers(srv.base_url(), srv.base_url());
    g->step(150);
    ASSERT_NE(title(), nullptr);
    EXPECT_TRUE(g->drew_text("STAIR DUEL"));
    EXPECT_TRUE(keep(*g, "title_waiting"));
    g->tap(360, 640);
    g->tap(360, 640);
    g->step(125);
    g->tap(360, 640);
    ASSERT_TRUE(run_until([&] { return title() && title()->pp == kLogoMenu; }, 20));
    ASSERT_TRUE(until_requests_settle());
    close_boxes();
    g->step(2);
    EXPECT_TRUE(keep(*g, "title_menu"));
    g->tap(200, 1215);   // consent
    g->tap(kLogoStartX, kLogoButtonY);

    // The masked voice over the title, then the crack intro, then the monologue.
    ASSERT_TRUE(g->step_until([&] { return g->exists<obj_sp_dialog>(); }, 600));
    g->step(60);
    EXPECT_TRUE(g->exists<ui_logo>());
    EXPECT_TRUE(keep(*g, "intro_voice"));
    ASSERT_TRUE(g->step_until([&] { return g->exists<obj_story>(); }, 900));
    g->step(90);
    EXPECT_TRUE(keep(*g, "intro_crack"));
    ASSERT_TRUE(g->step_until([&] {
        const obj_sp_dialog* p = g->first<obj_sp_dialog>();
        return p && p->did == 1;
    }, 900));
    g->step(60);
    EXPECT_TRUE(keep(*g, "intro_monologue"));
    ASSERT_TRUE(g->step_until([&] { return g->world().room() == kRunRoom; }, 2500));
    net_reset_servers();

    // The tutorial's first lesson: the hero at its stair, the opponent, the prompt.
    ASSERT_TRUE(g->step_until([] { return guide_now() == 1; }, 900));
    g->step(40);
    EXPECT_EQ(global.g_guide, 0);
    EXPECT_TRUE(g->exists<player>());
    EXPECT_TRUE(g->exists<enemy>());
    EXPECT_TRUE(keep(*g, "tutorial_first"));
    g->tap(180, 640);
    ASSERT_TRUE(g->step_until([] { return guide_now() == 1 && global.g_guide >= 1; }, 1500));
    g->step(40);
    EXPECT_TRUE(keep(*g, "tutorial_second"));
}

// ---- a normal run -----------------------------------------------------------------------

class RoadRun : public RunTest {
protected:
    // A floor of the running map as the player meets it: the opponent at its post.
    void floor_shot(const std::string& name) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(g().step_until([&] {
            const enemy* e = g().first<enemy>();
            return e && e->pp == 1 && hero() && hero()->pp == 1;
        }, 1500)) << "no duel: " << g().count<enemy>() << " opponents, hero pp " << (hero() ? hero()->pp : -1)
                  << ", wheel " << g().exists<sys_event>() << ", shop " << g().exists<sys_choose>() << ", speed "
                  << global.GAME_SPEED << ", modal " << global.G_UI_ISOPEN;
        g().step(30);
        EXPECT_TRUE(g().exists<bg>()) << "no stair";
        // Both duellists stand on a stair of their own side.
        auto on_stair = [](double x, double y) {
            bool found = false;
            eng::with<bg>([&](bg& b) {
                found = found || (b.type == 0 && b.dir == (x < 360 ? 0 : 1) && std::fabs(b.y - 20 * b.fl - y) < 3);
            });
            return found;
        };
        const enemy* foe = g().first<enemy>();
        // The very first floor's hero stands on the ground strip, below every stair.
        if (get_v2s(1) > 1) {
            EXPECT_TRUE(on_stair(hero()->x, hero()->y)) << "the hero at " << hero()->x << ", " << hero()->y;
        }
        EXPECT_TRUE(on_stair(foe->x, foe->local_y)) << "the opponent at " << foe->x << ", " << foe->local_y;
        EXPECT_TRUE(g().exists<player>());
        EXPECT_TRUE(g().exists<enemy>());
        // The HUD: the gold in the top bar and the gun key's slot letter.
        EXPECT_TRUE(g().drew_text(eng::num_to_text(get_v2s(5)))) << "no gold in the top bar";
        EXPECT_TRUE(g().drew_text("L") || g().drew_text("R")) << "no gun key";
        EXPECT_TRUE(keep(g(), name));
    }
    // The running map's lord fought down, its result closed and map `next` taken on the
    // next-map dialog; the fight is kept as road/NAME.png when a name is given.
    void through_lord(double next, const std::string& name = "") {
        SCOPED_TRACE(name);
        const double from = global.GAME_MAP;
        enemy* lord = await_lord();
        ASSERT_NE(lord, nullptr) << "no lord on map " << from;
        g().step(120);
        EXPECT_TRUE(g().exists<sys_boss>());
        if (!name.empty()) {
            EXPECT_TRUE(keep(g(), name));
        }
        const double id = lord->id();
        for (int f = 0; f < 6000 && !g().exists<ui_result>(); ++f) {
            if (enemy* l = eng::find<enemy>(id); l && l->die == 0) {
                l->big_boss_life = 0;
                l->boss_wudi = 0;
                l->hp = 0;
            }
            g().step();
        }
        ui_result* r = g().first<ui_result>();
        ASSERT_NE(r, nullptr) << "no lord result on map " << from;
        ASSERT_TRUE(g().step_until([&] { return r->pp == 8; }, 1500));
        g().step(20);
        g().tap(570, 1060);
        g().step(20);
        ui_pass* pass = g().first<ui_pass>();
        ASSERT_NE(pass, nullptr) << "no next-map choice after map " << from;
        ASSERT_TRUE(g().step_until([&] { return pass->image_alpha >= 1; }, 60));
        g().step();
        int k = -1;
        for (int i = 0; i < static_cast<int>(pass->sp.size()); ++i)
            if (pass->sp.num(static_cast<std::size_t>(i)) == next) k = i;
        ASSERT_GE(k, 0) << "map " << from << " does not lead to map " << next;
        g().tap(360, 640 + 80 * k);
        ASSERT_TRUE(g().step_until([&] { return global.GAME_MAP == next; }, 300));
    }
    int wheel_button(const sys_event& w, double kind) {
        for (int k = 0; k < static_cast<int>(w.btn_num); ++k)
            if (w.type.num(static_cast<std::size_t>(k)) == kind) return k;
        return -1;
    }
    // Steps until the shop of `kind` stands open; the picture then leaves it by its button.
    void shop_shot(sys_choose& s, const std::string& name, const char* title,
                   const std::function<void(sys_choose&)>& then = {}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(g().step_until([&] { return s.image_alpha >= 1 && s.btn_s.num(0) >= 0.7 - 1e-6; }, 200));
        g().step(10);
        EXPECT_TRUE(drew_containing(g(), title)) << title;
        EXPECT_TRUE(drew_containing(g(), "离开"));
        shop_cards_free(s);
        s.re_surf = 1;
        EXPECT_TRUE(keep(g(), name));
        if (then) then(s);
        const double id = s.id();
        g().tap(s.btn_x.num(kShopLeave), s.btn_y.num(kShopLeave));
        EXPECT_TRUE(g().step_until([&] { return eng::find(id) == nullptr; }, 300));
        g().step(5);
    }
};

TEST_F(RoadRun, NormalRunsClimbThroughBossWheelShopsAndLordsAlongTwoBranches) {
    setting("ad_flag", 0);
    SC_INI_W(kSaveSection, "el2", 1);   // the serpent temple's orb already won: it leads on
    start_duel(0);
    set_v2s(2, 100000);
    run()->gphpmax = 100000;
    floor_shot("map0_floor");
    // Shots fired as the sweep crosses the opponent until one hits: the damage number and
    // the hit sparks on the opponent's side.
    auto on_target = [&] {
        const player* h = hero();
        const enemy* e = g().first<enemy>();
        if (!h || !e || h->pp != 1 || h->nofire > 0 || e->pp != 1) return false;
        const double to_foe = fx::point_direction(h->x, h->y + h->digy, e->x, e->y + e->digy);
        return std::fabs(fx::angle_difference(h->shotangle, to_foe)) < 4;
    };
    bool hit = false;
    for (int f = 0; f < 1500 && !hit; ++f) {
        eng::with<ef_num>([&](ef_num& n) { hit = hit || n.x > 360; });
        if (on_target()) g().tap(200, 900);
        else g().step();
    }
    ASSERT_TRUE(hit) << "no shot hit the opponent";
    g().step(6);
    EXPECT_TRUE(keep(g(), "map0_hit"));

    // The first boss, every fifth floor.
    set_v2s(1, 4);
    ASSERT_TRUE(next_opponent());
    enemy* boss = g().first<enemy>();
    ASSERT_NE(boss, nullptr);
    EXPECT_GT(boss->boss, 0) << "floor " << get_v2s(1);
    g().step(30);
    EXPECT_TRUE(keep(g(), "map0_boss"));

    // The wheel after it.
    boss->hp = 0;
    ASSERT_TRUE(g().step_until([&] { return g().exists<sys_event>(); }, 2000));
    sys_event* w = g().first<sys_event>();
    g().step(static_cast<int>(w->btn_num) * 6 + 30);
    EXPECT_GE(w->btn_num, 2);
    EXPECT_TRUE(keep(g(), "wheel"));
    // Its shop event opens the floor shop.
    const int shop_k = wheel_button(*w, 0);
    ASSERT_GE(shop_k, 0) << "the desktop wheel offers every event";
    g().tap(w->btn_x.num(static_cast<std::size_t>(shop_k)), w->btn_y.num(static_cast<std::size_t>(shop_k)));
    ASSERT_TRUE(g().step_until([&] { return g().exists<sys_choose>(); }, 300));
    shop_shot(*g().first<sys_choose>(), "shop", "商店", [&](sys_choose& s) {
        // The bag, opened from the shop, and closed again by the back key.
        g().tap(s.btn_x.num(kShopBag), s.btn_y.num(kShopBag));
        ASSERT_TRUE(g().step_until([&] { return g().exists<ui_bag>(); }, 60));
        g().step(60);
        EXPECT_TRUE(keep(g(), "bag"));
        g().tap_key(eng::keys::back);
        ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_bag>(); }, 120));
        g().step(20);
    });
    ASSERT_TRUE(g().step_until([&] { return !g().exists<sys_event>() && !g().exists<sys_choose>(); }, 600));

    // A chest, as the detector finds one.
    ASSERT_TRUE(g().step_until([&] {
        const enemy* e = g().first<enemy>();
        return e && e->pp == 1 && global.g_save_pause == 0;
    }, 1500));
    sys_choose* chest = open_floor_shop(5);
    ASSERT_NE(chest, nullptr);
    shop_shot(*chest, "chest", "宝箱", [&](sys_choose& s) {
        // The chest's first good taken: what the player is shown of it.
        g().tap(s.btn_x.num(0), s.btn_y.num(0));
        g().step(40);
        EXPECT_EQ(s.item.num(0), 1) << "the chest's good was not taken";
        EXPECT_TRUE(keep(g(), "chest_taken"));
        eng::with<ui_info>([&](ui_info& b) {
            if (b.image_alpha >= 0.9) g().tap(b.btn_x.num(0), b.btn_y.num(0));
        });
        g().step(40);
    });

    // The lord of the first map, its result and the next-map choice.
    enemy* lord = await_lord();
    ASSERT_NE(lord, nullptr);
    EXPECT_GT(lord->big_boss, 0);
    g().step(200);
    EXPECT_TRUE(g().exists<sys_boss>());
    EXPECT_TRUE(keep(g(), "map0_lord"));
    const double lord_id = lord->id();
    for (int f = 0; f < 6000 && !g().exists<ui_result>(); ++f) {
        if (enemy* l = eng::find<enemy>(lord_id); l && l->die == 0) {
            l->big_boss_life = 0;
            l->boss_wudi = 0;
            l->hp = 0;
        }
        g().step();
    }
    ui_result* r = g().first<ui_result>();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(g().step_until([&] { return r->pp == 8; }, 1500));
    g().step(20);
    EXPECT_TRUE(drew_containing(g(), "战斗耗时"));
    EXPECT_TRUE(keep(g(), "lord_result"));
    g().tap(570, 1060);
    g().step(20);
    ui_pass* pass = g().first<ui_pass>();
    ASSERT_NE(pass, nullptr);
    ASSERT_TRUE(g().step_until([&] { return pass->image_alpha >= 1; }, 60));
    g().step();
    EXPECT_TRUE(g().drew_text("遗迹深海"));
    // The lord's score popup flies to the HUD unseen rather than over the dialog.
    eng::with<ef_num>([](ef_num& n) {
        if (n.type == 5) {
            EXPECT_FALSE(n.visible) << "a score popup shows over the dialog";
        }
    });
    EXPECT_TRUE(keep(g(), "next_map"));
    g().tap(360, 640);
    ASSERT_TRUE(g().step_until([] { return global.GAME_MAP == 1; }, 300));
    floor_shot("map1_floor");

    // Further along the route, each map left through its lord, its result and the next-map
    // choice. The wheels after boss floors skip themselves, as the player's setting lets them.
    setting("skip_e", 1);
    through_lord(3, "map1_lord");
    floor_shot("map3_floor");
    through_lord(8, "map3_lord");
    floor_shot("map8_floor");
    through_lord(10, "map8_lord");
    floor_shot("map10_floor");

    // The death and its result.
    run()->alarms[9] = 1;
    ASSERT_TRUE(g().step_until([&] { return run()->pp == 9 && get_player_die() == 1; }, 900));
    g().step(150);
    EXPECT_TRUE(drew_containing(g(), "常规"));
    // The buttons' labels stand inside the view, the big home button's too.
    const eng::ViewRect v = eng::view_get();
    for (const char* label : {"返回主页", "复活", "上传分数", "联赛"}) {
        for (const eng::DrawCall& c : g().drawn()) {
            if (c.kind != eng::DrawKind::text || c.text != label) continue;
            EXPECT_LT((c.y - v.y) * global.GHV / v.h, global.GHV - 12) << label;
        }
    }
    EXPECT_TRUE(keep(g(), "death_result"));

    // A second run takes the other branch after the deep sea: the space map, then a temple.
    TearDown();
    SetUp();
    setting("ad_flag", 0);
    setting("skip_e", 1);
    start_duel(0);
    set_v2s(2, 100000);
    run()->gphpmax = 100000;
    through_lord(1);
    floor_shot("map1_floor_again");
    through_lord(5);
    floor_shot("map5_floor");
    through_lord(7, "map5_lord");
    floor_shot("map7_floor");
}

}  // namespace
}  // namespace game::testing
