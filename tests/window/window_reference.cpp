// The pictures the window must show, made without a window: a program's code runs on
// the memory console with batches of keys, each typed a minute of virtual time after
// the one before (long after any animation has settled), and the last page presented
// is drawn by the VGA text look at 720 x 400, once for each blink phase.
//
//   window_reference zolapp|vistrel|probe|art=FILE[:FILE...] OUT_PREFIX [HEX_KEYS...]
//
// (art=FILE[:FILE...]: vistrel's art view of the files)
// writes OUT_PREFIX-CB.ppm for C (blinking characters shown) and B (cursor shown)
// each 1 or 0. A program that never waits for a key (the list with its ticker) is
// ended by a Ctrl-Break a minute after the last batch.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app_state.h"
#include "art_view.h"
#include "catalogue.h"
#include "file_viewer.h"
#include "list_window.h"
#include "main_menu.h"
#include "memory_console.h"
#include "music_start.h"
#include "port_io.h"
#include "probe_screen.h"
#include "text_screen.h"
#include "vga_text.h"
#include "viewer_flow.h"

namespace {

constexpr std::uint32_t BatchGapMs = 60'000;
constexpr int PictureLines = 400; // the window's frame, 25 rows of 16 lines

// No Sound Blaster answers, so nothing opens an audio device.
class SilentPorts : public PortIo {
public:
    std::uint8_t in(std::uint16_t) override { return 0xFF; }
    void out(std::uint16_t, std::uint8_t) override {}
};

void run_zolapp()
{
    start_up();
    main_menu();
}

void run_probe() { run_probe_screen(nullptr); }

std::vector<std::string> ArtFiles;
void run_art_view() { view_art_files(ArtFiles); }

bool from_hex(const std::string& hex, std::string& bytes)
{
    if (hex.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int value = std::stoi(hex.substr(i, 2), nullptr, 16);
        bytes += static_cast<char>(value);
    }
    return true;
}

bool write_ppm(const std::string& path, const PixelCanvas& canvas)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << canvas.width << ' ' << canvas.height << "\n255\n";
    for (std::uint32_t pixel : canvas.pixels)
        for (int shift : {16, 8, 0}) out.put(static_cast<char>((pixel >> shift) & 0xFF));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: window_reference zolapp|vistrel|probe|art=FILE[:FILE...] OUT_PREFIX [HEX_KEYS...]\n");
        return 2;
    }
    const std::string program = argv[1];
    if (program.starts_with("art="))
        for (std::size_t start = 4, end = 0; start <= program.size(); start = end + 1) {
            end = std::min(program.find(':', start), program.size());
            ArtFiles.push_back(program.substr(start, end - start));
        }
    void (*run)() = program == "zolapp"    ? run_zolapp
                    : program == "vistrel" ? run_viewer
                    : program == "probe"   ? run_probe
                    : !ArtFiles.empty()    ? run_art_view
                                           : nullptr;
    if (run == nullptr) {
        std::fprintf(stderr, "window_reference: no program %s\n", program.c_str());
        return 2;
    }
    SilentPorts ports;
    set_port_io(&ports);
    MemoryConsole console;
    console.set_frame_lines(PictureLines); // the rows of a font as the window has them
    start_text_screen(console);
    std::uint32_t at_ms = 0;
    for (int i = 3; i < argc; ++i) {
        std::string keys;
        if (!from_hex(argv[i], keys)) {
            std::fprintf(stderr, "window_reference: not hex: %s\n", argv[i]);
            return 2;
        }
        console.type_keys(keys, at_ms);
        at_ms += BatchGapMs;
    }
    console.press_break(at_ms + BatchGapMs);
    try {
        run();
        std::fprintf(stderr, "window_reference: %s ended before its keys ran out\n", program.c_str());
        return 1;
    } catch (const ScriptExhausted&) {
    } catch (const ProgramHalted& halted) {
        if (halted.exit_code != 255) {
            std::fprintf(stderr, "window_reference: %s ended with status %d\n", program.c_str(), halted.exit_code);
            return 1;
        }
    }
    // The last page presented before the break (which draws ^C).
    const PresentedFrame* shown = nullptr;
    for (const PresentedFrame& frame : console.frames())
        if (frame.time_ms < at_ms + BatchGapMs) shown = &frame;
    if (shown == nullptr) return 1;
    for (int characters = 0; characters < 2; ++characters)
        for (int cursor = 0; cursor < 2; ++cursor) {
            VgaLook look;
            // Frames do not record it; the screen keeps it from its last frame on.
            look.ice_colours = Screen.IceColours;
            look.blink_visible = characters == 1;
            look.cursor_shown = shown->cursor_visible && cursor == 1;
            look.cursor_column = shown->cursor_column;
            look.cursor_row = shown->cursor_row;
            // A font of the art's own, as the screen keeps it too.
            const SizedLook& own = Screen.Sized.Look;
            if (own.FontGlyphs > 0) look.font = TextFont{own.FontHeight, own.FontGlyphs, own.FontLines.data()};
            // The page, or the sized page as far as the window's 80 columns and the rows
            // of its font go.
            std::vector<CellRgb> rgb;
            std::vector<TextCell> cells(shown->page.begin(), shown->page.end());
            if (shown->sized_columns > 0)
                sized_page_as_rows(
                    SizedPage{shown->sized_columns, shown->sized_rows, shown->sized_page, shown->sized_rgb, {}},
                    PictureLines / look.font.Height, cells, rgb);
            PixelCanvas canvas;
            draw_text_cells(cells, ScreenColumns, register_colours(shown->registers), look, canvas, rgb);
            // The lines below the last row stay black.
            canvas.height = PictureLines;
            canvas.pixels.resize(static_cast<std::size_t>(canvas.width) * PictureLines, 0);
            const std::string path =
                std::string(argv[2]) + "-" + std::to_string(characters) + std::to_string(cursor) + ".ppm";
            if (!write_ppm(path, canvas)) {
                std::fprintf(stderr, "window_reference: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    return 0;
}
