// The order of one step, alarms, and the queued key and async events.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/util/numtext.h"
#include "world_fixture.h"

using namespace eng;
using worldtest::WorldTest;

namespace {

// Shared by the tests in this file and not cleared by the plain fixture, so tests that read it
// empty it first.
std::vector<std::string> g_log;

// Writes every event it gets, tagged with its name, into g_log.
struct logger : Object<logger> {
    std::string tag;
    void note(const std::string& what) { g_log.push_back(tag + " " + what); }

    // Logs no tag, because create runs before create<>() returns and the caller can set the tag
    // only after that.
    void create() override { g_log.push_back("create"); }
    void step_begin() override { note("begin x=" + num_to_text(x) + " prev=" + num_to_text(xprevious)); }
    void alarm(int n) override { note("alarm" + std::to_string(n)); }
    void key_press(int key) override { note("key" + std::to_string(key)); }
    void step() override { note("step x=" + num_to_text(x)); }
    // The cast holds because logger registers itself as the one type it collides with.
    void collision(Instance& other) override { note("hits " + static_cast<logger&>(other).tag); }
    void step_end() override { note("end x=" + num_to_text(x)); }
    void async_http(const AsyncEvent& e) override { note("http " + e.text("id")); }
    void async_dialog(const AsyncEvent& e) override { note("dialog " + e.text("result")); }
    void async_social(const AsyncEvent&) override { note("social"); }
    void draw() override { note("draw"); }
    void draw_gui() override { note("gui"); }
    void destroy() override { note("destroy"); }
    void clean_up() override { note("clean_up"); }
    // Names the partner type whose contacts should raise the collision event. Both sides are
    // loggers, so each of a touching pair hears about the other.
    static void collisions(Collisions<logger>& c) { c.on<logger>(); }
};

class StepOrder : public WorldTest {
protected:
    void SetUp() override { g_log.clear(); }
    // The create call logs a line of its own, so tests that compare the whole log clear it after
    // making their instances.
    logger* make(const std::string& tag, double x, double depth) {
        auto* l = w.create<logger>(x, 0);
        l->tag = tag;
        l->depth = depth;
        l->sprite_index = worldtest::shape_sprite("step_box", 10, 10, 0, 0, MaskShape::box);
        return l;
    }
};

TEST_F(StepOrder, OneStepRunsEveryPhaseInOrderOverInstancesInCreationOrder) {
    w.add_room({0, {}});
    w.add_room({1, [](World&) { g_log.push_back("room 1 code"); }});
    w.start();
    logger* a = make("A", 0, 0);
    make("B", 5, 5);  // deeper, so drawn first
    a->hspeed = 2;
    // A value of 1 fires in the very next step. Only A is armed, so one alarm line is expected.
    a->alarms[0] = 1;
    w.press_key(65);
    AsyncEvent reply{AsyncKind::http, {{"id", 7}}};
    w.post_async(reply);
    w.post_async({AsyncKind::dialog, {{"result", "ok"}}});
    ASSERT_TRUE(w.room_goto(1));
    // Drops the "create" lines, so that the comparison starts with the first phase of the step.
    g_log.clear();

    w.step();

    // Alarms come before keys, and keys before step. Motion falls between step and collision,
    // which is why A reads x=0 in step and x=2 in end. Async events go out one at a time to all
    // instances, in the order posted. Both draw passes go by depth. The room change comes last,
    // although it was requested before the step.
    std::vector<std::string> expected{
        "A begin x=0 prev=0", "B begin x=5 prev=5",
        "A alarm0",
        "A key65", "B key65",
        "A step x=0", "B step x=5",
        "A hits B", "B hits A",      // A moved to 2 before collisions: boxes 2-12 and 5-15
        "A end x=2", "B end x=5",
        "A http 7", "B http 7", "A dialog ok", "B dialog ok",
        "B draw", "A draw",
        "B gui", "A gui",
        "A destroy", "A clean_up", "B destroy", "B clean_up",
        "room 1 code"};
    EXPECT_EQ(g_log, expected);
    EXPECT_EQ(w.room(), 1);
    // Counts finished steps, so it reads 1 now but was still 0 inside the events.
    EXPECT_EQ(w.steps(), 1);
}

TEST_F(StepOrder, PreviousPositionIsTakenBeforeBeginStep) {
    logger* a = make("A", 10, 0);
    a->hspeed = 3;
    w.step();
    g_log.clear();
    w.step();
    // The first step moved A from 10 to 13. The second takes 13 as the previous position before
    // any event runs, then moves on to 16.
    EXPECT_EQ(g_log.front(), "A begin x=13 prev=13");
    EXPECT_DOUBLE_EQ(a->xprevious, 13);
    EXPECT_DOUBLE_EQ(a->x, 16);
}

TEST_F(StepOrder, CreateRunsInsideCreateAndAnInstanceMadeInStepStillGetsThatStepsEndStep) {
    struct spawner : Object<spawner> {
        void step() override {
            // Runs inside the step pass, so the new logger is too late for this step's begin and
            // step events but in time for end.
            if (!made) made = world().create<logger>(0, 0);
            // Comes after create<>() has returned, so the create event can't have seen the tag.
            made->tag = "new";
        }
        logger* made = nullptr;
    };
    auto* s = w.create<spawner>(0, 0);
    w.step();
    // create ran inside create<>(), before the tag was set; begin and step of that step
    // were over when it appeared.
    ASSERT_GE(g_log.size(), 2u);
    EXPECT_EQ(g_log[0], "create");
    EXPECT_EQ(g_log[1], "new end x=0");
    EXPECT_NE(s->made, nullptr);
}

TEST_F(StepOrder, AsyncEventPostedDuringTheAsyncPhaseWaitsForTheNextStep) {
    struct relay : Object<relay> {
        int got = 0;
        void async_http(const AsyncEvent& e) override {
            ++got;
            // The reply carries hop 1 and raises no further event, so the chain stops after two. A
            // reply handed out in the same phase would make the count 2 after the first step.
            if (e.num("hop") < 1) world().post_async({AsyncKind::http, {{"hop", 1}}});
        }
    };
    auto* r = w.create<relay>(0, 0);
    w.post_async({AsyncKind::http, {{"hop", 0}}});
    w.step();
    EXPECT_EQ(r->got, 1);
    w.step();
    EXPECT_EQ(r->got, 2);
    w.step();
    EXPECT_EQ(r->got, 2);
}

// ---- alarms ------------------------------------------------------------------------------

struct timer : Object<timer> {
    std::vector<long long> fired;   // step numbers (1-based) in which alarm 0 fired
    int rearm = 0;                  // how many more times the event sets itself again
    double rearm_to = 0;
    void alarm(int n) override {
        if (n != 0) return;
        // steps() counts finished steps, so the one now running is that number plus 1.
        fired.push_back(world().steps() + 1);
        // With rearm at 2, the first two firings arm the alarm again and the third leaves it idle.
        if (rearm-- > 0) alarms[0] = rearm_to;
    }
};

// A starting value for alarm 0 and the steps on which it should fire. An empty list means it stays
// silent for all twelve.
struct AlarmCase {
    double set_to;
    std::vector<long long> fires_in;  // within the first 12 steps
};

class AlarmFires : public WorldTest, public ::testing::WithParamInterface<AlarmCase> {};

TEST_P(AlarmFires, OnTheNthFollowingStep) {
    auto* t = w.create<timer>(0, 0);
    t->alarms[0] = GetParam().set_to;
    for (int i = 0; i < 12; ++i) w.step();
    EXPECT_EQ(t->fired, GetParam().fires_in);
}

// A whole number n fires on step n. A fraction counts down past zero, so 2.5 goes to 1.5, then
// 0.5, and fires on step 3. Starting at 0 or -1 means idle and doesn't fire.
INSTANTIATE_TEST_SUITE_P(Alarms, AlarmFires,
                         ::testing::Values(AlarmCase{1, {1}}, AlarmCase{3, {3}}, AlarmCase{10, {10}},
                                           AlarmCase{-1, {}}, AlarmCase{0, {}},
                                           // 0.1 × 30 drifts above 3; it still fires on step 3
                                           AlarmCase{0.1 * 30, {3}}, AlarmCase{2.5, {3}}));

TEST_F(WorldTest, AlarmCountsDownVisiblyAndMayRearmItself) {
    auto* t = w.create<timer>(0, 0);
    t->alarms[0] = 3;
    t->rearm = 2;
    t->rearm_to = 2;
    w.step();
    EXPECT_DOUBLE_EQ(t->alarms[0], 2);
    w.step();
    EXPECT_DOUBLE_EQ(t->alarms[0], 1);
    for (int i = 0; i < 10; ++i) w.step();
    // Set to 3, it fires on step 3. Each rearm to 2 adds two steps, giving 5 and 7. After that it
    // rests at -1.
    EXPECT_EQ(t->fired, (std::vector<long long>{3, 5, 7}));
    EXPECT_DOUBLE_EQ(t->alarms[0], -1);
}

TEST_F(WorldTest, AlarmSetDuringStepCountsFromTheNextStep) {
    struct late : Object<late> {
        long long fired_at = 0;
        void step() override {
            // Four steps are finished, so this is the fifth, and its alarm phase is already over.
            // Step 6 brings the alarm down to 1 and step 7 fires it.
            if (world().steps() == 4) alarms[5] = 2;  // during the 5th step
        }
        void alarm(int n) override {
            if (n == 5) fired_at = world().steps() + 1;
        }
    };
    auto* l = w.create<late>(0, 0);
    for (int i = 0; i < 10; ++i) w.step();
    EXPECT_EQ(l->fired_at, 7);
}

// ---- draw order --------------------------------------------------------------------------

struct painter : Object<painter> {
    int tag = 0;
    void draw() override { g_log.push_back("draw " + std::to_string(tag)); }
    void draw_gui() override { g_log.push_back("gui " + std::to_string(tag)); }
};

TEST_F(WorldTest, DrawGoesFromLargestDepthAndKeepsCreationOrderAmongEqualDepths) {
    g_log.clear();
    // The two at depth 10 come first as 1 and 4, then the two at 0 as 0 and 2, then -5. Number 5
    // would sort between them at depth 3, but it is invisible and gets neither draw nor gui.
    const double depths[] = {0, 10, 0, -5, 10, 3};
    for (int i = 0; i < 6; ++i) {
        auto* p = w.create<painter>(0, 0);
        p->tag = i;
        p->depth = depths[i];
        p->visible = i != 5;
    }
    w.step();
    std::vector<std::string> expected{"draw 1", "draw 4", "draw 0", "draw 2", "draw 3",
                                      "gui 1",  "gui 4",  "gui 0",  "gui 2",  "gui 3"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(WorldTest, DepthChangedDuringAStepOrdersThatStepsDraw) {
    g_log.clear();
    auto* a = w.create<painter>(0, 0);
    auto* b = w.create<painter>(0, 0);
    a->tag = 1;
    b->tag = 2;
    // Draws once with equal depths, where a comes first. The later write to b's depth must then
    // change an order that has already been in use.
    w.step();
    g_log.clear();
    b->depth = 1;  // now behind a
    w.step();
    EXPECT_EQ(g_log[0], "draw 2");
    EXPECT_EQ(g_log[1], "draw 1");
}

TEST_F(WorldTest, AnInstanceThatComesBackToTheDrawTakesItsCreationPlaceAgain) {
    std::vector<painter*> p;
    for (int i = 0; i < 3; ++i) {
        p.push_back(w.create<painter>(0, 0));
        p.back()->tag = i;
    }
    p[0]->visible = false;
    w.deactivate(*p[1]);
    // Neither p[0] nor p[1] is drawn in this step, so both have to find their places again when
    // they return.
    w.step();
    w.destroy(*p[2]);
    auto* late = w.create<painter>(0, 0);
    late->tag = 3;
    p[0]->visible = true;
    w.activate(*p[1]);
    g_log.clear();
    w.step();
    // Instances that come back are placed by when they were created, not when they returned: 0 and
    // 1 go ahead of the newer 3.
    EXPECT_EQ(g_log, (std::vector<std::string>{"draw 0", "draw 1", "draw 3", "gui 0", "gui 1", "gui 3"}));
}

TEST_F(WorldTest, DefaultDrawIsTheWorldsHookAndRunsOnlyForVisibleInstances) {
    struct plain : Object<plain> {};
    std::vector<double> drawn;
    // plain has no draw of its own, so the world calls this hook in its place. It writes to a
    // local of the test, which outlives the single step run below.
    w.draw_hooks().default_draw = [&](Instance& i) { drawn.push_back(i.id()); };
    auto* a = w.create<plain>(0, 0);
    auto* b = w.create<plain>(0, 0);
    b->visible = false;
    w.step();
    EXPECT_EQ(drawn, (std::vector<double>{a->id()}));
}

TEST(WorldCurrent, EventsOfAWorldActOnThatWorldWhileItSteps) {
    struct maker : Object<maker> {
        void step() override {
            // Without the guard on the first step, each maker would make another on every step.
            // instance_create takes no world and uses the current one.
            if (world().steps() == 0) instance_create<maker>(0, 0);
        }
    };
    World a;
    World b;  // the current one now
    a.create<maker>(0, 0);
    // Makes a current while its events run and puts b back afterwards. The new maker therefore
    // lands in a, although b was current when step was called.
    a.step();
    EXPECT_EQ(a.count<maker>(), 2);
    EXPECT_EQ(b.count<maker>(), 0);
    EXPECT_EQ(&world(), &b);
}

}  // namespace

namespace {

// ---- the draw order under churn ---------------------------------------------------------

// Draws log their id; one of them may destroy another while the draw pass runs.
struct churner : Object<churner> {
    // Points at a vector owned by the running test. It has to be set before a churner draws,
    // because draw doesn't check for null.
    static inline std::vector<double>* drawn = nullptr;
    Instance* victim = nullptr;
    void draw() override {
        drawn->push_back(id());
        // Another churner may have destroyed the same victim earlier in this pass. It can still be
        // asked, since destroyed instances stay allocated until the step ends.
        if (victim && victim->alive()) world().destroy(*victim);
        victim = nullptr;
    }
};
struct plain_child : Object<plain_child, painter> {};   // draw_gui comes from its parent
struct no_gui : Object<no_gui> {
    void draw() override { g_log.push_back("no_gui draw"); }
};

TEST_F(WorldTest, TheDrawOrderStaysLargestDepthFirstThenCreationThroughChurn) {
    std::vector<double> drawn;
    churner::drawn = &drawn;
    std::vector<churner*> all;
    // A fixed seed gives the same run each time, so a failure comes back at the same step number.
    std::uint64_t seed = 12345;
    auto next = [&](int n) {
        // Unsigned arithmetic wraps, as this kind of generator needs. The result is taken from the
        // high bits because the low ones repeat after short cycles.
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((seed >> 33) % static_cast<std::uint64_t>(n));
    };
    for (int step = 0; step < 200; ++step) {
        for (int k = next(4); k > 0; --k) {
            auto* c = w.create<churner>(0, 0);
            // Only five depths, -2 to 2, so equal depths are common and the order among them is
            // tested often.
            c->depth = next(5) - 2;
            all.push_back(c);
        }
        for (churner* c : all) {
            if (!c->alive()) continue;
            // Five of the twelve outcomes change something, so most instances stay as they are and
            // the order must hold up under a few scattered changes.
            switch (next(12)) {
                case 0: w.destroy(*c); break;
                case 1: c->depth = next(5) - 2; break;
                case 2: c->visible = !c->visible; break;
                case 3: c->active() ? w.deactivate(*c) : w.activate(*c); break;
                case 4: {
                    churner* v = all[static_cast<std::size_t>(next(static_cast<int>(all.size())))];
                    // The victim may already be destroyed, hidden or asleep, as both the draw and
                    // the expectation check alive(). A churner doesn't get itself as a victim.
                    if (v != c) c->victim = v;
                    break;
                }
                default: break;
            }
        }
        // What the pass must draw, worked out from scratch; a victim destroyed by an earlier
        // draw of the same pass is skipped.
        std::vector<churner*> want;
        for (churner* c : all)
            if (c->alive() && c->active() && c->visible) want.push_back(c);
        // all is in creation order, and a stable sort keeps that order among equal depths, which
        // gives the tie rule to be tested.
        std::stable_sort(want.begin(), want.end(), [](churner* a, churner* b) { return a->depth > b->depth; });
        std::vector<double> expected;
        std::vector<Instance*> gone;
        for (churner* c : want) {
            // An instance destroyed by an earlier draw neither draws nor destroys its own victim,
            // so skipping it here also leaves that victim alone.
            if (std::find(gone.begin(), gone.end(), c) != gone.end()) continue;
            expected.push_back(c->id());
            if (c->victim && c->victim->alive()) gone.push_back(c->victim);
        }
        drawn.clear();
        w.step();
        ASSERT_EQ(drawn, expected) << "step " << step;
        std::erase_if(all, [](churner* c) { return !c->alive(); });
        for (churner* c : all) c->victim = nullptr;   // the destroyed are freed by now
    }
    // The vector it points to ends with this test.
    churner::drawn = nullptr;
}

TEST_F(WorldTest, TheGuiPassReachesEveryTypeWithAGuiEventOwnOrInherited) {
    g_log.clear();
    // Its draw_gui is inherited from painter, so looking only for types that define the event
    // themselves would miss it.
    auto* child = w.create<plain_child>(0, 0);
    child->tag = 7;
    // Sits between two types that have a gui event. It must draw in its turn and be left out of
    // the gui pass without ending that pass early.
    w.create<no_gui>(0, 0);
    auto* p = w.create<painter>(0, 0);
    p->tag = 8;
    w.step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"draw 7", "no_gui draw", "draw 8", "gui 7", "gui 8"}));
}

