// The ANSI interpreter: bytes with escape sequences carried out on a page (ansi_page.h)
// by the rules of a dialect (ansi_dialect.h). Its state outlives every call, so text
// may come in pieces of any size, cut anywhere. ansi_interpret_byte takes one byte;
// ansi_interpret a piece, a row's stretch of cells and a sequence's parameters at a
// time, with the same result: the differential fuzzer holds the two to that.
//
// Parameters are read as they come, into numbers, by one reader both paths share: a
// number ends at a separator, a sequence whose text ends in a separator has no empty
// number after it, and an empty number reads 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "ansi_dialect.h"
#include "ansi_page.h"
#include "ansi_state.h"

void ansi_interpret_byte(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page, std::uint8_t c);
// Every byte in turn, as ansi_interpret_byte; stops once the page is stopped or the
// text has ended. Returns the bytes taken.
std::size_t ansi_interpret(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page,
                           std::span<const std::uint8_t> bytes);
