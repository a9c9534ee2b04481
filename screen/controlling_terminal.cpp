/*
 * Puts /dev/tty in standard input's place, giving up the copy if that fails.
 */
#include "controlling_terminal.h"

#include <fcntl.h>
#include <unistd.h>

int keys_from_controlling_terminal()
{
    if (isatty(STDIN_FILENO)) return -1;
    const int terminal = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0) return -1;
    int moved = -1;
    // Copied before dup2, which closes the old descriptor 0.
    if (isatty(terminal)) moved = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
    if (moved >= 0 && dup2(terminal, STDIN_FILENO) < 0) {
        close(moved);
        moved = -1;
    }
    close(terminal);
    return moved;
}
