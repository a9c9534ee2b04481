// The fixture of every test that drives the text screen: fresh program-wide state on
// a memory console, and helpers to script keys and read the page back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "memory_console.h"
#include "text_screen.h"

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { start_text_screen(console); }

    void type_keys(std::string_view bytes, std::uint32_t at_ms = 0) { console.type_keys(bytes, at_ms); }

    // The characters of a row (1-based) as bytes, 80 of them.
    static std::string row_text(int row)
    {
        std::string text;
        for (int column = 1; column <= ScreenColumns; ++column) text += static_cast<char>(cell_at(column, row).character);
        return text;
    }
    // The characters from column for length cells.
    static std::string text_at(int column, int row, int length)
    {
        return row_text(row).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length));
    }
    static int attr_at(int column, int row) { return cell_at(column, row).attribute; }

    MemoryConsole console;
};
