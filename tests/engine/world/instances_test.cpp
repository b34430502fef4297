// Creating, finding, iterating, destroying and deactivating instances; parent types.
#include <string>
#include <vector>

#include "world_fixture.h"

using namespace eng;
using worldtest::WorldTest;

namespace {

int g_alive_objects = 0;  // constructed minus destructed, for the reclaim test

// Counts its own events, so a test can tell how often each one ran. The constructor and destructor
// keep the global count, which shows when memory is really given back, as opposed to when alive()
// turns false.
struct counted : Object<counted> {
    counted() { ++g_alive_objects; }
    ~counted() override { --g_alive_objects; }
    int tag = 0;
    int steps = 0, end_steps = 0, destroys = 0, clean_ups = 0;
    bool destroy_self_in_step = false;
    void step() override {
        ++steps;
        // Destroying runs destroy and clean_up at once but leaves the object allocated, so
        // returning from this member function afterwards is still valid.
        if (destroy_self_in_step) instance_destroy(*this);
    }
    void step_end() override { ++end_steps; }
    void destroy() override { ++destroys; }
    void clean_up() override { ++clean_ups; }
};

// Goes through with(), so destroyed and deactivated instances are left out and the tags come in
// creation order.
std::vector<int> tags_of(World& w) {
    std::vector<int> tags;
    w.with<counted>([&](counted& c) { tags.push_back(c.tag); });
    return tags;
}

class Instances : public WorldTest {
protected:
    // Gives tag i and x = 10 * i to the i-th instance, so tags stand for creation order and the
    // distances in the nearest test are easy to work out.
    std::vector<counted*> make(int n) {
        std::vector<counted*> v;
        for (int i = 0; i < n; ++i) {
            v.push_back(w.create<counted>(i * 10.0, 0));
            v.back()->tag = i;
        }
        return v;
    }
};

TEST_F(Instances, IdsCountFrom100001AndAreNeverReused) {
    auto v = make(3);
    EXPECT_EQ(v[0]->id(), 100001);
    EXPECT_EQ(v[1]->id(), 100002);
    w.destroy(*v[2]);
    // Frees the destroyed instance, which held id 100003. The next create still gets 100004, so an
    // old id kept somewhere can't come to mean a newer instance.
    w.step();
    auto* next = w.create<counted>(0, 0);
    EXPECT_EQ(next->id(), 100004);
    EXPECT_EQ(w.find(next->id()), next);
    EXPECT_EQ(w.find(100003), nullptr);
}

TEST_F(Instances, FindGivesNothingForIdsThatAreNotLiveInstances) {
    auto v = make(1);
    // Ids are doubles, so the lookup must cope with a fraction, a value far beyond any integer
    // type, and NaN. 100001.5 must not be cut down to the live id 100001, and 100002 is simply not
    // handed out yet.
    for (double bad : {-4.0, 0.0, 100001.5, 100002.0, 1e300, std::nan("")}) EXPECT_EQ(w.find(bad), nullptr) << bad;
    EXPECT_EQ(w.find<counted>(100001), v[0]);
}

TEST_F(Instances, DestroyDuringIterationIsSafeAndTheInstanceIsGoneAtOnce) {
    auto v = make(5);
    double id3 = v[3]->id();
    std::vector<int> visited;
    w.with<counted>([&](counted& c) {
        visited.push_back(c.tag);
        if (c.tag == 1) {
            // Tag 3 is still ahead of the loop, so the loop has to check each instance again just
            // before visiting it. Both destroys count at once: five less two leaves three.
            w.destroy(*v[3]);  // one not visited yet
            w.destroy(c);      // and itself
            EXPECT_EQ(w.count<counted>(), 3);
            EXPECT_EQ(w.find(id3), nullptr);
        }
    });
    // Tag 1 is listed because it was being visited when it destroyed itself. Tag 3 is missing
    // because it was destroyed before its turn.
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(tags_of(w), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(v[3]->destroys, 1);  // the pointer stays good until the end of the step
    EXPECT_EQ(v[3]->clean_ups, 1);
    EXPECT_FALSE(v[3]->alive());
}

// Looks at the destroyed instance from a later phase of the same step, which is the moment when
// freeing too early would show. Its own existence doesn't change g_alive_objects, as that counts
// counted objects only.
struct watcher : Object<watcher> {
    counted* target = nullptr;
    int target_alive_in_end = -1, objects_in_end = -1;
    void step_end() override {
        target_alive_in_end = target->alive() ? 1 : 0;  // still safe to read
        objects_in_end = g_alive_objects;
    }
};

TEST_F(Instances, DestroyedMemoryIsReclaimedAtTheEndOfTheStepNotBefore) {
    // The count is a global shared by the tests that make counted objects, so it starts again from
    // zero here.
    g_alive_objects = 0;
    auto v = make(3);
    v[1]->destroy_self_in_step = true;
    auto* wt = w.create<watcher>(0, 0);
    wt->target = v[1];
    w.step();
    EXPECT_EQ(wt->target_alive_in_end, 0);
    // During step_end the destroyed one is dead but still constructed, so three objects exist.
    // After the step its destructor has run and two are left.
    EXPECT_EQ(wt->objects_in_end, 3);
    EXPECT_EQ(g_alive_objects, 2);
}

TEST_F(Instances, ADestroyedInstanceSkipsTheRestOfItsStep) {
    auto v = make(2);
    v[0]->destroy_self_in_step = true;
    w.step();
    // v[0] has been freed by the end of the step, so v[1] is the pointer that may still be read
    // here.
    EXPECT_EQ(v[1]->end_steps, 1);
    EXPECT_EQ(w.count<counted>(), 1);
}

TEST_F(Instances, DestroyTwiceRunsTheEventsOnce) {
    auto v = make(1);
    w.destroy(*v[0]);
    // No step has run in between, so the object is still allocated and the second call finds it
    // already destroyed. It must return without running the events again.
    w.destroy(*v[0]);
    EXPECT_EQ(v[0]->destroys, 1);
    EXPECT_EQ(v[0]->clean_ups, 1);
}

TEST_F(Instances, WithVisitsTheInstancesThatExistedWhenItStarted) {
    make(2);
    int visits = 0;
    w.with<counted>([&](counted&) {
        ++visits;
        // Each visit adds one more instance. A loop that also took in new ones would never end.
        // Two visits make two more, hence four in total.
        w.create<counted>(0, 0);
    });
    EXPECT_EQ(visits, 2);
    EXPECT_EQ(w.count<counted>(), 4);
}

TEST_F(Instances, FirstAndNearestSkipDestroyedOnesAndBreakTiesByCreationOrder) {
    auto v = make(4);  // x = 0, 10, 20, 30
    w.destroy(*v[0]);
    EXPECT_EQ(w.first<counted>(), v[1]);
    // From x = 24 the distances to 20 and 30 are 4 and 6. At 25 both are 5, and the one created
    // earlier wins.
    EXPECT_EQ(w.nearest<counted>(24, 0), v[2]);
    EXPECT_EQ(w.nearest<counted>(25, 0), v[2]);  // 20 and 30 equally near
    // The destroyed v[0] at x = 0 would have been nearest, so this fails if destroyed instances
    // are still considered.
    EXPECT_EQ(w.nearest<counted>(-100, 0), v[1]);
    w.destroy_all<counted>();
    EXPECT_FALSE(w.exists<counted>());
    EXPECT_EQ(w.nearest<counted>(0, 0), nullptr);
    EXPECT_EQ(w.first<counted>(), nullptr);
}

// ---- parent types -------------------------------------------------------------------------

std::vector<std::string> g_calls;

// Logs object_name() to show that an inherited step still sees the instance's real type,
// "ui_card", and not the type that defines the event.
struct par_ui : Object<par_ui> {
    void step() override { g_calls.push_back("par_ui step of " + std::string(object_name())); }
};
// An override replaces the parent's event, so the parent's step runs here because it is called by
// name, and it runs first.
struct ui_basic : Object<ui_basic, par_ui> {
    void step() override {
        par_ui::step();
        g_calls.push_back("ui_basic step");
    }
};
// Two levels below par_ui and without events of its own. It covers grandchildren in parent queries
// and a step inherited unchanged.
struct ui_card : Object<ui_card, ui_basic> {};
struct ui_loose : Object<ui_loose> {};

TEST_F(WorldTest, AParentQueryIncludesChildrenAndGrandchildrenInCreationOrder) {
    auto* card = w.create<ui_card>(0, 0);
    // Created between the ui types on purpose: it must not appear in their queries, yet it counts
    // when asking for Instance.
    auto* loose = w.create<ui_loose>(0, 0);
    auto* basic = w.create<ui_basic>(0, 0);
    auto* plain = w.create<par_ui>(0, 0);
    std::vector<Instance*> seen;
    w.with<par_ui>([&](par_ui& p) { seen.push_back(&p); });
    // The order is creation order across the types, not grouped type by type, so the grandchild
    // made first comes first.
    EXPECT_EQ(seen, (std::vector<Instance*>{card, basic, plain}));
    EXPECT_EQ(w.count<ui_basic>(), 2);
    EXPECT_EQ(w.first<ui_basic>(), card);
    EXPECT_EQ(w.count<Instance>(), 4);
    EXPECT_TRUE(card->is<par_ui>());
    EXPECT_FALSE(plain->is<ui_basic>());
    EXPECT_EQ(loose->as<par_ui>(), nullptr);
    EXPECT_EQ(card->object_name(), "ui_card");
    // The id is valid, but plain is a par_ui and not a ui_basic. A typed find returns null on a
    // type that doesn't match, while looking for a parent type accepts a child.
    EXPECT_EQ(w.find<ui_basic>(plain->id()), nullptr);
    EXPECT_EQ(w.find<par_ui>(card->id()), card);
    w.destroy(*card);
    EXPECT_EQ(w.count<par_ui>(), 2);
}

TEST_F(WorldTest, AChildEventCanCallItsParentsExplicitly) {
    g_calls.clear();
    w.create<ui_card>(0, 0);  // inherits ui_basic's step
    w.step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"par_ui step of ui_card", "ui_basic step"}));
}

