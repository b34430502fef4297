// The pet screen in a run: opened from the event wheel's pet menu for empty stars, and from
// the bag as a view whose switches write the run's pet at once; which buttons each mode keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "companions/pet_skills.h"
#include "core/ui_3dinfo.h"
#include "core/heroes.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/input/keys.h"
#include "equipment/sys_event.h"
#include "objects/o_jj.h"
#include "tests/companions/pet_enchant_fixture.h"
#include "tests/companions/pet_reveal.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class PetScreenRun : public EnchantTest {
protected:
    // A duel whose hero holds the pet treasure, its pet enchanted in the run's copy.
    void start_with_pet(const Five& ids, const Five& lvs) {
        SC_INI_W("game_db", "canbe_use10", 1);
        global.g_hero = 10;
        start_duel(0);
        ASSERT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 300));
        hero()->db_item.set(61, 1);
        run()->elf_live = 1;
        run()->spelf_type = 10;
        for (std::size_t i = 0; i < 5; ++i) run()->spelf_id.set(i, ids[i]), run()->spelf_lv.set(i, lvs[i]);
    }
    // The wheel's pet menu, then its entry k (0 enchanting, 1 random, 2 chosen summon).
    sys_event* wheel_pet_entry(int k) {
        set_v2s(1, 7);
        sys_event* w = open_sys_event();
        g().step(static_cast<int>(w->btn_num) * 6 + 12);
        int pet = -1;
        for (int b = 0; b < static_cast<int>(w->btn_num); ++b)
            if (w->type.num(static_cast<std::size_t>(b)) == 13) pet = b;
        EXPECT_GE(pet, 0);
        tap_at(*w, pet);
        g().step(40);
        tap_at(*w, k);
        return w;
    }
    void tap_at(const sys_event& w, int b) {
        g().tap(w.btn_x.num(static_cast<std::size_t>(b)), w.btn_y.num(static_cast<std::size_t>(b)));
    }
    ui_elf* screen() {
        ui_elf* e = g().first<ui_elf>();
        if (e) {
            EXPECT_TRUE(g().step_until([&] { return e->ready == 1 && e->takes_input(); }, 80));
        }
        return e;
    }
};

TEST_F(PetScreenRun, TheWheelsEnchantingPaysEmptyStarsAndChangesOnlyTheRunsPet) {
    start_with_pet({66, 67, 68, 69, 70}, {21, 21, 21, 21, 21});
    set_spelf(10, 0, 5, {71, 72, 73, 74, 75});
    set_v2s(101, 10);
    sys_event* w = wheel_pet_entry(0);
    ui_elf* e = screen();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->mtype, 2);
    EXPECT_EQ(e->elfid.num(0), 66) << "the run's copy, not the save";
    g().step();
    for (const char* caption : {"重新附魔", "附魔强化", "跳过确认框", "X10", "X1"}) EXPECT_TRUE(g().drew_text(caption)) << caption;
    EXPECT_FALSE(g().drew_text("附魔切换:A"));

    g().tap(150, 980);
    ui_info* box = newest_box();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->text.find("当前需要消耗[1]空星"), std::string::npos) << box->text;
    answer(box, 0);
    EXPECT_EQ(get_v2s(101), 9);
    EXPECT_EQ(run()->spelf_id.num(0), e->elfid.num(0));
    g().step(100);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("pet_enchant_run.png")));

    // With the boxes skipped the enhancement pays one empty star and rolls three dice.
    g().tap(70, 1140);
    g().tap(570, 980);
    EXPECT_EQ(get_v2s(101), 8);
    EXPECT_EQ(run()->spelfad_now, 1);
    EXPECT_EQ(e->spelfad_sp, 3);
    g().step(60);   // the dice have landed, the count-up runs
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("pet_enchant_run_dice.png")));
    ASSERT_TRUE(finish_count(*e));
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(e->elflv.num(i), run()->spelf_lv.num(i));
        EXPECT_EQ(saved("spelflv", 10, i), 5) << "the save keeps its own set";
    }
    g().step();
    EXPECT_TRUE(g().drew_text("X2")) << "the next enhancement costs two";

    // The back key closes the screen and leaves the wheel; the close button closes both.
    g().tap_key(eng::keys::back);
    ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_elf>(); }, 40));
    EXPECT_EQ(w->pp, 0);
    g().step(2);
    tap_at(*w, 0);   // the pet menu is still up
    e = screen();
    ASSERT_NE(e, nullptr);
    const double wheel = w->id();
    g().tap(360, 1140);
    ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_elf>() && eng::find(wheel) == nullptr; }, 60));
}

TEST_F(PetScreenRun, AReEnchantRevealsEachSlotInTurn) {
    start_with_pet({66, 67, 68, 69, 70}, {21, 21, 21, 21, 21});
    set_v2s(101, 10);
    wheel_pet_entry(0);
    ui_elf* e = screen();
    ASSERT_NE(e, nullptr);
    g().tap(70, 1140);   // boxes skipped: the tap pays and rolls at once
    const DesignMap rolled = tap_rolling(g(), 150, 980);
    ASSERT_EQ(get_v2s(101), 9);
    expect_roll_reveal(g(), *e, rolled);
    g().tap(150, 980);   // and once more, for a look half-way through the reveal
    g().step(27);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("pet_enchant_run_reveal.png")));
}

