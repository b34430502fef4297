// How elves and pets are drawn: the elf's size band and halo, the pets' mirroring, their look
// piece, the floor-dependent eyes of the water jar and the twins' turn. (`make shots` puts
// every elf kind and every pet on sheets.)
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "art/art.h"
#include "companions/elves.h"
#include "companions/pet.h"
#include "engine/gfx/draw.h"
#include "equipment/elf_items.h"
#include "tests/companions/companion_fixture.h"

namespace game::testing {
namespace {

// Draws whatever the test asks for, last of all.
struct picture_probe : eng::Object<picture_probe> {
    std::function<void()> paint;
    void draw() override {
        if (paint) paint();
    }
};

class PetPictures : public CompanionRange {
protected:
    void SetUp() override {
        CompanionRange::SetUp();
        probe_ = g().world().create<picture_probe>(0, 0);
        probe_->depth = -100000;
    }
    // The sprite calls one drawing makes.
    std::vector<eng::DrawCall> calls_of(const std::function<void()>& paint) {
        std::vector<eng::DrawCall> out;
        bool inside = false;
        probe_->paint = [&] {
            eng::draw_text(-999, -999, "<<");
            inside = true;
            paint();
            eng::draw_text(-999, -999, ">>");
        };
        g().step(1);
        probe_->paint = nullptr;
        bool on = false;
        for (const eng::DrawCall& c : g().drawn()) {
            if (c.kind == eng::DrawKind::text && c.text == "<<") on = true;
            else if (c.kind == eng::DrawKind::text && c.text == ">>") on = false;
            else if (on && c.sprite >= 0) out.push_back(c);
        }
        EXPECT_TRUE(inside);
        return out;
    }
    static int count(const std::vector<eng::DrawCall>& calls, const std::string& name) {
        int n = 0;
        for (const auto& c : calls) n += c.sprite_name == name;
        return n;
    }
    static const eng::DrawCall* find(const std::vector<eng::DrawCall>& calls, const std::string& name) {
        for (const auto& c : calls)
            if (c.sprite_name == name) return &c;
        return nullptr;
    }
    picture_probe* probe_ = nullptr;
};

TEST_F(PetPictures, ElvesTakeTheirBandsSizeAndOnlyLargeKindsPulseAHalo) {
    struct Case {
        double id, scale;
        int frame;
        bool halo;
    } cases[] = {{1, 0.8, 0, false}, {7, 0.8, 0, false}, {11, 1, 1, false}, {21, 1.3, 1, true}, {27, 1.3, 1, true},
                 {30, 1, 1, false},  {40, 1.5, 1, false}, {41, 1.5, 1, true}, {49, 1.5, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Clock 0.5: the halo's sine is up.
        const auto calls = calls_of([&] { draw_elf(c.id, 300, 400, 1, 1, 0.5); });
        const eng::DrawCall* body = find(calls, "spr_jj_elf");
        ASSERT_NE(body, nullptr);
        EXPECT_NEAR(body->xscale, c.scale, 1e-9);
        EXPECT_EQ(body->frame, c.frame);
        EXPECT_NEAR(body->rotation, 15, 1e-9);
        EXPECT_EQ(body->colour, elf_color(c.id));
        EXPECT_EQ(count(calls, "spr_jj_sparkle"), c.halo ? 1 : 0);
    }
    // While the halo's sine is below zero it is not drawn at all.
    EXPECT_EQ(count(calls_of([] { draw_elf(41, 300, 400, 1, 1, 1.5); }), "spr_jj_sparkle"), 0);
}

TEST_F(PetPictures, OnlyTheTurningPetsMirrorWithANegativeScale) {
    struct Case {
        int pet, piece;
        bool mirrors;
    } cases[] = {{1, 2, true},  {3, 3, true},  {5, 2, true},  {7, 1, true},  {11, 1, true}, {2, 1, false},
                 {4, 4, false}, {6, 2, false}, {8, 1, false}, {9, 4, false}, {10, 2, false}, {12, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pet);
        const std::string name = "spr_pet_" + std::to_string(c.pet) + "_" + std::to_string(c.piece);
        const eng::DrawCall* right = nullptr;
        const auto r = calls_of([&] { draw_spelf(c.pet, 360, 600, 1, 1); });
        const auto l = calls_of([&] { draw_spelf(c.pet, 360, 600, -1, 1); });
        right = find(r, name);
        const eng::DrawCall* left = find(l, name);
        ASSERT_TRUE(right && left);
        EXPECT_GT(right->xscale, 0);
        EXPECT_EQ(left->xscale < 0, c.mirrors);
    }
    // Pet 3's first piece always faces against the rest.
    EXPECT_LT(find(calls_of([] { draw_spelf(3, 360, 600, 1, 1); }), "spr_pet_3_1")->xscale, 0);
    // The gear flips on both axes; every id without a pet of its own is the gear.
    for (double id : {0.0, -9.0, 13.0}) {
        const auto calls = calls_of([&] { draw_spelf(id, 360, 600, -1, 1); });
        const eng::DrawCall* gear = find(calls, "spr_gear");
        ASSERT_NE(gear, nullptr) << id;
        EXPECT_LT(gear->xscale, 0);
        EXPECT_LT(gear->yscale, 0);
    }
}

TEST_F(PetPictures, TheLookPieceLeansTowardTheLookAngleAndStaysCentredFrom990) {
    // Pet 10's look piece (piece 3) sits at (x, y + bob) plus 9 x scale toward the look.
    const auto centred = calls_of([] { draw_spelf(10, 360, 600, 1, 1, 999, 0); });
    const auto right = calls_of([] { draw_spelf(10, 360, 600, 1, 1, 0, 0); });
    const auto up = calls_of([] { draw_spelf(10, 360, 600, 1, 1, 90, 0); });
    EXPECT_NEAR(find(centred, "spr_pet_10_3")->x, 360, 1e-9);
    EXPECT_NEAR(find(right, "spr_pet_10_3")->x, 369, 1e-9);
    EXPECT_NEAR(find(up, "spr_pet_10_3")->y, 591, 1e-9);
    // Pet 4's piece 1 turns by the look angle itself, also when it means no lean.
    EXPECT_NEAR(find(calls_of([] { draw_spelf(4, 360, 600, 1, 1, 999, 0); }), "spr_pet_4_1")->rotation, 999, 1e-9);
}

TEST_F(PetPictures, TheWaterJarsEyesFollowTheFloorAndTheTwinsTurnWithTheirDouble) {
    struct Case {
        double floor;
        const char* eye;
        bool extra;
    } floors[] = {{0, "spr_pet_8_3", false}, {99, "spr_pet_8_3", false}, {100, "spr_pet_8_4", false},
                  {299, "spr_pet_8_4", false}, {300, "spr_pet_8_6", true}};
    for (const Case& c : floors) {
        const auto calls = calls_of([&] { draw_spelf(8, 360, 600, 1, 1, 999, 0, 0, -1, {c.floor, 0}); });
        EXPECT_EQ(count(calls, c.eye), 1) << c.floor;
        EXPECT_EQ(count(calls, "spr_pet_8_5"), c.extra ? 1 : 0) << c.floor;
    }
    auto twin = [&](double p) { return calls_of([&] { draw_spelf(9, 360, 600, 1, 1, 999, 0, 0, -1, {p, 0}); }); };
    for (const auto& c : twin(0))
        if (c.sprite_name == "spr_pet_9_2" && c.frame == 1) {
            EXPECT_EQ(c.alpha, 0) << "no second frame yet";
        }
    bool second = false;
    for (const auto& c : twin(1)) {
        if (c.sprite_name != "spr_pet_9_2") continue;
        EXPECT_NEAR(c.rotation, 180, 1e-9);
        if (c.frame == 1) second = c.alpha == 1;
    }
    EXPECT_TRUE(second);
}

TEST_F(PetPictures, TreasureColoursFollowTheirIdBands) {
    const int grey = eng::make_colour_rgb(128, 128, 128);
    struct Case {
        double id;
        int colour;
    } cases[] = {{1, eng::make_colour_rgb(51, 167, 247)},   {10, eng::make_colour_rgb(51, 167, 247)},
                 {11, eng::make_colour_rgb(247, 115, 255)}, {25, eng::make_colour_rgb(232, 200, 104)},
                 {40, eng::make_colour_rgb(255, 95, 90)},   {41, grey},
                 {51, eng::make_colour_rgb(153, 153, 153)}, {63, eng::make_colour_rgb(160, 86, 175)},
                 {64, grey},                                {90, grey},
                 {91, eng::make_colour_rgb(106, 206, 255)}, {100, eng::make_colour_rgb(106, 206, 255)},
                 {0, grey},                                 {101, grey}};
    for (const Case& c : cases) EXPECT_EQ(get_item_cc(c.id), c.colour) << c.id;
}

}  // namespace
}  // namespace game::testing
