// The one list of the lords: each id with its script, whose record holds the rest of what
// the lord is; and the answers the folders below bosses/ get from the records.
#include <algorithm>

#include "art/lord_sprites.h"
#include "bosses/lord.h"
#include "bosses/lord_61.h"
#include "bosses/lord_64.h"
#include "bosses/lord_65.h"
#include "bosses/lord_66.h"
#include "bosses/lord_68.h"

namespace game {

namespace {

// The tutorial lord stands first: while its lesson runs it takes the first map before the
// flame spirits would.
constexpr LordEntry kLords[] = {
    {70, lord_script_70}, {58, lord_script_58}, {59, lord_script_59}, {60, lord_script_60},
    {61, lord_script_61}, {81, lord_script_81}, {62, lord_script_62}, {82, lord_script_82},
    {63, lord_script_63}, {64, lord_script_64}, {65, lord_script_65}, {66, lord_script_66},
    {67, lord_script_67}, {68, lord_script_68}, {88, lord_script_88}, {69, lord_script_69},
    {71, lord_script_71},
};

}  // namespace

std::span<const LordEntry> lords() { return kLords; }

const LordScript* lord_script(double id) {
    for (const LordEntry& l : kLords)
        if (l.id == id) return &l.script();
    return nullptr;
}

const LordFacts* lord_facts(double id) {
    const LordScript* script = lord_script(id);
    return script ? &script->record.facts : nullptr;
}

double lord_of_badge(double badge) {
    double found = 0;
    for (const LordEntry& l : kLords) {
        const LordFacts& f = l.script().record.facts;
        if (f.badge != badge) continue;
        if (f.shared_fails[0] > 0) return 0;
        found = l.id;
    }
    return found;
}

std::vector<LordSprites> lord_sprite_numbers() {
    std::vector<LordSprites> out;
    for (const LordEntry& l : kLords) out.push_back({l.id, l.script().record.head, l.script().record.body});
    std::sort(out.begin(), out.end(), [](const LordSprites& a, const LordSprites& b) { return a.lord < b.lord; });
    return out;
}

}  // namespace game
