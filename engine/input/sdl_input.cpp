/*
 * Translates SDL events into the engine's feed calls, one event at a time. Mouse and finger events
 * become numbered touches in window coordinates, keys go through key_from_sdl, and text, IME edits
 * and background events are passed straight on. The only state kept between calls is the table of
 * which finger holds which slot: a slot is taken on finger down, looked up on motion and freed
 * after finger up, so events must come in the order SDL gave them.
 */
#include "engine/input/sdl_input.h"

// Only SDL's event and key definitions are used here, no SDL functions, so the input
// library needs no SDL link.
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_touch.h>

#include <array>

#include "engine/input/input.h"
#include "engine/input/keys.h"

namespace eng {

namespace {

// Fingers by SDL id, in the slot each one took.
std::array<SDL_FingerID, kTouchSlots> g_fingers{};
// g_fingers starts at zero and freed slots keep their old id, so this flag alone tells whether a
// slot is taken.
std::array<bool, kTouchSlots> g_finger_used{};

// Gives the slot that holds this finger, or -1. With take set, an unknown finger gets the lowest
// free slot: if slots 0 and 1 are held and the first finger lifts, the next one down becomes touch
// 0 while the other stays 1.
int finger_slot(SDL_FingerID id, bool take) {
    for (int i = 0; i < kTouchSlots; ++i)
        if (g_finger_used[i] && g_fingers[i] == id) return i;
    if (!take) return -1;
    for (int i = 0; i < kTouchSlots; ++i)
        if (!g_finger_used[i]) {
            g_finger_used[i] = true;
            g_fingers[i] = id;
            return i;
        }
    return -1;   // a fourth finger is not followed
}

}  // namespace

int key_from_sdl(int k) {
    if (k >= SDLK_a && k <= SDLK_z) return keys::letter(static_cast<char>(k));
    if (k >= SDLK_0 && k <= SDLK_9) return k;
    // SDL numbers F1 to F12 in a row, so F3 gives 112 + 2 = 114.
    if (k >= SDLK_F1 && k <= SDLK_F12) return keys::f1 + (k - SDLK_F1);
    switch (k) {
    case SDLK_BACKSPACE: return keys::backspace;
    case SDLK_TAB: return keys::tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return keys::enter;
    case SDLK_ESCAPE: return keys::escape;
    case SDLK_SPACE: return keys::space;
    case SDLK_LEFT: return keys::left;
    case SDLK_UP: return keys::up;
    case SDLK_RIGHT: return keys::right;
    case SDLK_DOWN: return keys::down;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return keys::shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return keys::control;
    case SDLK_LALT:
    case SDLK_RALT: return keys::alt;
    case SDLK_PAGEUP: return keys::page_up;
    case SDLK_PAGEDOWN: return keys::page_down;
    case SDLK_HOME: return keys::home;
    case SDLK_END: return keys::end;
    case SDLK_INSERT: return keys::insert;
    case SDLK_DELETE: return keys::del;
    default: return -1;
    }
}

void feed_sdl_event(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (e.button.button == SDL_BUTTON_LEFT) {
            if (down)
                feed_touch_down(0, e.button.x, e.button.y);
            else
                feed_touch_up(0, e.button.x, e.button.y);
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
            feed_mouse_right(down);
        }
        return;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) feed_touch_move(0, e.motion.x, e.motion.y);
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are 0..1 of the window; the app knows the window size.
        int slot = finger_slot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        // Also drops later motion and the lift of a finger that found no slot; it does not move
        // into one freed in the meantime, since only a down takes slots.
        if (slot < 0) return;
        double x = e.tfinger.x * input_window_width();
        double y = e.tfinger.y * input_window_height();
        if (e.type == SDL_FINGERDOWN) feed_touch_down(slot, x, y);
        if (e.type == SDL_FINGERMOTION) feed_touch_move(slot, x, y);
        if (e.type == SDL_FINGERUP) {
            feed_touch_up(slot, x, y);
            g_finger_used[static_cast<std::size_t>(slot)] = false;
        }
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // A held key repeats its down event; only the first one is passed on.
        if (e.key.repeat) return;
        int code = key_from_sdl(e.key.keysym.sym);
        if (code < 0) return;
        if (e.type == SDL_KEYDOWN)
            feed_key_down(code);
        else
            feed_key_up(code);
        return;
    }
    case SDL_TEXTINPUT: feed_text(e.text.text); return;
    case SDL_TEXTEDITING: feed_text_editing(e.edit.text); return;
    case SDL_APP_DIDENTERBACKGROUND: feed_app_background(); return;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) feed_app_background();
        return;
    default: return;
    }
}

}  // namespace eng
