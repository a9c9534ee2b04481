// zolapp: the group's membership application.
#include "main_menu.h"
#include "terminal_console.h"
#include "text_screen.h"

int main()
{
    TerminalConsole terminal;
    start_text_screen(terminal);
    start_up();
    main_menu();
    exit_screen();
    terminal.halt(Screen, 0, {});
}
