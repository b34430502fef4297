#pragma once
// A short record of what a lord's skills chose to fire (pattern, the skill clock, the shot's
// direction), read back by whoever checks a script. It keeps only the latest shots, so a real
// run that never reads it stays small.
#include <vector>

namespace game {

struct ShotRecord {
    double pattern, clock, direction;
};

class ShotLog {
public:
    void add(const ShotRecord& r) {
        if (shots_.size() >= 256) shots_.erase(shots_.begin(), shots_.begin() + 128);
        shots_.push_back(r);
    }
    std::vector<ShotRecord> take() {
        std::vector<ShotRecord> out;
        out.swap(shots_);
        return out;
    }

private:
    std::vector<ShotRecord> shots_;
};

}  // namespace game