// ---- passes with nothing to run ----------------------------------------------------------

struct edges : Object<edges> {
    void step_begin() override { g_log.push_back("begin " + num_to_text(id())); }
    void step_end() override { g_log.push_back("end " + num_to_text(id())); }
};
struct quiet : Object<quiet> {};
struct quiet_child : Object<quiet_child, edges> {};   // the events come from its parent

TEST_F(WorldTest, BeginAndEndStepsRunForEveryTypeThatHasThemAfterTheLastOneLeftAndCameBack) {
    g_log.clear();
    // Stays for the whole test, so the world is never empty. Having instances must not be mistaken
    // for having some with begin or end events.
    w.create<quiet>(0, 0);
    auto* a = w.create<edges>(0, 0);
    w.step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"begin " + num_to_text(a->id()), "end " + num_to_text(a->id())}));
    w.destroy(*a);
    // Also logs nothing of interest, so the log is emptied once more before the step that has to
    // stay silent.
    w.step();   // freed now: no instance has either event
    g_log.clear();
    w.step();
    EXPECT_TRUE(g_log.empty());
    // A type not used before in this test, with both events inherited. Passes that had nothing to
    // run must start again for it.
    auto* c = w.create<quiet_child>(0, 0);
    w.step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"begin " + num_to_text(c->id()), "end " + num_to_text(c->id())}));
}

