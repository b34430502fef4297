#pragma once
// A running duel in which outfit awakening is active: the hero's worn set, the run copy of
// an outfit's points and its two counters are set directly.
#include <string>

#include "core/run_values.h"
#include "engine/util/value.h"
#include "growth/awakening.h"
#include "growth/awakening_run.h"
#include "tests/run/run_fixture.h"

namespace game::testing {

class AwakeningDuel : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        start_duel(0);
        run()->ako_on = 1;
        set_v2s(2, 100000);
        run()->gphpmax = 100000;
    }
    void wear(double outfit) { hero()->head_id = hero()->body_id = outfit; }
    // The run copy of the outfit's points: head, clothes, awakening, imprint.
    void points(double outfit, double head, double clothes, double awake, double imprint) {
        run()->sys_awake_alv.set(static_cast<std::size_t>(outfit), eng::GArray{head, clothes, awake, imprint});
    }
    double a(double outfit) { return run()->ak_avv.num(static_cast<std::size_t>(2 * outfit)); }
    double b(double outfit) { return run()->ak_avv.num(static_cast<std::size_t>(2 * outfit + 1)); }
    // Worn, given points and awakened at once.
    void awakened(double outfit, double awake = 5, double imprint = 5) {
        wear(outfit);
        points(outfit, 0, 0, awake, imprint);
        ako_do(outfit);
        ASSERT_EQ(get_is_ak(outfit), 1) << "outfit " << outfit;
    }
    bool logged(const std::string& part) {
        for (std::size_t k = 0; k < run()->GLOG.size(); ++k)
            if (run()->GLOG.get(k).text().find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace game::testing
