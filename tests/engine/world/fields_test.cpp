// Fields by name: listing, reading and writing registered, built-in and dynamic fields, and
// copying every field of one instance into a plain holder.
#include <string>
#include <vector>

#include "world_fixture.h"

using namespace eng;

namespace {

// Parent half of the pair. The defaults 10 and {1, 2} matter below, because the refused writes
// expect to read them back unchanged.
struct fighter : Object<fighter> {
    FIELDS(fighter,
        (double, hp, 10)
        (GArray, items, {1, 2}))
};

struct knight : Object<knight, fighter> {
    // Covers the kinds of member a field can have. The Value member takes text or an array as it
    // is, while the std::string, double and bool ones convert what is written or refuse it.
    FIELDS(knight,
        (std::string, title, "sir")
        (Value, mixed, 0)
        (double, atk, 3)
        (bool, mounted, false))
    double not_registered = 5;  // a plain member, invisible by name
};

// Declares no fields, so what is copied into it has no typed member to land in and is kept as a
// dynamic field under the same name.
struct p_data : Object<p_data> {};

class Fields : public worldtest::WorldTest {
protected:
    // Built with the fixture, so each test starts from a fresh knight with default fields at 0, 0.
    // The refused writes to x rely on that position, since they read back 0.
    knight* k = w.create<knight>(0, 0);
};

TEST_F(Fields, ListingGivesParentFieldsFirstThenOwnThenDynamicInOrderAdded) {
    k->set_field("zeta", 1);
    k->set_field("alpha", 2);
    k->set_field("zeta", 3);  // an update keeps its place
    EXPECT_EQ(k->field_names(),
              (std::vector<std::string>{"hp", "items", "title", "mixed", "atk", "mounted", "zeta", "alpha"}));
    EXPECT_EQ(w.create<fighter>(0, 0)->field_names(), (std::vector<std::string>{"hp", "items"}));
}

TEST_F(Fields, ReadsAndWritesReachTheTypedMembers) {
    EXPECT_EQ(k->get_field("hp"), Value(10));
    EXPECT_EQ(k->get_field("items"), Value(GArray{1, 2}));
    EXPECT_EQ(k->get_field("title"), Value("sir"));
    k->hp = 4;
    EXPECT_EQ(k->get_field("hp"), Value(4));
    EXPECT_TRUE(k->set_field("atk", 7.5));
    EXPECT_EQ(k->atk, 7.5);
    EXPECT_TRUE(k->set_field("items", GArray{"a", GArray{1}}));
    EXPECT_EQ(k->items, (GArray{"a", GArray{1}}));
    // The member started out holding the number 0. A Value field changes kind with the write,
    // where a double field would have to convert the text.
    EXPECT_TRUE(k->set_field("mixed", "text now"));
    EXPECT_EQ(k->mixed, Value("text now"));
    EXPECT_FALSE(k->has_field("not_registered"));
}

// One write and its outcome. reads_back is checked for refused writes too, where it holds the
// member's old value, so a write that fails halfway is noticed.
struct WriteCase {
    std::string field;
    Value written;
    bool accepted;
    Value reads_back;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so a
// failing row shows its field and value instead of raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.field << " <- " << c.written.text(); }

class FieldWrites : public Fields, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(FieldWrites, ConvertToTheMembersKindOrRefuseAndKeepIt) {
    const WriteCase& c = GetParam();
    EXPECT_EQ(k->set_field(c.field, c.written), c.accepted);
    EXPECT_EQ(k->get_field(c.field), c.reads_back);
}

// Text that reads as a number converts, so "12.5" gives hp 12.5, while "junk" leaves 10. The
// number 3 becomes the title "3", and 2 written to a bool reads back as 1. The built-in x converts
// and refuses like a double member. "fresh" is declared nowhere, so the write adds a dynamic
// field, which may hold an array.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FieldWrites,
    ::testing::Values(WriteCase{"hp", "12.5", true, 12.5},
                      WriteCase{"hp", "junk", false, 10},
                      WriteCase{"hp", GArray{1}, false, 10},
                      WriteCase{"title", 3, true, "3"},
                      WriteCase{"title", GArray{}, false, "sir"},
                      WriteCase{"items", 5, false, GArray{1, 2}},
                      WriteCase{"mixed", GArray{7}, true, GArray{7}},
                      WriteCase{"mounted", 2, true, 1},
                      WriteCase{"x", 40, true, 40},
                      WriteCase{"x", GArray{}, false, 0},
                      WriteCase{"x", "junk", false, 0},
                      WriteCase{"fresh", GArray{1, "b"}, true, GArray{1, "b"}}));

TEST_F(Fields, UnknownNamesReadAsZeroAndAreNotThere) {
    EXPECT_FALSE(k->has_field("nothing"));
    // A missing field and a field holding 0 read the same, so has_field is the way to tell them
    // apart.
    EXPECT_EQ(k->get_field("nothing"), Value(0));
    EXPECT_TRUE(k->has_field("hp"));
    EXPECT_TRUE(k->has_field("image_alpha"));
}

TEST_F(Fields, BuiltInPropertiesByNameKeepMotionCoupled) {
    EXPECT_TRUE(k->set_field("speed", 3));
    EXPECT_TRUE(k->set_field("direction", 90));
    // y grows downwards and direction 90 points up, so speed 3 gives vspeed -3. Writing by name
    // has to go through the same coupling as writing the members.
    EXPECT_EQ(k->get_field("vspeed"), Value(-3));
    EXPECT_EQ(k->get_field("image_blend"), Value(0xFFFFFF));
    EXPECT_TRUE(k->set_field("visible", 0));
    EXPECT_FALSE(k->visible);
    // Built-ins are not fields of the instance: a copy by name leaves them alone.
    for (const auto& name : k->field_names()) EXPECT_NE(name, "x");
}

TEST_F(Fields, AHolderTakesEveryFieldOfAnotherInstanceAndStaysSeparate) {
    k->hp = 77;
    // The array had two elements. Setting index 4 grows it to five, which is the size checked
    // after the holder's own array is replaced.
    k->items.set(4, "far");
    k->set_field("extra", "dynamic too");
    auto* holder = w.create<p_data>(0, 0);
    copy_fields(*k, *holder);
    EXPECT_EQ(holder->field_names(), k->field_names());
    for (const auto& name : k->field_names()) EXPECT_EQ(holder->get_field(name), k->get_field(name)) << name;
    // Changes one number and one array in the holder. If the copy shared storage with the source,
    // k would show 1 or an empty array below.
    holder->set_field("hp", 1);
    holder->set_field("items", GArray{});
    EXPECT_EQ(k->hp, 77);
    EXPECT_EQ(k->items.size(), 5u);
    // And back into a fresh one of the original type, through the typed members.
    auto* back = w.create<knight>(0, 0);
    copy_fields(*k, *back);
    EXPECT_EQ(back->hp, 77);
    EXPECT_EQ(back->items.get(4), Value("far"));
    // knight declares no "extra", so this value can only have arrived as a dynamic field, next to
    // the typed members.
    EXPECT_EQ(back->get_field("extra"), Value("dynamic too"));
}

TEST_F(Fields, SnapshotPropertiesComeInTheirOrderAndRestoreExactly) {
    k->x = 1;
    k->y = 2;
    k->image_alpha = 0.5;
    k->image_angle = 30;
    k->direction = 180;
    k->speed = -4;  // backwards: hspeed +4
    k->image_xscale = -1;
    k->image_yscale = 2;
    k->sprite_index = 12;
    k->image_blend = 0x0000FF;
    k->image_index = 3;
    k->depth = -100;
    std::array<double, 14> p = k->snapshot_properties();
    // The order is x, y, alpha, angle, speed, hspeed, vspeed, direction, xscale, yscale, sprite,
    // blend, image index, depth. Speed and direction are kept beside the components because hspeed
    // 4 alone would also fit speed 4 at direction 0, and the backwards -4 at 180 would be lost.
    EXPECT_EQ(p, (std::array<double, 14>{1, 2, 0.5, 30, -4, 4, 0, 180, -1, 2, 12, 0x0000FF, 3, -100}));
    auto* other = w.create<knight>(50, 50);
    other->restore_properties(p);
    EXPECT_EQ(other->snapshot_properties(), p);
}

}  // namespace
