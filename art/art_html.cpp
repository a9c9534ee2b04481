#include "art_html.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <span>
#include <string_view>

#include "art_input.h"
#include "command_line.h"
#include "cp437.h"
#include "file_descriptor.h"
#include "new_file.h"

extern const std::span<const std::string_view> WebFontVGA8Base64; // base64, in pieces

namespace {

std::string css_colour(std::uint32_t rgb)
{
    constexpr char Digits[] = "0123456789abcdef";
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4) text += Digits[(rgb >> shift) & 15];
    return text;
}

// The canvas's 16 attribute colours as classes: f for the foreground, b the background.
std::string colour_classes(const ArtPalette& palette)
{
    std::string css;
    for (std::size_t colour = 0; colour < palette.size(); ++colour) {
        const std::string value = css_colour(palette[colour]);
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

// The span's attributes for a cell: the class names of its attribute's foreground and
// background where they differ from the pre element's (colour 7 on colour 0), k for
// blink, and a style for the 24-bit colours the cell holds.
std::string span_of(const ArtCanvas& canvas, std::size_t index)
{
    const std::uint8_t attribute = canvas.Cells[index].attribute;
    const CellRgb rgb = canvas.Rgb.empty() ? CellRgb{} : canvas.Rgb[index];
    const int foreground = attribute & 15;
    const int background = (attribute >> 4) & (canvas.IceColours ? 15 : 7);
    std::string classes;
    const auto add = [&](const std::string& name) { classes += (classes.empty() ? "" : " ") + name; };
    if (foreground != 7 && (rgb.foreground & RgbGiven) == 0) add("f" + std::to_string(foreground));
    if (background != 0 && (rgb.background & RgbGiven) == 0) add("b" + std::to_string(background));
    if (!canvas.IceColours && (attribute & 0x80) != 0) add("k");
    std::string style;
    if ((rgb.foreground & RgbGiven) != 0) style += "color:" + css_colour(rgb.foreground & 0xFFFFFF) + ";";
    if ((rgb.background & RgbGiven) != 0) style += "background:" + css_colour(rgb.background & 0xFFFFFF) + ";";
    std::string span;
    if (!classes.empty()) span += " class=\"" + classes + "\"";
    if (!style.empty()) span += " style=\"" + style + "\"";
    return span;
}

int canvas_cell_width(const ArtCanvas& canvas) { return canvas.LetterSpacing == SauceSpacing::eight ? 8 : 9; }

// The line-drawing glyphs, whose ninth column repeats their eighth on a VGA.
bool line_drawing(std::uint8_t character) { return character >= 0xC0 && character <= 0xDF; }

void append_row(std::string& out, const ArtCanvas& canvas, int row, int cell_width)
{
    int length = canvas.Columns;
    while (length > 0 && blank_canvas_cell(canvas, canvas_index(canvas, row, length - 1))) --length;
    std::string open_span;
    for (int column = 0; column < length; ++column) {
        const TextCell& cell = canvas_cell(canvas, row, column);
        const std::string span = span_of(canvas, canvas_index(canvas, row, column));
        if (column == 0 || span != open_span) {
            if (column > 0 && !open_span.empty()) out += "</span>";
            if (!span.empty()) out += "<span" + span + ">";
            open_span = span;
        }
        std::string glyph;
        append_utf8(glyph, cp437_screen_glyph(cell.character));
        if (cell_width == 9 && line_drawing(cell.character)) {
            out += "<span class=\"w\" data-c=\"" + glyph + "\">" + glyph + "</span>";
            continue;
        }
        append_escaped(out, glyph);
    }
    if (!open_span.empty()) out += "</span>";
    out += '\n';
}

constexpr std::string_view FontNotice =
    "The font: Px IBM VGA from The Ultimate Oldschool PC Font Pack, (c) 2015-2016 VileR "
    "(https://int10h.org/oldschool-pc-fonts/), under the Creative Commons Attribution-ShareAlike 4.0 "
    "International licence (https://creativecommons.org/licenses/by-sa/4.0/).";

} // namespace

namespace {

// The page up to the art's first row, its title from the SAUCE record, else the name.
std::string page_head(const ArtPiece& piece, const std::string& name, std::string& title)
{
    const ArtCanvas& canvas = piece.Canvas;
    const int cell_width = canvas_cell_width(canvas);
    const SauceInfo& sauce = piece.Sauce;
    title = sauce.Present && !sauce.Title.empty() ? page_text(sauce.Title) : page_text(name);
    if (sauce.Present && !sauce.Author.empty()) title += " by " + page_text(sauce.Author);
    const std::string width = std::to_string(canvas.Columns * cell_width);
    std::string page = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
                       "</title>\n<style>\n/* " + std::string(FontNotice) +
                       " */\n@font-face{font-family:\"Px IBM VGA\";src:url(data:font/ttf;base64,";
    for (const std::string_view part : WebFontVGA8Base64) page += part;
    page += ") format(\"truetype\")}\n"
            "html,body{margin:0;padding:0;background:#000}\n"
            "pre.art{margin:0;padding:0;width:" + width + "px;font:16px/16px \"Px IBM VGA\",monospace;"
            "color:" + css_colour(canvas.Palette[7]) + ";background:" + css_colour(canvas.Palette[0]) + ";white-space:pre;font-kerning:none;font-variant-ligatures:none;letter-spacing:" + std::to_string(cell_width - 8) + "px}\n"
            // A VGA draws 9-pixel cells with 8-pixel glyphs; the line-drawing ones
            // repeat their eighth column in the ninth: a copy of the glyph, one pixel
            // to the right, shows that column alone.
            ".w{position:relative}.w::after{content:attr(data-c);position:absolute;left:1px;top:0;"
            "clip-path:inset(0 1px 0 7px)}\n"
            "footer{font:12px sans-serif;color:#888;padding:8px}\nfooter a{color:#aaa}\n";
    page += colour_classes(canvas.Palette);
    // The VGA's blink: 16 frames of 70 Hz shown, 16 hidden.
    page += ".k{animation:k .457s step-end infinite}@keyframes k{50%{color:transparent}}\n"
            "@media (prefers-reduced-motion:reduce){.k{animation:none}}\n</style>\n</head>\n<body>\n<pre class=\"art\">";
    return page;
}

// Writes the page to fd a part at a time, stopping (false, errno EINTR) between parts
// once a signal asks the program to end.
bool write_page(int fd, const ArtPiece& piece, const std::string& name)
{
    constexpr std::size_t WriteBytes = 64 * 1024;
    const ArtCanvas& canvas = piece.Canvas;
    std::string title;
    std::string out = page_head(piece, name, title);
    const auto flush = [&] {
        if (ExportStopSignal != 0) {
            errno = EINTR;
            return false;
        }
        const bool written = write_all(fd, out);
        out.clear();
        return written;
    };
    for (int row = 0; row < canvas.Rows; ++row) {
        append_row(out, canvas, row, canvas_cell_width(canvas));
        if (out.size() >= WriteBytes && !flush()) return false;
    }
    out += "</pre>\n<footer>" + title + ". " + std::string(FontNotice) + "</footer>\n</body>\n</html>\n";
    return flush();
}

std::string quoted(const std::string& path) { return "'" + printable_argument(path) + "'"; }

ExportResult write_page_file(const ArtPiece& piece, const std::string& name, const std::string& page_path)
{
    const NewFileResult written =
        write_new_file(page_path, 0666, Placing::replacing, [&](int fd) { return write_page(fd, piece, name); });
    if (ExportStopSignal != 0) return {128 + ExportStopSignal, {}};
    if (written.outcome == NewFileResult::written) return {};
    return {1, "vistrel: cannot write " + quoted(page_path) + ": " + std::strerror(written.error)};
}

} // namespace

ExportResult export_art_html(const std::string& file, const std::string& page_path, bool pack)
{
    const ExportSignals signals;
    if (pack)
        return export_pack_members(file, page_path, ".html", "not written",
                                   [](const ArtEntry& entry, const ArtPiece& piece, const std::string& path) {
                                       return write_page_file(piece, entry.Name, path);
                                   });
    ArtPiece piece;
    std::string error;
    if (!read_named_art(file, piece, error)) return {2, "vistrel: cannot show " + quoted(file) + ": " + error};
    return write_page_file(piece, file == StandardInputOperand ? "standard input" : file, page_path);
}
