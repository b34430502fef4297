#pragma once
// Sound effects and the four music channels.
//
// A sound here is an index of eng::sounds() (-1 is none): sound-list numbers go through
// sound_of_number, named sounds through sound_of (art/art.h). A voice is what a play
// returns (-1 when nothing played).
//
// The volumes, the rate-limit counters, the coin pitch and the channels are fields of the
// app controller:
//   sound_gain (0-1, effects), music_gain (0-1, music), snd_time[0..4] (rate limits: 0
//   impacts, 1 proc sound), coinPitch (next coin pitch), alarm 2 (the coin window),
//   snd_bgm[ch] (the channel's voice), snd_bgm_i[ch] (its music), snd_bgm_l[ch] (its level).
// Without an app controller effects play at full volume and music commands do nothing.
#include <string>

namespace game {

// Sound-list numbers the interface uses directly.
inline constexpr int kSndClick = 10;    // close buttons and screen buttons, at pitch 1.1

// Music channels: 0 main, 1 second layer and pause music, 2 spare, 3 music player.
inline constexpr int kMusicChannels = 4;

// Plays the sound once at priority 1 and the pitch, at the effect volume; the voice.
int SC_Sound(int sound, double pitch);
// The same for a sound-list number.
int SC_Sound_n(int number, double pitch);

// The families snd_play picks from. A type of their own, so a pitch cannot be handed over as
// a family: a sound at a pitch is SC_Sound_n.
enum class SndGroup {
    gun_shot,     // id: the gun
    gun_reload,   // id: the gun
    impact,
    kill,
    step,         // the landing step; id: the map
    coin,
    ui,           // interface sounds
    skill,        // skill and effect sounds
};

// Picks and plays the sound of a family that the id names.
void snd_play(double id, SndGroup group);
// A gun's shot and reload (groups 0 and 1); the voice, -1 for a silent gun.
int sound_qq(double gun_id);
int sound_qqre(double gun_id);

// Starts the music looping at priority 100 on the channel and records it there.
int BGM_PLAY(int music, int channel);
// The music command: op 0 stop, 1 play / switch / fade, 2 seek (music: the voice, time in
// seconds), 3 music player. A music or level below 0 is not given; a time below 0 is 0.
void BGM_MSG(int channel, double music = -1, int op = 1, double time = -1, double level = -1);
// The voice playing on a music channel, -1 when none does.
int music_voice(int channel);
// Seconds into the channel's music; 0 when none plays.
double music_position(int channel);
// Lets a channel's paused music play on under the pause (the pause stops every voice).
void music_resume(int channel);
// The music of a track of the music list; -1 for none.
int bgm_get(double track);
// The run's now-playing banner for a track.
void show_bgm(double track);
// The banner's credit line: a track's second title with the composer credit, or the credit
// alone before any track has named itself.
std::string music_by_line(const std::string& title);

}  // namespace game
