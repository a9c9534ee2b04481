// The fixture of the viewer's tests: the text screen on a memory console, a started
// ANSI device, fresh viewer state, and a temporary directory made current for the
// release files a test writes.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "ansi_device.h"
#include "file_viewer.h"
#include "screen_test.h"

class ViewerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        start_ansi_device();
        FileView = FileViewerState{};
        previous_dir_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "zol-viewer-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::filesystem::current_path(dir_);
    }
    void TearDown() override
    {
        std::filesystem::current_path(previous_dir_);
        std::filesystem::remove_all(dir_);
        FileView = FileViewerState{};
    }

    static void write_file(const std::string& name, std::string_view bytes)
    {
        std::ofstream(name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Everything written in one write statement to a fresh channel.
    static void render(std::string_view bytes)
    {
        TextChannel channel{};
        assign_ansi(channel);
        rewrite_channel(channel);
        write_channel(channel, bytes);
        close_channel(channel);
    }
    // The cursor as (column, row), 1-based.
    static std::pair<int, int> cursor() { return {cursor_column(), cursor_row()}; }

private:
    std::filesystem::path previous_dir_;
    std::filesystem::path dir_;
};
