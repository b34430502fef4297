// The hero's status card as the result screen and the bag show it: the set or the pieces,
// the guns in their grade colours (evolved ones in their own), HP with the block the pieces'
// levels add, and each gun's own attack and critical chance.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "art/art.h"
#include "core/str_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/util/numtext.h"
#include "equipment/attributes.h"
#include "equipment/goods.h"
#include "equipment/gun_table.h"
#include "equipment/outfits.h"
#include "equipment/ui_bag.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/status_card.h"
#include "run/result_screen.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

std::string n(double v) { return eng::num_to_text(v); }

class HeroCard : public RunTest {
protected:
    // The hero wearing `body` and `head`, gun `in_hand` in hand and `other` put away.
    player& gear(double body, double head, double in_hand, double other) {
        player& p = *hero();
        p.body_id = body;
        p.head_id = head;
        p.gun_no = 0;
        p.com_gun = eng::GArray{other, in_hand};
        p.com_gun_num = eng::GArray{10, 10};
        global.g_gunid = other;
        change_qq_spr(p, other);
        set_v2s(4, 10);
        changeqq(p);   // puts `other` away: the run controller learns both guns
        s_set_atr(p, 1);
        return p;
    }
};

TEST_F(HeroCard, PiecesAndSetsReadAsTheyAreWorn) {
    start_duel(0);
    global.g_hero = 2;
    struct Case {
        double body, head;
        const char* why;
    } cases[] = {{0, 0, "nothing worn"}, {0, 3, "a head only"}, {4, 0, "a body only"},
                 {4, 7, "two sets mixed"}, {3, 3, "a complete set"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        gear(c.body, c.head, 1, 1);
        const HeroSummary h = player_info_card();
        EXPECT_EQ(h.out1, c.body);
        EXPECT_EQ(h.out2, c.head);
        const bool set = c.body > 0 && c.body == c.head;
        EXPECT_EQ(h.txt_flag, set ? 1 : 0);
        std::string want;
        if (set) {
            want = "[" + s_get_str(9, c.body) + "]";
            EXPECT_EQ(h.tcc[0], static_cast<int>(s_get_cc(2, c.body)));
        } else {
            if (c.head > 0) want += "头:" + s_get_str(2, c.head) + "#";
            if (c.body > 0) want += "衣:" + s_get_str(3, c.body);
        }
        EXPECT_EQ(h.txt[0], want);
        // A bare slot shows the hero's own piece, a little smaller.
        EXPECT_EQ(h.ss_fix, c.body > 0 && c.head > 0 ? 1 : 0.8);
        EXPECT_EQ(h.sprb, c.body > 0 ? get_of_spr(c.body).num(1) : sprite_of("s_hero_5"));
        EXPECT_EQ(h.sprh, c.head > 0 ? get_of_spr(c.head).num(0) : sprite_of("s_hero_4"));
    }
}

TEST_F(HeroCard, EachGunLineCarriesItsOwnAttackAndCritical) {
    start_duel(0);
    player& p = gear(3, 3, 12, 5);
    p.db_out.set(3, 5);     // each piece of level 5 adds 2 block
    p.db_gun.set(12, 4);
    p.db_gun.set(5, -1);    // not owned: adds nothing
    const HeroSummary h = player_info_card();
    ASSERT_EQ(h.gun1, 12);
    ASSERT_EQ(h.gun2, 5);
    const double attack = get_v2s(3);
    const double a12 = gun_row(12, false).atk, a5 = gun_row(5, false).atk;
    ASSERT_NE(a12, a5);
    const double block = get_sp_ability(0), cri = get_sp_ability(1);
    EXPECT_EQ(h.txt[3], "生命" + n(get_v2s(2)) + "/" + n(run()->php_max) + "#格挡:" + n(block + 4) + "%");
    EXPECT_EQ(h.txt[4], "攻击:" + n(attack) + "#暴击:" + n(cri + 4) + "%");
    EXPECT_EQ(h.txt[5], "攻击:" + n(attack - a12 + a5) + "#暴击:" + n(cri) + "%");
    EXPECT_EQ(h.txt[1], "[" + s_get_str(10, 12) + "]");
    EXPECT_EQ(h.txt[2], "[" + s_get_str(10, 5) + "]");
    EXPECT_EQ(h.tcc[1], static_cast<int>(s_get_cc(1, 12)));
    EXPECT_EQ(h.tcc[2], static_cast<int>(s_get_cc(1, 5)));
    EXPECT_NE(h.tcc[1], h.tcc[2]) << "guns of different grades show different colours";
    EXPECT_EQ(h.sprg, s_getpic(3, 12));
    EXPECT_EQ(h.sprg2, s_getpic(3, 5));
}

TEST_F(HeroCard, AnEvolvedGunShowsItsEvolvedNameAndRowInItsOwnColour) {
    start_duel(0);
    run()->gunevo.set(12, 1);
    gear(0, 0, 12, 5);
    const HeroSummary h = player_info_card();
    EXPECT_EQ(h.txt[1], "[" + text_get("evo_name", 12) + "]");
    EXPECT_EQ(h.tcc[1], eng::make_colour_rgb(106, 206, 255));
    EXPECT_EQ(h.txt[2], "[" + s_get_str(10, 5) + "]");
    const double attack = get_v2s(3);
    EXPECT_EQ(h.txt[5].substr(0, h.txt[5].find('#')),
              "攻击:" + n(attack - gun_row(12, true).atk + gun_row(5, false).atk));
}

TEST_F(HeroCard, WhileTheHeroSleepsTheCardReadsTheLevelsTheRunControllerKept) {
    start_duel(0);
    gear(3, 3, 12, 5);
    system& s = *run();
    s.out_lv = 6;
    s.gun_lv = 3;
    s.gun_lv2 = -1;
    eng::deactivate<player>();
    const HeroSummary h = player_info_card();
    eng::activate_all();
    const double block = get_sp_ability(0), cri = get_sp_ability(1);
    EXPECT_NE(h.txt[3].find("#格挡:" + n(block + 6) + "%"), std::string::npos) << h.txt[3];
    EXPECT_NE(h.txt[4].find("#暴击:" + n(cri + 3) + "%"), std::string::npos) << h.txt[4];
    EXPECT_NE(h.txt[5].find("#暴击:" + n(cri) + "%"), std::string::npos) << h.txt[5];
}

TEST_F(HeroCard, WithoutARunTheCardIsBlank) {
    const HeroSummary h = player_info_card();
    for (const std::string& t : h.txt) EXPECT_EQ(t, "");
    EXPECT_EQ(h.sprb, sprite_of("spr_blank"));
}

// ---- as the player sees it -------------------------------------------------------------------

bool drawn_text(GameHarness& g, const std::string& t) {
    std::string shown = t;
    std::replace(shown.begin(), shown.end(), '#', '\n');
    for (const eng::DrawCall& c : g.drawn())
        if (c.kind == eng::DrawKind::text && c.text == shown) return true;
    return false;
}

TEST_F(HeroCard, TheResultScreenShowsTheCardOfTheRunsEnd) {
    start_duel(0);
    gear(3, 3, 12, 5);
    hero()->db_gun.set(12, 2);
    const HeroSummary h = player_info_card();
    run()->alarms[9] = 1;   // the run ends
    ASSERT_TRUE(g().step_until([&] { return run()->pp == 9; }, 900));
    // The card is made once, when the result screen opens; the settling recompute has lifted
    // the HP run value to at least 1 by then.
    ASSERT_TRUE(g().step_until([&] { return run()->end_ini_flag == 2; }, 300));
    const double hp_at_end = get_v2s(2);
    g().step(150);
    for (int k = 0; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const std::string shown = run()->txt.get(static_cast<std::size_t>(k)).text();
        // The HP line tells the HP the run ended with; the rest is the gear of the end.
        if (k == 3) EXPECT_EQ(shown.substr(0, shown.find('/')), "生命" + n(hp_at_end));
        else EXPECT_EQ(shown, h.txt[k]);
        EXPECT_TRUE(drawn_text(g(), shown)) << shown;
    }
    eng::Image shot = g().shot_frame();
    ASSERT_EQ(shot.w, 720);
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("hero_summary.png")));
}

}  // namespace
}  // namespace game::testing
