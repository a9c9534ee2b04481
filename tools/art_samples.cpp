// Sample files of every art format our writers know, for trying the viewer and for the
// PNG benchmark: one picture of ROWS rows (50 by default) as BIN, XBin (compressed with
// a palette and font of its own, and plain), ADF, iCE Draw, TundraDraw, PCBoard and
// Avatar, each with a SAUCE record, and all of them in a pack with a FILE_ID.DIZ.
//
//   art_samples DIR [ROWS]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "art_writers.h"
#include "pack_maker.h"
#include "vga_font.h"

namespace {

// The VGA font with its shaded blocks turned into stripes: a font of its own to see.
std::vector<std::uint8_t> striped_font()
{
    std::vector<std::uint8_t> font;
    for (int glyph = 0; glyph < 256; ++glyph)
        for (int line = 0; line < 16; ++line)
            font.push_back(glyph >= 0xB0 && glyph <= 0xB2
                               ? static_cast<std::uint8_t>(line % (glyph - 0xAE) == 0 ? 0xFF : 0)
                               : VgaGlyphs[static_cast<std::size_t>(glyph)][static_cast<std::size_t>(line)]);
    return font;
}

// A palette of its own: the VGA's with its blues turned to teals and its reds to amber.
std::vector<std::uint8_t> warm_palette()
{
    std::vector<std::uint8_t> palette;
    const Palette registers = vga_default_palette();
    for (const int reg : AttributeRegister)
        for (int k = 0; k < 3; ++k) palette.push_back(registers[static_cast<std::size_t>(reg * 3 + k)]);
    palette[1 * 3 + 1] = 32; // blue gets green
    palette[4 * 3 + 1] = 32; // red gets green: amber
    return palette;
}

bool write(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: art_samples DIR [ROWS]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const int rows = argc == 3 ? std::atoi(argv[2]) : 50;
    if (rows <= 0) return 2;
    ArtPicture picture = sample_picture(80, rows, 1996);
    ArtPicture wide = sample_picture(160, rows, 1997);
    ArtPicture own = picture;
    own.palette = warm_palette();
    own.font = striped_font();
    ArtPicture rgb = picture;
    for (int k = 0; k < rows * 80; ++k) {
        rgb.foreground.push_back(static_cast<std::uint32_t>(0x402000 + (k % 80) * 0x000302));
        rgb.background.push_back(static_cast<std::uint32_t>((k / 80 % 64) * 0x010001));
    }
    const auto with_sauce = [](std::string bytes, std::uint8_t data_type, std::uint8_t file_type, int columns) {
        SauceFields fields;
        fields.title = "Zol sample";
        fields.author = "art_samples";
        fields.group = "Zol";
        fields.data_type = data_type;
        fields.file_type = file_type;
        fields.tinfo1 = static_cast<std::uint16_t>(data_type == 1 ? columns : 0);
        append_sauce(bytes, fields);
        return bytes;
    };
    const std::vector<std::pair<std::string, std::string>> files = {
        {"SAMPLE.BIN", with_sauce(bin_bytes(wide), 5, 80, 160)},
        {"SAMPLE.XB", with_sauce(xbin_bytes(own, {.compressed = true, .non_blink = true}), 6, 0, 80)},
        {"PLAIN.XB", with_sauce(xbin_bytes(picture, {}), 6, 0, 80)},
        {"SAMPLE.ADF", with_sauce(adf_bytes(own), 0, 0, 80)},
        {"SAMPLE.IDF", with_sauce(idf_bytes(own), 0, 0, 80)},
        {"SAMPLE.TND", with_sauce(tnd_bytes(rgb), 1, 8, 80)},
        {"SAMPLE.PCB", with_sauce(pcb_bytes(picture), 1, 4, 80)},
        {"SAMPLE.AVT", with_sauce(avt_bytes(picture), 1, 5, 80)},
    };
    std::vector<PackEntry> pack = {{"FILE_ID.DIZ", "Zol samples: every format\r\n"}};
    for (const auto& [name, bytes] : files) {
        if (!write(dir + "/" + name, bytes)) {
            std::fprintf(stderr, "art_samples: cannot write %s/%s\n", dir.c_str(), name.c_str());
            return 1;
        }
        pack.push_back({name, bytes});
    }
    if (!write(dir + "/SAMPLES.ZIP", pack_bytes(pack))) return 1;
    return 0;
}
