// Writes the programs' icons as PNG files for the desktop entries:
//   window_icon_tool DIR    writes DIR/SIZExSIZE/PROGRAM.png for sizes 32, 64 and 128
#include <cstdio>
#include <filesystem>
#include <string>

#include "png_file.h"
#include "window_icon.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_icon_tool DIR\n");
        return 2;
    }
    for (const char* program : {"zolapp", "vistrel"})
        for (int scale : {1, 2, 4}) {
            const PixelCanvas icon = program_icon(program, scale);
            // The folder is named after the drawn width: four columns of 8 pixels at scale 2 give
            // 64x64.
            const std::string size = std::to_string(icon.width);
            const std::filesystem::path folder = std::filesystem::path(argv[1]) / (size + "x" + size);
            std::error_code made;
            // With an error code passed, a folder that cannot be made does not throw; write_png
            // then fails on the missing folder and its message is the one shown.
            std::filesystem::create_directories(folder, made);
            std::string error;
            if (!write_png((folder / (std::string(program) + ".png")).string(), icon, error)) {
                std::fprintf(stderr, "window_icon_tool: %s\n", error.c_str());
                // Icons written before the failure stay in place.
                return 1;
            }
        }
    return 0;
}
