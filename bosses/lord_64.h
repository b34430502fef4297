#pragma once
// The volcano princess (lord 64): a giant rising out of the lava that fights from its mouth,
// only hurt by head shots, and answers a lost life by diving into the lava and making the
// ground erupt.
namespace game {

struct enemy;
struct LordScript;

const LordScript& lord_script_64();

}  // namespace game
