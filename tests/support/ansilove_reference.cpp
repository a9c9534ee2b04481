/*
 * Runs the ansilove program as a child process and turns the PNG it writes into pixels, then into
 * cells. Both the file asked for and the chart that teaches the glyph shapes go through
 * run_ansilove, with the PNG in a Scratch directory that lasts until it is decoded. The shapes are
 * needed before a picture can be cut into cells, and they must come from the same font and letter
 * spacing, so they are kept in a map under those two options.
 */
#include "ansilove_reference.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

extern char** environ;

namespace {

// A directory of its own for ansilove's files, gone with it.
struct Scratch {
    // Empty when no directory could be made; the destructor then removes nothing.
    std::filesystem::path path;
    Scratch()
    {
        // mkdtemp overwrites the six X's in place, so it needs a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "zol-ansilove-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~Scratch()
    {
        // With an error code, a failed removal is not thrown out of the destructor.
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    // A copy would remove the directory while the other object still uses it.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
};

// Options at their defaults add nothing: {.ice = true} gives "ansilove -q -i". run_ansilove
// appends the output and input paths.
std::vector<std::string> arguments_of(const AnsiloveOptions& options)
{
    std::vector<std::string> arguments = {"ansilove", "-q"};
    if (options.columns > 0) arguments.insert(arguments.end(), {"-c", std::to_string(options.columns)});
    if (options.ice) arguments.push_back("-i");
    if (!options.font.empty()) arguments.insert(arguments.end(), {"-f", options.font});
    if (!options.mode.empty()) arguments.insert(arguments.end(), {"-m", options.mode});
    if (options.bits != 8) arguments.insert(arguments.end(), {"-b", std::to_string(options.bits)});
    if (options.use_sauce) arguments.push_back("-S");
    if (!options.type.empty()) arguments.insert(arguments.end(), {"-t", options.type});
    return arguments;
}

// ansilove with these arguments, its output quiet; true when it wrote the picture.
bool run_ansilove(std::vector<std::string> arguments, const std::string& file, const std::string& picture,
                  std::string& error)
{
    // This comes before the pointers are taken: argv points into these strings, and a growing
    // vector may move them.
    arguments.insert(arguments.end(), {"-o", picture, file});
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // No shell is involved, so the output is silenced here and paths with spaces or quotes need no
    // escaping.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "ansilove", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        error = "ansilove cannot be started (scripts/install-deps.sh test installs it)";
        return false;
    }
    int status = 0;
    // Waiting also reaps the child. Exit status 0 alone is not enough; the picture must exist too.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        !std::filesystem::exists(picture)) {
        error = "ansilove failed on " + file;
        return false;
    }
    return true;
}

// On failure the current test fails and the shapes stay empty, which render_with_ansilove checks
// for.
GlyphShapes learn_glyphs(const AnsiloveOptions& options)
{
    const Scratch scratch;
    const std::string chart = (scratch.path / "glyphs.bin").string();
    {
        // The block closes the stream, so all 512 bytes are on disk before ansilove reads them.
        std::ofstream out(chart, std::ios::binary);
        for (int code = 0; code < 256; ++code) out << static_cast<char>(code) << '\x07';
    }
    // Only font and bits are carried over; the caller's columns, mode or type would change the
    // chart's layout or look.
    AnsiloveOptions chart_options;
    chart_options.font = options.font;
    chart_options.bits = options.bits;
    chart_options.columns = 16;
    chart_options.type = "bin";
    GlyphShapes shapes;
    std::string error;
    RgbPicture picture;
    const std::string png = (scratch.path / "glyphs.png").string();
    if (!run_ansilove(arguments_of(chart_options), chart, png, error) || !decode_png(png, picture, error) ||
        !glyph_shapes_of(picture, shapes, error))
        ADD_FAILURE() << "the glyph chart: " << error;
    return shapes;
}

} // namespace

const GlyphShapes& ansilove_glyphs(const AnsiloveOptions& options)
{
    // References into a map stay valid as entries are added, so callers may keep them. An empty
    // result is kept as well and not learned again.
    static std::map<std::pair<std::string, int>, GlyphShapes> learned;
    const auto key = std::make_pair(options.font, options.bits);
    auto found = learned.find(key);
    if (found == learned.end()) found = learned.emplace(key, learn_glyphs(options)).first;
    return found->second;
}

bool ansilove_picture(const std::string& file, const AnsiloveOptions& options, RgbPicture& picture,
                      std::string& error)
{
    const Scratch scratch;
    const std::string png = (scratch.path / "picture.png").string();
    // An absolute path starts with a slash, so a file name starting with a dash is not taken for
    // an option.
    return run_ansilove(arguments_of(options), std::filesystem::absolute(file).string(), png, error) &&
           decode_png(png, picture, error);
}

bool render_with_ansilove(const std::string& file, const AnsiloveOptions& options, SeenCanvas& cells,
                          std::string& error)
{
    return render_with_ansilove(file, options, ansilove_glyphs(options), cells, error);
}

bool render_with_ansilove(const std::string& file, const AnsiloveOptions& options, const GlyphShapes& shapes,
                          SeenCanvas& cells, std::string& error)
{
    if (shapes.shapes.empty()) {
        error = "no glyph shapes";
        return false;
    }
    RgbPicture picture;
    if (!ansilove_picture(file, options, picture, error)) return false;
    // Only whole cells can be read: a picture 640 wide with 9-pixel cells leaves 1 pixel over and
    // is refused.
    if (picture.width % shapes.cell_width != 0 || picture.height % shapes.height != 0) {
        error = "a picture of " + std::to_string(picture.width) + " x " + std::to_string(picture.height);
        return false;
    }
    cells = seen_in_picture(picture, shapes);
    return true;
}
