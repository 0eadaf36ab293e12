// The program's entry: DREVANpc on GTK over X11.
#include "app/DREVANpc.h"

#include <cstdlib>

wxIMPLEMENT_APP_NO_MAIN(DREVANpc);

int main(int argc, char** argv)
{
    // Popups and tip windows place themselves, which GTK refuses under Wayland; the user's
    // choice stands.
    setenv("GDK_BACKEND", "x11", 0);
    // Scroll bars stay visible, so a schematic wider than its pane shows that it scrolls.
    setenv("GTK_OVERLAY_SCROLLING", "0", 0);
    // The toolkit ends a start it could not make (no display) with -1; every failure is 1.
    return wxEntry(argc, argv) == 0 ? 0 : 1;
}