TEST_F(PetScreenRun, TheBagsViewSwitchesSlotsAndThePetsHabitsAtOnce) {
    start_with_pet({66, 67, 68, 69, 70}, {41, 41, 41, 41, 41});
    spelf_reset();
    ui_elf* e = open(10, 1, -10005);
    ASSERT_NE(e, nullptr);
    g().step();
    EXPECT_TRUE(g().drew_text("精灵附魔开关"));
    for (const char* hidden : {"重新附魔", "附魔强化", "跳过确认框", "精灵技能:开"}) EXPECT_FALSE(g().drew_text(hidden)) << hidden;
    // Before editing is on, a slot opens its card and the habit switches do nothing.
    g().tap(70, 400);
    ASSERT_NE(g().first<ui_3dinfo>(), nullptr);
    EXPECT_EQ(g().first<ui_3dinfo>()->istype, 1);
    EXPECT_EQ(g().first<ui_3dinfo>()->type, 67);
    g().world().destroy_all<ui_3dinfo>();
    g().step();
    g().tap(260, 1010);
    EXPECT_EQ(run()->pet_off, 0);

    g().tap(70, 1140);
    EXPECT_EQ(e->skill_off, 1);
    struct Tap {
        double x, y;
        const char* what;
        double system::*flag;   // the habit written, or none for a slot
        int slot;
    } taps[] = {{70, 400, "slot 2", nullptr, 1}, {260, 1010, "passive", &system::pet_off, -1},
                {460, 1010, "homing", &system::atk_off, -1}};
    for (const Tap& t : taps) {
        SCOPED_TRACE(t.what);
        g().tap(t.x, t.y);
        if (t.slot >= 0) EXPECT_EQ(run()->spelf_off.num(static_cast<std::size_t>(t.slot)), 1);
        else EXPECT_EQ(run()->*t.flag, 1);
    }
    g().step();
    EXPECT_TRUE(g().drew_text("精灵技能:关"));
    EXPECT_TRUE(g().drew_text("追踪子弹:关"));
    EXPECT_EQ(lv_elf_skill(67), 0) << "the hooks see the switched-off slot at once";
    EXPECT_EQ(lv_elf_skill(68), 41);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("pet_enchant_view.png")));
    // Closing pushes the switches into the pet.
    g().tap(360, 1140);
    ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_elf>(); }, 40));
    o_jj* pet = eng::find<o_jj>(hero()->spelf_obj);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->spelf.num(1), 0);
    EXPECT_EQ(pet->spelf.num(2), 68);
    EXPECT_EQ(pet->atk_off, 1);
}

TEST_F(PetScreenRun, EachModeKeepsOnlyItsOwnButtons) {
    start_with_pet({66, 67, 68, 69, 70}, {1, 1, 1, 1, 1});
    write_set(10, 0, {66, 67, 68, 69, 70}, {1, 1, 1, 1, 1}, 0);
    const char* all[] = {"重新附魔", "附魔强化", "附魔切换:A", "跳过确认框", "确认选择", "精灵附魔开关"};
    struct Case {
        double mode;
        std::vector<std::string> shown;
    } cases[] = {{0, {"重新附魔", "附魔强化", "附魔切换:A", "跳过确认框"}},
                 {1, {"精灵附魔开关"}},
                 {2, {"重新附魔", "附魔强化", "跳过确认框"}},
                 {3, {"附魔切换:A", "确认选择"}},
                 {4, {"确认选择"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ui_elf* e = open(10, c.mode);
        ASSERT_NE(e, nullptr);
        g().step();
        for (const char* caption : all) {
            const bool want = std::find(c.shown.begin(), c.shown.end(), caption) != c.shown.end();
            EXPECT_EQ(g().drew_text(caption), want) << caption;
        }
        // A button the mode ignores does not answer either.
        set_v2s(101, 50);
        wallet(1000);
        g().tap(150, 980);
        g().tap(570, 980);
        const bool pays = c.mode == 0 || c.mode == 2;
        EXPECT_EQ(newest_box() != nullptr, pays);
        clear_boxes();
        g().world().destroy_all<ui_elf>();
        g().step();
    }
}

TEST_F(PetScreenRun, ARandomSummonRevealsItsRowsAndTheConfirmTakesThePet) {
    start_with_pet({0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
    set_v2s(101, 2);
    wheel_pet_entry(1);
    ui_elf* e = screen();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->mtype, 4);
    g().step(100);
    for (std::size_t k = 0; k < 5; ++k) EXPECT_TRUE(g().drew_text(e->elfname.get(k).text())) << k;
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("pet_enchant_summon.png")));
    const double hero_shown = e->type;
    double ids[5];
    for (std::size_t k = 0; k < 5; ++k) ids[k] = e->elfid.num(k);
    g().tap(elf_confirm_x(4), kElfConfirmY);
    ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_elf>() && !g().exists<sys_event>(); }, 60));
    EXPECT_EQ(run()->spelf_type, hero_shown);
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(run()->spelf_id.num(k), ids[k]);
}

}  // namespace
}  // namespace game::testing