// ---- deactivation -------------------------------------------------------------------------

struct sleeper : Object<sleeper> {
    // One counter serves all the events, so a single check for zero covers each of them.
    int events = 0;
    double hp = 7;
    void step_begin() override { ++events; }
    void step() override { ++events; }
    void step_end() override { ++events; }
    void draw() override { ++events; }
    void draw_gui() override { ++events; }
    void alarm(int) override { ++events; }
    void key_press(int) override { ++events; }
    void async_http(const AsyncEvent&) override { ++events; }
};

TEST_F(WorldTest, DeactivatedInstancesGetNoEventsAndAreInvisibleButKeepTheirState) {
    auto* s = w.create<sleeper>(50, 50);
    auto* awake = w.create<sleeper>(0, 0);
    s->alarms[0] = 1;
    s->hspeed = 4;
    s->hp = 3;
    // Gives it a collision mask. Without one, finding nothing at its position while it sleeps
    // would prove nothing.
    s->sprite_index = worldtest::shape_sprite("sleeper_box", 20, 20, 10, 10, MaskShape::box);
    // Deactivating by type takes both sleepers. One is then woken by itself, so the queries below
    // have exactly one instance to find.
    w.deactivate<sleeper>();
    w.activate(*awake);
    // The key and the http event are queued now and handed out during the steps that follow, while
    // s is asleep.
    w.press_key(1);
    w.post_async({AsyncKind::http, {}});
    for (int i = 0; i < 3; ++i) w.step();

    EXPECT_EQ(s->events, 0);
    EXPECT_DOUBLE_EQ(s->x, 50);           // no motion either
    EXPECT_DOUBLE_EQ(s->alarms[0], 1);    // alarms stand still
    EXPECT_EQ(w.count<sleeper>(), 1);
    EXPECT_EQ(w.first<sleeper>(), awake);
    EXPECT_EQ(w.find(s->id()), nullptr);
    EXPECT_EQ(w.collision_point<sleeper>(50, 50), nullptr);
    int visited = 0;
    w.with<sleeper>([&](sleeper&) { ++visited; });
    EXPECT_EQ(visited, 1);

    w.activate_all();
    EXPECT_EQ(w.find(s->id()), s);
    EXPECT_DOUBLE_EQ(s->hp, 3);
    EXPECT_EQ(w.collision_point<sleeper>(50, 50), s);
    w.step();
    // The key and http events went out while it slept and are not kept for later. Its alarm stood
    // at 1, so it fires on this first step awake, next to begin, step, end, draw and draw_gui.
    EXPECT_EQ(s->events, 5 + 1);  // five per-step events and the alarm
    EXPECT_DOUBLE_EQ(s->x, 54);
}

