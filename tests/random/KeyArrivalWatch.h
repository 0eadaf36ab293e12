#pragma once
// The keys that reach the program's top-level windows while watched: the window and the key, in turn,
// as the toolkit hands each key to the window the X server sent it to; and the button presses that
// reach it meanwhile, each with its top-level window and how many keys had come before it. By them the
// check of keys typed at once after a click knows which window each key went to.
#include <cstddef>
#include <utility>
#include <vector>

typedef struct _GtkWidget GtkWidget;

class KeyArrivalWatch
{
public:
    struct Key
    {
        GtkWidget* top;
        unsigned keyval;
    };

    // Begins to note the keys and button presses anew.
    static void Begin();
    // Stops noting them; what was noted stays.
    static void End();
    static const std::vector<Key>& Keys();
    static const std::vector<std::pair<GtkWidget*, size_t>>& Presses();
};
