#pragma once
// Key codes the game tests. Letters are their upper-case ASCII codes and digits their
// ASCII codes; the rest follow the desktop's usual numbering, in which the Back key
// (the phone's back button, Backspace on a keyboard) is 8.
namespace eng::keys {

inline constexpr int back = 8;          // Backspace; Escape presses it too
inline constexpr int backspace = 8;
inline constexpr int tab = 9;
inline constexpr int enter = 13;
inline constexpr int shift = 16;
inline constexpr int control = 17;
inline constexpr int alt = 18;
inline constexpr int escape = 27;
inline constexpr int space = 32;
inline constexpr int page_up = 33;
inline constexpr int page_down = 34;
inline constexpr int end = 35;
inline constexpr int home = 36;
inline constexpr int left = 37;
inline constexpr int up = 38;
inline constexpr int right = 39;
inline constexpr int down = 40;
inline constexpr int insert = 45;
inline constexpr int del = 46;
inline constexpr int f1 = 112;          // f1 + n - 1 is Fn, up to F12
inline constexpr int f12 = 123;

constexpr int letter(char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }
constexpr int digit(int d) { return '0' + d; }
constexpr int f(int n) { return f1 + n - 1; }

inline constexpr int count = 256;       // codes are 0..count-1; others are ignored

}  // namespace eng::keys
