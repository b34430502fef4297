// The companions in a real duel: a normal run is started, the companions join the hero as
// their makers make them, and the picture is kept beside the build for a look. Each
// companion must show where it stands: hiding it changes the pixels around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "companions/elves.h"
#include "companions/hero_companions.h"
#include "companions/jj_elves.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "objects/o_jj.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

struct Lineup {
    const char* name;
    std::vector<int> companions;   // hero companion types: 4 doll, 5 familiar, 6 ghost, 11 fish
    std::vector<double> elves;
    bool pet;
    double doll_state = 0;       // 2 guard
    double familiar_state = 0;   // 1 zapping
    double hero = 0;             // the hero played; its own companions come with the run start
};

class CompanionShots : public RunTest, public ::testing::WithParamInterface<Lineup> {
protected:
    void join(const Lineup& l) {
        player& p = *hero();
        for (int type : l.companions) {
            switch (type) {
                case 4: {
                    o_jj* d = jj_doll_create(p);
                    d->wawa_pp = l.doll_state;
                    d->wawa_pro = 100;
                    break;
                }
                case 5: {
                    o_jj* f = jj_familiar_create(p);
                    if (l.familiar_state == 1) {
                        f->wawa_pp = 1;
                        f->image_xscale = f->image_yscale = 1;
                        run()->hero_energy.set(0, 1000);
                    }
                    break;
                }
                case 6: jj_ghost_create(p); break;
                case 11: {
                    p.fish_num = 3;
                    for (int slot = 1; slot <= 3; ++slot) jj_fish_create(p, slot)->wawa_ty = 1;
                    break;
                }
                default: break;
            }
        }
        for (double id : l.elves) elf_summon(id);
        if (l.pet) {
            run()->spelf_type = 3;
            jj_pet_create(p);
        }
    }
    // Pixels that change within `r` of (x, y) when the summon is hidden.
    int changed_around(const o_jj& j, const eng::Image& with, const eng::Image& without, int r) {
        int n = 0;
        for (int y = static_cast<int>(j.y) - r; y <= static_cast<int>(j.y) + r; ++y)
            for (int x = static_cast<int>(j.x) - r; x <= static_cast<int>(j.x) + r; ++x) {
                if (!with.contains(x, y)) continue;
                const eng::Rgba a = with.at(x, y), b = without.at(x, y);
                n += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60 ? 1 : 0;
            }
        return n;
    }
};

TEST_P(CompanionShots, EachCompanionShowsBesideTheHero) {
    const Lineup& l = GetParam();
    SC_INI_W("game_db", "g_hero", l.hero);   // the hero chosen in the theatre
    start_duel(0);
    set_v2s(2, 100000);   // the opponent's fire must not end the picture
    if (enemy* e = g().first<enemy>()) e->hp = e->hpmax = 1e9;   // nor the companions' shots
    join(l);
    g().step(150);
    // The familiar's lightning shows while its strike timer runs.
    if (l.familiar_state == 1)
        g().step_until([&] {
            bool zap = false;
            eng::with<o_jj>([&](o_jj& j) { zap = zap || (j.type == 5 && j.ptime > 8); });
            return zap;
        }, 40);
    global.GAME_SPEED = 0;   // hold the scene so both pictures see the same frame
    g().step(1);
    eng::Image with = g().shot_frame();
    ASSERT_GT(with.w, 0) << "no software renderer";
    EXPECT_TRUE(eng::image_save_png(with, shot_path(std::string("companions_") + l.name + ".png")));

    std::vector<o_jj*> shown;
    eng::with<o_jj>([&](o_jj& j) {
        // Orbs come and go on their own; the bottom panel covers the last rows of the stairs.
        if (j.type != 0 && j.visible && j.y < 1140) shown.push_back(&j);
    });
    ASSERT_FALSE(shown.empty());
    if (l.hero == 7 || l.hero == 8) {
        const double kind = l.hero == 7 ? 4 : 5;
        EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [&](o_jj* j) { return j->type == kind; }), 1)
            << "the hero's own companion came with the run start";
    }
    for (o_jj* j : shown) j->visible = false;
    eng::Image without = g().shot_frame();
    for (o_jj* j : shown) {
        SCOPED_TRACE(::testing::Message() << "type " << j->type << " kind " << j->elf_type << " at " << j->x << ", "
                                          << j->y);
        EXPECT_GT(j->x, 0);
        EXPECT_LT(j->x, 720);
        EXPECT_GT(j->y, 0);
        EXPECT_LT(j->y, 1280);
        EXPECT_GT(changed_around(*j, with, without, 24), 40);
    }
    global.GAME_SPEED = 1;
}

INSTANTIATE_TEST_SUITE_P(Lineups, CompanionShots,
                         ::testing::Values(Lineup{"doll_pet", {4}, {1, 21}, true},
                                           Lineup{"familiar_ghost", {5, 6}, {26, 17, 33}, false},
                                           Lineup{"fish", {11}, {12, 45}, true},
                                           Lineup{"guard_zap", {4, 5}, {}, false, 2, 1},
                                           Lineup{"hero7_run", {}, {}, false, 0, 0, 7},
                                           Lineup{"hero8_run", {}, {}, false, 0, 0, 8}),
                         [](const ::testing::TestParamInfo<Lineup>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace game::testing
