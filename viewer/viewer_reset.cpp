/*
 * Assigns default-constructed values to the shared state objects, so the member initialisers in
 * their types decide what a reset restores.
 */
#include "viewer_reset.h"

#include "ansi_device.h"
#include "art_view.h"
#include "catalogue.h"
#include "file_viewer.h"
#include "list_window.h"
#include "sauce_reader.h"
#include "viewer_flow.h"

void reset_viewer_state()
{
    Viewer = ViewerState{};
    Releases = CatalogueState{};
    Sauce = SauceReaderState{};
    Window = ListWindow{};
    FileView = FileViewerState{};
    reset_art_view_state();
    start_ansi_device();
}
