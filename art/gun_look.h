#pragma once
// What each gun looks like: its silhouette kind and size. The registry takes the size and
// origin from here and the gun painter the rest, so the two never disagree.
namespace game {

enum class GunKind { pistol, revolver, smg, rifle, shotgun, sniper, heavy, energy, cannon, bow, special };

struct GunLook {
    GunKind kind = GunKind::pistol;
    int w = 64, h = 150;   // sprite size: the gun stands upright, muzzle at the top
    double pivot = 93;     // vertical origin: distance from the muzzle to the hand
    int grade = 0;         // 0-4 (C, B, A, S, X) by id band
};

// Gun ids 1-56; anything else falls back to gun 1's look.
GunLook gun_look(int gun_id);

}  // namespace game