// ---- alarms that lie idle ------------------------------------------------------------------

TEST_F(WorldTest, IdleAlarmsFireAgainHoweverTheyAreSet) {
    // One way of arming an alarm. If idle alarms are passed over, each of these ways still has to
    // be noticed, including writes through references from a loop.
    struct Way {
        const char* what;
        std::function<void(timer&, timer&)> set;   // (target, an armed other)
    };
    const std::vector<Way> ways{
        {"by index", [](timer& t, timer&) { t.alarms[0] = 2; }},
        {"copied from another", [](timer& t, timer& o) { t.alarms = o.alarms; }},
        {"through a loop", [](timer& t, timer&) {
             // Sets every alarm to 2, but timer ignores any number other than 0, so one firing is
             // still expected.
             for (double& a : t.alarms) a = 2;
         }},
    };
    for (const Way& way : ways) {
        auto* t = w.create<timer>(0, 0);
        auto* other = w.create<timer>(0, 0);
        t->alarms[0] = 1;
        for (int i = 0; i < 5; ++i) w.step();   // fired, then idle for several steps
        ASSERT_EQ(t->fired.size(), 1u) << way.what;
        // Gives the copying way a 2 to carry over, so all three ways leave alarm 0 at the same
        // value.
        other->alarms[0] = 2;
        way.set(*t, *other);
        const long long now = w.steps();
        for (int i = 0; i < 3; ++i) w.step();
        // Armed with 2 after now finished steps, it fires on step now + 2. The first entry is
        // compared with itself, so this checks the second entry and that there are no more.
        EXPECT_EQ(t->fired, (std::vector<long long>{t->fired[0], now + 2})) << way.what;
        w.destroy(*t);
        w.destroy(*other);
    }
}

}  // namespace
