#include "program_end.h"

#include <array>

namespace {
std::array<void (*)(), 8> Actions{};
int ActionCount = 0;
} // namespace

void at_program_end(void (*action)())
{
    for (int i = 0; i < ActionCount; ++i)
        if (Actions[i] == action) return;
    if (ActionCount < static_cast<int>(Actions.size())) Actions[ActionCount++] = action;
}

void run_program_end_actions()
{
    // Each action runs once, latest first, even if an action ends the program again.
    while (ActionCount > 0) Actions[--ActionCount]();
}
