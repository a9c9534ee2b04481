// The README's pictures, taken from the programs' own screens: each scene runs the
// real program code on the memory console with scripted keys, in the current
// directory (scripts/screenshots.sh makes it a copy of the sample release's files),
// and the page is taken where the script runs out of keys, the program waiting for
// the next, or, in a scene that never waits, the last page presented before a
// Ctrl-Break at a set moment of the virtual clock.
//
//   program_screens OUT_DIR        writes OUT_DIR/NAME.screen for every scene
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app_reset.h"
#include "app_state.h"
#include "art_view.h"
#include "catalogue.h"
#include "file_viewer.h"
#include "key_strings.h"
#include "list_window.h"
#include "main_menu.h"
#include "memory_console.h"
#include "music_reset.h"
#include "port_io.h"
#include "screen_dump.h"
#include "text_screen.h"
#include "viewer_flow.h"
#include "viewer_reset.h"

namespace {

// No Sound Blaster answers, so no scene opens an audio device.
class SilentPorts : public PortIo {
public:
    std::uint8_t in(std::uint16_t) override { return 0xFF; }
    void out(std::uint16_t, std::uint8_t) override {}
};

// Keys pressed together at a moment of the virtual clock.
struct TimedKeys {
    std::string bytes;
    std::uint32_t at_ms = 0;
};

struct Scene {
    std::string_view name;
    void (*run)();
    std::vector<TimedKeys> keys;
    // A Ctrl-Break at this moment ends a scene that never waits for a key (the story,
    // the list with its ticker); the page is then the last presented before it.
    std::uint32_t break_at_ms = 0;
};

// The keys that type each answer and end it with Enter, after the keys before them.
std::string answers(std::string keys, std::initializer_list<std::string_view> typed)
{
    for (std::string_view answer : typed) (keys += answer) += '\r';
    return keys;
}

void run_zolapp()
{
    reset_app_state();
    reset_music_state();
    start_up();
    main_menu();
}

void run_vistrel()
{
    reset_viewer_state();
    run_viewer();
}

void run_art_view() { view_art_files({"NIGHTJAR.ANS", "ZOL95.NFO", "TAPEDECK.ANS"}); }

using Keys::Down;

// The viewer's keys: no sound, a key for the intro once it has opened, then one key
// at a time on the list (each pass of its loop drops the keys that wait before it).
std::vector<TimedKeys> viewer_keys(std::initializer_list<std::string_view> list_keys)
{
    std::vector<TimedKeys> keys{{"n", 0}, {"k", 3000}};
    std::uint32_t at_ms = 8000;
    for (std::string_view key : list_keys) keys.push_back({std::string(key), at_ms += 1000});
    return keys;
}

const Scene Scenes[] = {
    // The opening's story runs until a key.
    {.name = "zolapp_story", .run = run_zolapp, .keys = {}, .break_at_ms = 6000},
    // Enter ends the story's line; the menu with its third item highlighted.
    {.name = "zolapp_menu", .run = run_zolapp, .keys = {{"\r" + Down + Down}}},
    // MUZ page 1 answered up to its last question.
    {.name = "zolapp_muz_form",
     .run = run_zolapp,
     .keys = {{answers("\r\r", {"Nightjar", "NJ", "Nora Jansen", "555", "201", "4477", "after 8 pm", "555", "201",
                                "4478", "Y", "Trackers & ANSI art", "The Cold Wire", "14", "230", "60", "Everyone",
                                "Rotterdam", "ZH", "Holland", "486DX2/66", "Gravis Ultrasnd", "USR Sportster",
                                "14400", "Y"}) +
               "Y"}}},
    {.name = "vistrel_intro", .run = run_vistrel, .keys = {{"n"}}},
    {.name = "vistrel_list", .run = run_vistrel, .keys = viewer_keys({Down, Down}), .break_at_ms = 13600},
    {.name = "vistrel_view", .run = run_vistrel, .keys = viewer_keys({Down, Down, Down, Down, "\r"})},
    // vistrel NIGHTJAR.ANS ZOL95.NFO TAPEDECK.ANS: the first file, then its SAUCE record.
    {.name = "vistrel_art", .run = run_art_view, .keys = {}},
    {.name = "vistrel_art_info", .run = run_art_view, .keys = {{"i"}}},
};

// Runs the scene until it waits for a key the script does not hold, or until its
// break; true when it did.
bool take(const Scene& scene, std::string& dump)
{
    MemoryConsole console;
    start_text_screen(console);
    for (const TimedKeys& keys : scene.keys) console.type_keys(keys.bytes, keys.at_ms);
    if (scene.break_at_ms > 0) console.press_break(scene.break_at_ms);
    const std::string name(scene.name);
    try {
        scene.run();
        std::fprintf(stderr, "program_screens: %s ended before its keys ran out\n", name.c_str());
        return false;
    } catch (const ScriptExhausted&) {
        if (scene.break_at_ms > 0) {
            std::fprintf(stderr, "program_screens: %s waited for a key before its break\n", name.c_str());
            return false;
        }
        dump = dump_page(Screen.Page);
        return true;
    } catch (const ProgramHalted& halted) {
        if (scene.break_at_ms == 0 || halted.exit_code != 255) {
            std::fprintf(stderr, "program_screens: %s ended with status %d\n", name.c_str(), halted.exit_code);
            return false;
        }
        const TextPage* page = nullptr;
        for (const PresentedFrame& frame : console.frames())
            if (frame.time_ms < scene.break_at_ms) page = &frame.page;
        if (page == nullptr) return false;
        dump = dump_page(*page);
        return true;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: program_screens OUT_DIR\n");
        return 2;
    }
    SilentPorts ports;
    set_port_io(&ports);
    int status = 0;
    for (const Scene& scene : Scenes) {
        std::string dump;
        if (!take(scene, dump)) {
            status = 1;
            continue;
        }
        const std::string path = std::string(argv[1]) + "/" + std::string(scene.name) + ".screen";
        if (!(std::ofstream(path, std::ios::binary) << dump)) {
            std::fprintf(stderr, "program_screens: cannot write %s\n", path.c_str());
            status = 1;
        }
    }
    return status;
}
