// The pet screen opened from the theatre's hero page: a fresh set refuses its enhancement, a
// re-enchant and an enhancement are paid in stars and saved at once, the set switch flips the
// saved active set, and a count-up closed half-way loses nothing.
#include <string>

#include "companions/ui_elf.h"
#include "core/digit_string.h"
#include "core/save_store.h"
#include "guide/obj_sp_dialog.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/input/keys.h"
#include "tests/companions/pet_reveal.h"
#include "tests/hub/theatre_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class PetScreenHub : public TheatreTest {
protected:
    ui_elf* open_pet() {
        // A fresh save greets the player with a cut-in; it is not what these tests look at.
        g->world().destroy_all<obj_sp_dialog>();
        go_page(1);
        tap_theatre(kBtnTalentPanel);
        lv->show_pet = 1;
        tap_theatre(kBtnElfScreen);
        ui_elf* e = g->first<ui_elf>();
        EXPECT_NE(e, nullptr);
        if (e) {
            EXPECT_TRUE(g->step_until([&] { return e->ready == 1 && e->takes_input(); }, 80));
        }
        return e;
    }
    double slot(const char* key, std::size_t i) const {
        return get_str_i(SC_INI_STR_R("game_db", key, "0"), lv->hero_id * 10 + static_cast<double>(i) * 2 + 1, 2);
    }
    double count(const char* key) const { return get_str_i(SC_INI_STR_R("game_db", key, "0"), lv->hero_id * 2 + 1, 2); }
    double stars() const { return SC_INI_R("game_db", "d_star", 0); }
};

TEST_F(PetScreenHub, TheHeroPagesPetButtonEnchantsTheShownHerosSavedSet) {
    ASSERT_NE(enter(1000), nullptr);
    ui_elf* e = open_pet();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->mtype, 0);
    EXPECT_EQ(e->type, lv->hero_id);
    for (const char* caption : {"重新附魔", "附魔强化", "附魔切换:A", "跳过确认框", "X20", "X10"})
        EXPECT_TRUE(g->drew_text(caption)) << caption;
    EXPECT_FALSE(g->drew_text("确认选择"));
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(e->elfname.get(i).text(), "无");

    // A set never enchanted cannot be enhanced.
    g->tap(570, 980);
    ui_info* box = newest_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "请附魔之后再进行强化哦");
    answer(box, 2);

    // The re-enchant asks, then pays 20 stars and writes the set at once.
    g->tap(150, 980);
    box = newest_box();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->text.find("当前需要消耗[20]星星"), std::string::npos) << box->text;
    answer(box, 0);
    EXPECT_EQ(stars(), 980);
    EXPECT_EQ(SC_INI_R("game_db", "spelfre", 0), 2);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_GT(slot("spelf", i), 0);
        EXPECT_EQ(e->elfid.num(i), slot("spelf", i));
        EXPECT_EQ(e->elflv.num(i), slot("spelflv", i));
    }
    g->step(120);   // the rows reveal
    EXPECT_TRUE(g->drew_text("X40")) << "the next re-enchant costs 40";
    for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(g->drew_text(e->elfname.get(i).text())) << i;
    EXPECT_TRUE(eng::image_save_png(g->shot_frame(), shot_path("pet_enchant_hub.png")));

    // The set switch shows set B, empty, and saves the choice.
    g->tap(360, 1010);
    EXPECT_EQ(e->change, 1);
    EXPECT_EQ(get_sv("spelfc", lv->hero_id), 1);
    g->step();
    EXPECT_TRUE(g->drew_text("附魔切换:B"));
    EXPECT_EQ(e->elfid.num(0), 0);
    g->tap(360, 1010);
    EXPECT_EQ(get_sv("spelfc", lv->hero_id), 0);
    EXPECT_EQ(e->elfid.num(0), slot("spelf", 0));

    // The enhancement asks for 10 stars, rolls one die and saves before counting up.
    g->tap(570, 980);
    box = newest_box();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->text.find("当前需要消耗[10]星星"), std::string::npos) << box->text;
    ASSERT_TRUE(g->step_until([&] { return box->image_alpha >= 0.9; }, 200));
    g->tap(box->btn_x.num(0), box->btn_y.num(0));
    ASSERT_TRUE(g->step_until([&] { return e->counting(); }, 60));
    EXPECT_EQ(stars(), 970);
    EXPECT_EQ(count("spelfad"), 1);
    EXPECT_EQ(e->spelfad_sp, 1);
    // While it counts up the buttons refuse: nothing more is paid or switched.
    g->tap(150, 980);
    g->tap(360, 1010);
    EXPECT_EQ(newest_box(), nullptr);
    EXPECT_EQ(e->change, 0);
    g->step(40);
    EXPECT_TRUE(eng::image_save_png(g->shot_frame(), shot_path("pet_enchant_hub_dice.png")));
    // Closing half-way loses nothing: the targets are in the save already.
    double targets[5];
    for (std::size_t i = 0; i < 5; ++i) targets[i] = e->elflv2.num(i);
    g->tap(360, 1140);
    ASSERT_TRUE(g->step_until([&] { return !g->exists<ui_elf>(); }, 40));
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(slot("spelflv", i), targets[i]);
    EXPECT_EQ(stars(), 970);
}

TEST_F(PetScreenHub, SkippingTheBoxesPaysAtOnce) {
    ASSERT_NE(enter(1000), nullptr);
    ui_elf* e = open_pet();
    ASSERT_NE(e, nullptr);
    g->tap(70, 1140);
    EXPECT_EQ(e->skip_pay, 1);
    g->step();
    const DesignMap rolled = tap_rolling(*g, 150, 980);
    EXPECT_EQ(newest_box(), nullptr);
    EXPECT_EQ(stars(), 980);
    expect_roll_reveal(*g, *e, rolled);
    g->tap(570, 980);
    EXPECT_EQ(newest_box(), nullptr);
    EXPECT_EQ(stars(), 970);
    EXPECT_TRUE(e->counting());
    // The back key closes the screen.
    ASSERT_TRUE(g->step_until([&] { return !e->counting(); }, 400));
    g->tap_key(eng::keys::back);
    ASSERT_TRUE(g->step_until([&] { return !g->exists<ui_elf>(); }, 40));
}

TEST_F(PetScreenHub, AHeroWithoutAPetIsRefusedWithANotice) {
    ASSERT_NE(enter(1000), nullptr);
    g->world().destroy_all<obj_sp_dialog>();
    go_page(1);
    tap_theatre(kBtnTalentPanel);
    lv->show_pet = 1;
    const double shown = lv->hero_id;
    lv->hero_id = 13;
    tap_theatre(kBtnElfScreen);
    lv->hero_id = shown;
    EXPECT_FALSE(g->exists<ui_elf>());
    ASSERT_NE(newest_box(), nullptr);
    EXPECT_EQ(newest_box()->text, "暂未开放");
}

}  // namespace
}  // namespace game::testing
