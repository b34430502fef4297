#pragma once
// SDL events into the input feeds: the left mouse button and the first finger are
// touch 0, further fingers take slots 1 and 2; mouse events SDL makes up from fingers
// are dropped so a finger is not counted twice. Minimising the window or the system
// sending the app away raises the background flag.
union SDL_Event;

namespace eng {

void feed_sdl_event(const SDL_Event& e);
int key_from_sdl(int sdl_keycode);   // -1 for keys the game has no code for

}  // namespace eng