TEST_F(WorldTest, DeactivatingAParentTypeTakesItsChildren) {
    auto* card = w.create<ui_card>(0, 0);
    auto* loose = w.create<ui_loose>(0, 0);
    w.deactivate<par_ui>();
    EXPECT_FALSE(card->active());
    EXPECT_TRUE(loose->active());
    EXPECT_FALSE(w.exists<par_ui>());
    // ui_card is a child of ui_basic, so waking that narrower type reaches the card although it
    // was put to sleep through par_ui.
    w.activate<ui_basic>();
    EXPECT_TRUE(w.exists<par_ui>());
}

}  // namespace

// ---- copies ----------------------------------------------------------------------------------

namespace {

// Counts runs of shell's create event, and is set to 0 once the source exists.
int g_creates = 0;

struct shell : Object<shell> {
    FIELDS(shell,
        (double, power, 0)
        (GArray, trail, {}))
    void create() override {
        ++g_creates;
        // A second sign that create ran: a copy that went through it would hold power 1 in place
        // of the source's value, unless the fields were copied afterwards.
        power = 1;   // what a fresh shell starts with
    }
    void alarm(int n) override { fired.push_back(n); }
    std::vector<int> fired;
};

struct big_shell : Object<big_shell, shell> {};

TEST_F(Instances, ACopyTakesEverythingTheSourceHoldsButRunsNoCreate) {
    shell* s = w.create<shell>(40, 50);
    s->power = 7;
    s->trail = GArray{1, 2};
    s->set_field("late", "added");
    s->speed = 3;
    s->direction = 90;
    s->depth = -4;
    s->visible = false;
    s->image_alpha = 0.5;
    s->alarms[2] = 3;
    // The source's own create has already run, so from here a count above zero could only come
    // from the copy.
    g_creates = 0;
    shell* c = instance_copy(*s);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(g_creates, 0);
    EXPECT_NE(c->id(), s->id());
    EXPECT_EQ(w.find(c->id()), c);
    EXPECT_EQ(c->power, 7);
    EXPECT_EQ(c->get_field("late"), Value("added"));
    EXPECT_EQ(c->x, 40);
    EXPECT_DOUBLE_EQ(c->vspeed, -3);
    EXPECT_EQ(c->depth, -4);
    EXPECT_FALSE(c->visible);
    EXPECT_EQ(c->image_alpha, 0.5);
    // Its own array and its own timers, running on from where the source's stood.
    c->trail.push(3);
    // An element was just pushed to the copy's array. The source must still hold its two.
    EXPECT_EQ(s->trail, (GArray{1, 2}));
    // Alarm 2 stood at 3 when the copy was made, so it fires on the third step in both. Each list
    // holds a single 2, the alarm number, because each instance counts its own timer.
    w.step();
    w.step();
    w.step();
    EXPECT_EQ(c->fired, std::vector<int>{2});
    EXPECT_EQ(s->fired, std::vector<int>{2});
    EXPECT_EQ(w.count<shell>(), 2);
}

TEST_F(Instances, ACopyTakenAsAParentTypeIsRefused) {
    big_shell* b = w.create<big_shell>(0, 0);
    // The reference has type shell but refers to a big_shell. A copy made from the static type
    // would lose the child's part, so copy returns null and creates nothing.
    const shell& as_parent = *b;
    EXPECT_EQ(w.copy(as_parent), nullptr);
    EXPECT_EQ(w.count<shell>(), 1);
}

}  // namespace
