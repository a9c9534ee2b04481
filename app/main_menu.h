// The application's flow: start-up, then the menu loop that runs the forms.
#pragma once

void start_up();
// Runs until the user quits with Escape or the last item.
void main_menu();
