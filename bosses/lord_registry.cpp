// The one list of the lords: each id with its script, whose record holds the rest of what
// the lord is.
#include "bosses/lord.h"
#include "bosses/lord_61.h"
#include "bosses/lord_64.h"
#include "bosses/lord_65.h"
#include "bosses/lord_66.h"
#include "bosses/lord_68.h"

namespace game {

namespace {

constexpr LordEntry kLords[] = {
    {58, lord_script_58}, {59, lord_script_59}, {60, lord_script_60}, {61, lord_script_61},
    {81, lord_script_81}, {62, lord_script_62}, {82, lord_script_82}, {63, lord_script_63},
    {64, lord_script_64}, {65, lord_script_65}, {66, lord_script_66}, {67, lord_script_67},
    {68, lord_script_68}, {88, lord_script_88}, {69, lord_script_69}, {70, lord_script_70},
    {71, lord_script_71},
};

}  // namespace

std::span<const LordEntry> lords() { return kLords; }

const LordScript* lord_script(double id) {
    for (const LordEntry& l : kLords)
        if (l.id == id) return &l.script();
    return nullptr;
}

}  // namespace game
