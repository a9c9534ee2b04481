#include "art_html.h"

#include <array>
#include <string_view>

#include "cp437.h"
#include "terminal_renderer.h"

extern const std::string_view WebFontVGA8Base64;
extern const std::string_view WebFontVGA9Base64;

namespace {

// The 16 attribute colours of the VGA's default registers.
std::string colour_classes()
{
    const Palette registers = vga_default_palette();
    std::string css;
    const auto hex = [](const Rgb& rgb) {
        constexpr char Digits[] = "0123456789abcdef";
        std::string text = "#";
        for (const std::uint8_t part : {rgb.red, rgb.green, rgb.blue}) {
            text += Digits[part >> 4];
            text += Digits[part & 15];
        }
        return text;
    };
    for (int colour = 0; colour < 16; ++colour) {
        const std::string value = hex(register_colour(registers, AttributeRegister[colour]));
        const std::string number = std::to_string(colour);
        css += ".f" + number + "{color:" + value + "}.b" + number + "{background:" + value + "}\n";
    }
    return css;
}

void append_escaped(std::string& out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
}

// Code page 437 text (a SAUCE field, a name) as the page's UTF-8.
std::string page_text(std::string_view cp437)
{
    std::string utf8;
    for (const char c : cp437) append_utf8(utf8, cp437_screen_glyph(static_cast<std::uint8_t>(c)));
    std::string escaped;
    append_escaped(escaped, utf8);
    return escaped;
}

// The class names of an attribute: its foreground and background where they differ
// from the pre element's light grey on black, and k for blink.
std::string classes_of(std::uint8_t attribute, bool ice)
{
    std::string classes;
    const int foreground = attribute & 15;
    const int background = (attribute >> 4) & (ice ? 15 : 7);
    if (foreground != 7) classes += "f" + std::to_string(foreground);
    if (background != 0) classes += std::string(classes.empty() ? "" : " ") + "b" + std::to_string(background);
    if (!ice && (attribute & 0x80) != 0) classes += std::string(classes.empty() ? "" : " ") + "k";
    return classes;
}

bool blank_on_black(const TextCell& cell, bool ice)
{
    const bool blank = cell.character == 32 || cell.character == 0 || cell.character == 255;
    return blank && (cell.attribute & (ice ? 0xF0 : 0x70)) == 0;
}

void append_row(std::string& out, const ArtCanvas& canvas, int row)
{
    int length = canvas.Columns;
    while (length > 0 && blank_on_black(canvas_cell(canvas, row, length - 1), canvas.IceColours)) --length;
    std::string open_classes;
    for (int column = 0; column < length; ++column) {
        const TextCell& cell = canvas_cell(canvas, row, column);
        const std::string classes = classes_of(cell.attribute, canvas.IceColours);
        if (column == 0 || classes != open_classes) {
            if (column > 0 && !open_classes.empty()) out += "</span>";
            if (!classes.empty()) out += "<span class=\"" + classes + "\">";
            open_classes = classes;
        }
        std::string glyph;
        append_utf8(glyph, cp437_screen_glyph(cell.character));
        append_escaped(out, glyph);
    }
    if (!open_classes.empty()) out += "</span>";
    out += '\n';
}

constexpr std::string_view FontNotice =
    "The font: Px IBM VGA from The Ultimate Oldschool PC Font Pack, (c) 2015-2016 VileR "
    "(https://int10h.org/oldschool-pc-fonts/), under the Creative Commons Attribution-ShareAlike 4.0 "
    "International licence (https://creativecommons.org/licenses/by-sa/4.0/).";

} // namespace

std::string art_html_page(const ArtPiece& piece, const std::string& name, int cell_width)
{
    const ArtCanvas& canvas = piece.Canvas;
    const SauceInfo& sauce = piece.Sauce;
    std::string title = sauce.Present && !sauce.Title.empty() ? page_text(sauce.Title) : page_text(name);
    if (sauce.Present && !sauce.Author.empty()) title += " by " + page_text(sauce.Author);
    const std::string width = std::to_string(canvas.Columns * cell_width);
    std::string page = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
                       "</title>\n<style>\n/* " + std::string(FontNotice) +
                       " */\n@font-face{font-family:\"Px IBM VGA\";src:url(data:font/ttf;base64,";
    page += cell_width == 8 ? WebFontVGA8Base64 : WebFontVGA9Base64;
    page += ") format(\"truetype\")}\n"
            "html,body{margin:0;padding:0;background:#000}\n"
            "pre.art{margin:0;padding:0;width:" + width + "px;font:16px/16px \"Px IBM VGA\",monospace;"
            "color:#aaaaaa;background:#000;white-space:pre;font-kerning:none;font-variant-ligatures:none}\n"
            "footer{font:12px sans-serif;color:#888;padding:8px}\nfooter a{color:#aaa}\n";
    page += colour_classes();
    // The VGA's blink: 16 frames of 70 Hz shown, 16 hidden.
    page += ".k{animation:k .457s step-end infinite}@keyframes k{50%{color:transparent}}\n"
            "@media (prefers-reduced-motion:reduce){.k{animation:none}}\n</style>\n</head>\n<body>\n<pre class=\"art\">";
    for (int row = 0; row < canvas.Rows; ++row) append_row(page, canvas, row);
    page += "</pre>\n<footer>" + title + ". " + std::string(FontNotice) + "</footer>\n</body>\n</html>\n";
    return page;
}
