// The fixture of the viewer's tests: the text screen on a memory console, fresh viewer
// state (a started ANSI device included), and a temporary directory made current for
// the release files a test writes.
#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "ansi_device.h"
#include "file_viewer.h"
#include "screen_test.h"
#include "temp_directory.h"
#include "viewer_reset.h"

class ViewerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        reset_viewer_state();
        directory_.emplace();
    }
    void TearDown() override
    {
        directory_.reset();
        reset_viewer_state();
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
    std::optional<TempDirectory> directory_;
};
