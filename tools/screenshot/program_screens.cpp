// The README's pictures, taken from the programs' own screens: each scene runs the
// real program code on the memory console with scripted keys, in the current
// directory (scripts/screenshots.sh makes it a copy of the sample release's files),
// and the page is taken where the script runs out of keys, the program waiting for
// the next, or as it was presented at a given moment of the virtual clock.
//
//   program_screens OUT_DIR        writes OUT_DIR/NAME.screen for every scene
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "app_state.h"
#include "main_menu.h"
#include "memory_console.h"
#include "port_io.h"
#include "screen_dump.h"
#include "text_screen.h"

namespace {

// No Sound Blaster answers, so no scene opens an audio device.
class SilentPorts : public PortIo {
public:
    std::uint8_t in(std::uint16_t) override { return 0xFF; }
    void out(std::uint16_t, std::uint8_t) override {}
};

struct Scene {
    std::string_view name;
    std::function<void()> run;
    std::string keys;
    std::uint32_t keys_at_ms = 0; // when the keys are pressed
    std::uint32_t taken_at_ms = 0; // the page last presented by then; 0: the final page
};

// The keys that type each answer and end it with Enter, after the keys before them.
std::string answers(std::string keys, std::initializer_list<std::string_view> typed)
{
    for (std::string_view answer : typed) (keys += answer) += '\r';
    return keys;
}

void run_zolapp()
{
    App = AppState{};
    start_up();
    main_menu();
}

// The opening's story runs until a key; Enter then ends its line.
const Scene Scenes[] = {
    {.name = "zolapp_story", .run = run_zolapp, .keys = "\r", .keys_at_ms = 6000, .taken_at_ms = 5990},
    {.name = "zolapp_menu", .run = run_zolapp, .keys = std::string("\r\0P\0P", 5)},
    // MUZ page 1 answered up to its last question.
    {.name = "zolapp_muz_form",
     .run = run_zolapp,
     .keys = answers("\r\r", {"Nightjar", "NJ", "Nora Jansen", "555", "201", "4477", "after 8 pm", "555", "201", "4478", "Y",
                     "Trackers & ANSI art", "The Cold Wire", "14", "230", "60", "Everyone", "Rotterdam", "ZH",
                     "Holland", "486DX2/66", "Gravis Ultrasnd", "USR Sportster", "14400", "Y"}) + "Y"},
};

// Runs the scene until it waits for a key the script does not hold; true when it did.
bool take(const Scene& scene, std::string& dump)
{
    MemoryConsole console;
    start_text_screen(console);
    console.type_keys(scene.keys, scene.keys_at_ms);
    try {
        scene.run();
    } catch (const ScriptExhausted&) {
        const TextPage* page = &Screen.Page;
        if (scene.taken_at_ms > 0) {
            for (const PresentedFrame& frame : console.frames())
                if (frame.time_ms <= scene.taken_at_ms) page = &frame.page;
        }
        dump = dump_page(*page);
        return true;
    } catch (const ProgramHalted& halted) {
        std::fprintf(stderr, "program_screens: %s ended with status %d\n", std::string(scene.name).c_str(),
                     halted.exit_code);
        return false;
    }
    std::fprintf(stderr, "program_screens: %s ended before its keys ran out\n", std::string(scene.name).c_str());
    return false;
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
