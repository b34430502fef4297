// An elf bought in the elf shop is the same kind everywhere the run shows or keeps it: the
// shop's list of held elves, the bag's icons and the run snapshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/digit_string.h"
#include "core/save_store.h"
#include "core/snapshot.h"
#include "core/str_catalogue.h"
#include "core/utility.h"
#include "engine/io/ini.h"
#include "engine/io/listcode.h"
#include "engine/io/textfile.h"
#include "engine/util/numtext.h"
#include "equipment/elf_items.h"
#include "equipment/ui_bag.h"
#include "equipment/ui_item.h"
#include "objects/system.h"
#include "tests/equipment/floor_shop_fixture.h"

namespace game::testing {
namespace {

class ElfShopKinds : public ShopTest {
protected:
    std::string held() const { return eng::first<system>()->elf; }
    // The elf string as the run snapshot keeps it.
    std::string saved_elves() {
        save_now();
        eng::IniStore ini;
        ini.open_text(eng::read_text_file(save_path(kSnapshotFile)).value_or(""));
        const auto names = eng::list_decode(ini.read_string("system0", "1", ""));
        const auto values = eng::list_decode(ini.read_string("system0", "2", ""));
        if (!names || !values) return "";
        for (std::size_t k = 0; k < names->size(); ++k)
            if (names->get(k).text() == "elf") return values->get(k).text();
        return "";
    }
};

TEST_F(ElfShopKinds, ABoughtElfShowsAsItsOwnKindInTheShopTheBagAndTheSave) {
    struct Case {
        double kind;
        int from, need;   // the recipe's ingredient and how many of it
    } cases[] = {{11, 1, 3}, {12, 2, 3}, {21, 11, 3}, {4, 0, 0}};
    into_walk();
    global.g_hero = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        system& run = *eng::first<system>();
        run.elf = std::string(70, '0');
        if (c.from > 0) run.elf = set_str_i(run.elf, c.need, c.from);
        set_v2s(100, 1);
        sys_choose& s = open(kShopElf, 100);
        stock(s, 0, 10, c.kind, 0);
        s.cost.set(0, elf_cost(c.kind, 0));
        tap_button(s, 0);
        ASSERT_EQ(slot(s, s.item, 0), 1) << "sold";
        // The run string counts it at its own position and nowhere else.
        EXPECT_EQ(get_str_i(held(), c.kind), 1);
        EXPECT_EQ(get_str_i(held(), c.kind + 1), 0);
        if (c.from > 0) {
            EXPECT_EQ(get_str_i(held(), c.from), 0);
        }
        // The shop's list names it in its colour.
        const std::string entry = "[$=" + eng::num_to_text(elf_color(c.kind)) + "]" + s_get_str(26, c.kind) + "(1) [$=/]";
        std::string lists;
        for (std::size_t k = 0; k < 3; ++k) lists += s.elf_str.get(k).text();
        EXPECT_NE(lists.find(entry), std::string::npos) << lists;
        // The bag over the shop shows one icon of the kind, tinted as the kind.
        tap_button(s, kShopBag);
        ASSERT_TRUE(g().step_until([&] { return g().first<ui_bag>() && g().first<ui_bag>()->image_alpha >= 1; }, 60));
        ui_bag& bag = *g().first<ui_bag>();
        g().tap(bag.btn_x.num(5), bag.btn_y.num(5));   // the elf page
        g().step(15);
        int icons = 0;
        eng::with<ui_item>([&](ui_item& it) {
            if (it.mtype != 1) return;
            ++icons;
            EXPECT_EQ(it.type, c.kind);
            EXPECT_EQ(it.image_blend, elf_color(c.kind));
            EXPECT_EQ(it.str_detail, "(1)");
        });
        EXPECT_EQ(icons, 1);
        // And the snapshot keeps it as the same kind.
        const std::string kept = saved_elves();
        ASSERT_EQ(kept.size(), 70u);
        EXPECT_EQ(get_str_i(kept, c.kind), 1);
        EXPECT_EQ(kept, held());
        bag.pp = 9;
        s.pp = 9;
        g().step_until([&] { return !g().exists<ui_bag>() && !g().exists<sys_choose>(); }, 120);
    }
}

// Buying a merged elf whose recipe names its ingredient in the price writes the ingredient it
// read to the console, so a wrong price text shows there; other kinds write nothing.
TEST_F(ElfShopKinds, AMergeWithANamedIngredientWritesItToTheConsole) {
    struct Case {
        double kind;
        int from, need;
        std::string line;   // "" for none
    } cases[] = {{6, 12, 2, "测试id:12"}, {7, 15, 2, "测试id:15"}, {16, 43, 1, "测试id:43"},
                 {17, 6, 3, "测试id:6"},  {21, 11, 3, ""}};
    std::vector<std::string> console;
    set_diagnostic_sink([&](const std::string& l) { console.push_back(l); });
    into_walk();
    global.g_hero = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        system& run = *eng::first<system>();
        run.elf = set_str_i(std::string(70, '0'), c.need, c.from);
        sys_choose& s = open(kShopElf, 100);
        stock(s, 0, 10, c.kind, 0);
        s.cost.set(0, elf_cost(c.kind, 0));
        console.clear();
        tap_button(s, 0);
        ASSERT_EQ(slot(s, s.item, 0), 1) << "sold";
        EXPECT_EQ(get_str_i(held(), c.kind), 1);
        std::vector<std::string> ids;
        for (const std::string& l : console)
            if (l.rfind("测试id", 0) == 0) ids.push_back(l);
        if (c.line.empty()) {
            EXPECT_TRUE(ids.empty());
        } else {
            EXPECT_EQ(ids, std::vector<std::string>{c.line});
        }
        s.pp = 9;
        g().step_until([&] { return !g().exists<sys_choose>(); }, 120);
    }
    set_diagnostic_sink(nullptr);
}

}  // namespace
}  // namespace game::testing
