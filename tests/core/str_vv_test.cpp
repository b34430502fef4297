#include "core/str_vv.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(PlaceholderFill, OneValueFillsEveryBareSlot) {
    EXPECT_EQ(vv_fill("初始攻击+vv,暴击+vv%", 12), "初始攻击+12,暴击+12%");
    EXPECT_EQ(vv_fill("vv", 0.5), "0.50");           // the one number formatter
    EXPECT_EQ(vv_fill("vvvv", 3), "33");              // adjacent slots both filled
    EXPECT_EQ(vv_fill("没有占位", 3), "没有占位");
    EXPECT_EQ(vv_fill("伤害vv", "10 > 15"), "伤害10 > 15");
}

TEST(PlaceholderFill, AListFillsNumberedSlotsByPosition) {
    EXPECT_EQ(vv_fill("1.击中vv0次#2.连续vv1次", eng::GArray{3, 7}), "1.击中3次#2.连续7次");
    // Order in the template does not matter; repeats are all filled.
    EXPECT_EQ(vv_fill("vv1/vv0/vv1", eng::GArray{3, 7}), "7/3/7");
}

TEST(PlaceholderFill, SlotsBeyondTheListStayAsWritten) {
    EXPECT_EQ(vv_fill("vv1+vv2+vv3", eng::GArray{0, 5}), "5+vv2+vv3");
    EXPECT_EQ(vv_fill("vv0", eng::GArray{}), "vv0");
}

TEST(PlaceholderFill, AFilledTextIsNeverFilledAgain) {
    // A value that itself reads like a slot must come out literally.
    EXPECT_EQ(vv_fill("vv0|vv1", eng::GArray{"vv1", "B"}), "vv1|B");
}

TEST(PlaceholderFill, HighlightAndComparisonForms) {
    EXPECT_EQ(vv_mark(12), "[$=cc(4)]12[$=/]");
    EXPECT_EQ(vv_fill("攻击+vv", vv_mark(2.5)), "攻击+[$=cc(4)]2.50[$=/]");
    EXPECT_EQ(vv_compare(10, 15), "10 > 15");
}

}  // namespace
}  // namespace game
