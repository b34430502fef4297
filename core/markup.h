#pragma once
// Marked-up display texts and the palette.
//
// A marked-up text is plain characters, tags "[$=command]" and line breaks: "#" (and a
// newline) end a line. The text after a tag is drawn under that tag's command until the
// next tag or line break. Commands: cc(n) palette colour; rgb(r,g,b) / make_color_rgb;
// hsv(h,s,v) / make_color_hsv; merge_color(c1,c2,t); a bare colour value; "/" back to the
// base colour and alpha; a(v) alpha; font(name); scale(sx,sy); angle(a); pos(dx,dy);
// mark(colour,alpha) highlight; u(dy,width,colour,alpha) underline; secret(chars);
// img(sprite,frame); img_ext(sprite,frame,dx,dy,xs,ys,rot,alpha). Anything else sets the
// base colour. Colours are 0xBBGGRR.
#include <string>
#include <string_view>

namespace game {

inline constexpr int kWhite = 0xFFFFFF;

// Palette colour 1-11; white for any other n.
int s_get_color(double n);

struct MarkupResult {
    std::string plain;   // the text without tags; a "#" at each line end
    double width = 0;    // room pixels
    double height = 0;
};

// Draws the marked-up text with its first line at (x, y) in the font, alignment and colour
// in force, and returns its plain text and size. base_colour replaces the starting colour
// and what "/" returns to when it is not white; sep above 0 is the line spacing (before
// scale). The drawing colour and alpha are restored afterwards; a font(...) command stays.
MarkupResult draw_text_custom(double x, double y, std::string_view text, double scale, double alpha,
                              int base_colour = kWhite, double sep = 0);
// The same layout, measured without drawing.
MarkupResult measure_text_custom(std::string_view text, double scale, int base_colour = kWhite,
                                 double sep = 0);

// Font resources by name, for the font(name) command. An unknown name leaves the font as is.
void markup_font_name(std::string name, int font);
int markup_font(std::string_view name);   // -1 when unknown

// Wraps the first occurrence of every glossary keyword (text table 32) in a blue tag.
std::string text_tag(std::string_view text);

// Inserts brk so that no line is wider than about `width` in the current font at scale 1
// (a line ends with the first character that crosses the limit). Tags are never cut and
// never measured; "#" and newlines already in the text start new lines. Mode 0 breaks
// anywhere; any other mode never breaks in front of a digit.
std::string s_strbreak(std::string_view text, double width, std::string_view brk = "\n", int mode = 0);

// Measures in the current font.
double string_width_s(double scale, std::string_view s);
double string_height_s(double scale, std::string_view s, double sep = 30);   // wrapped at 1200
// The scale at which a text measured w x h at `scale` fits into max_w x max_h.
double get_text_auto_scale(double scale, double w, double h, double max_w, double max_h);
// The shortest beginning of a marked-up text holding n visible characters (tags count as
// none, "#" as one); a tag right after the n-th character is left out.
std::string string_typing_custom(std::string_view text, int n);

}  // namespace game
