// Room changes: when they happen, who survives, what runs.
#include <string>
#include <vector>

#include "world_fixture.h"

using namespace eng;

namespace {

// Shared by the tests in this file, so SetUp empties it before the rooms are added.
std::vector<std::string> g_log;

// Puts its tag first in each line, so the log shows whose event ran. The draw line adds the room
// number, which shows that the old room is still current while the last step before a change is
// drawn.
struct resident : Object<resident> {
    std::string tag;
    void destroy() override { g_log.push_back(tag + " destroy"); }
    void clean_up() override { g_log.push_back(tag + " clean_up"); }
    void draw() override { g_log.push_back(tag + " draw in room " + std::to_string(world().room())); }
};

struct marker : Object<marker> {};

class Rooms : public worldtest::WorldTest {
protected:
    void SetUp() override {
        g_log.clear();
        // Registered out of order: the lowest index is still the first room.
        w.add_room({3, [](World& wd) {
                        g_log.push_back("room 3 code");
                        wd.create<marker>(1, 1);
                    }});
        w.add_room({1, [](World& wd) {
                        g_log.push_back("room 1 code");
                        wd.create<resident>(0, 0)->tag = "title";
                    }});
        // Enters room 1 at once, so the resident "title" is there before each test body begins and
        // is included in the counts.
        w.start();
    }
    resident* make(const std::string& tag, bool persistent) {
        auto* r = w.create<resident>(0, 0);
        r->tag = tag;
        r->persistent = persistent;
        return r;
    }
};

TEST_F(Rooms, StartEntersTheLowestRoomAndRunsItsCode) {
    EXPECT_EQ(w.room(), 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"room 1 code"}));
    EXPECT_EQ(w.count<resident>(), 1);
}

TEST_F(Rooms, ChangeWaitsForTheEndOfTheStepThenKeepsOnlyPersistentInstances) {
    auto* keeper = make("keeper", true);
    make("local", false);
    // Saved so that the lookup after the change shows that a persistent instance keeps both its id
    // and its address.
    double keeper_id = keeper->id();
    // Only asks for the change. It returns true because room 3 exists, and room() stays 1 until
    // the step has finished.
    ASSERT_TRUE(w.room_goto(3));
    EXPECT_EQ(w.room(), 1);
    g_log.clear();
    w.step();
    // The step draws all three in the old room first. Then each leaving instance gets destroy and
    // clean_up in turn, in creation order. The keeper gets neither, and the new room's code runs
    // last.
    std::vector<std::string> expected{
        "title draw in room 1", "keeper draw in room 1", "local draw in room 1",
        "title destroy", "title clean_up", "local destroy", "local clean_up",
        "room 3 code"};
    EXPECT_EQ(g_log, expected);
    EXPECT_EQ(w.room(), 3);
    EXPECT_EQ(w.find(keeper_id), keeper);
    EXPECT_EQ(w.count<resident>(), 1);
    EXPECT_EQ(w.count<marker>(), 1);
}

TEST_F(Rooms, ADeactivatedInstanceLeavesWithItsRoomWithoutEvents) {
    auto* sleeper = make("sleeper", false);
    auto* kept = make("kept asleep", true);
    w.deactivate(*sleeper);
    w.deactivate(*kept);
    w.room_goto(3);
    g_log.clear();
    w.step();
    // A sleeping instance is removed without destroy or clean_up, so its tag must appear nowhere
    // in the log.
    for (const auto& line : g_log) EXPECT_EQ(line.find("sleeper"), std::string::npos) << line;
    // Would wake anything that had survived asleep. The persistent one comes back, and a count of
    // 1 shows that the other is gone.
    w.activate_all();
    EXPECT_EQ(w.first<resident>(), kept);
    EXPECT_EQ(w.count<resident>(), 1);
}

TEST_F(Rooms, AnUnknownRoomIsRefusedAndNothingChanges) {
    EXPECT_FALSE(w.room_goto(99));
    w.step();
    EXPECT_EQ(w.room(), 1);
    EXPECT_EQ(w.count<resident>(), 1);
}

TEST_F(Rooms, InstancesMadeByTheLeavingDestroyEventsLeaveToo) {
    struct spawns_on_death : Object<spawns_on_death> {
        // Each destroy makes another of the same kind, so emptying the room by destroying until
        // none is left would never finish.
        void destroy() override { world().create<spawns_on_death>(0, 0); }
    };
    w.create<spawns_on_death>(0, 0);
    w.room_goto(3);
    w.step();
    EXPECT_EQ(w.count<spawns_on_death>(), 0);
    EXPECT_EQ(w.count<marker>(), 1);
}

TEST_F(Rooms, RoomSizeFollowsTheCurrentRoom) {
    // No code and an explicit size. The rooms from SetUp name no size, and the 720 read next is
    // what such a room gets.
    w.add_room({5, {}, 1440, 800});
    EXPECT_DOUBLE_EQ(w.room_width(), 720);
    w.room_goto(5);
    w.step();
    EXPECT_DOUBLE_EQ(w.room_width(), 1440);
    EXPECT_DOUBLE_EQ(w.room_height(), 800);
}

}  // namespace
