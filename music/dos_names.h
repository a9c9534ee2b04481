// DOS file names are not case-sensitive; these find the current directory's files the
// way a DOS directory search would, in one fixed order: sorted by name with letter
// case ignored (names equal but for case in byte order).
#pragma once

#include <string>
#include <string_view>

bool same_name_ignoring_case(std::string_view a, std::string_view b);
// The first regular file (by name) whose name equals file_name ignoring letter case;
// empty when there is none.
std::string find_name_ignoring_case(std::string_view file_name);
// The first regular file (by name) with this extension (".MOD"), ignoring letter
// case; empty when there is none.
std::string find_first_with_extension(std::string_view extension);
