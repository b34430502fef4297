#pragma once
// The deep-sea beast (lord 61) and its hidden bright form (lord 81): one body filling the lower
// stage that fights from its mouth, slaps the floor with its hands, throws ink and, when tired,
// swallows the jellyfish swimming through the arena.
namespace game {

struct enemy;
struct LordScript;

const LordScript& lord_script_61();
const LordScript& lord_script_81();

// The bright form's element barrier, every fight step after the state branch.
void sea_barrier_step(enemy& self);

}  // namespace game
