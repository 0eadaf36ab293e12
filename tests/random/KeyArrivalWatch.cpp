#include "KeyArrivalWatch.h"

#include <gtk/gtk.h>

namespace
{
std::vector<KeyArrivalWatch::Key> s_keyArrivals;
bool s_watchingKeys = false;
// The button presses that reached the program meanwhile: each one's top-level window and how many
// keys had come before it.
std::vector<std::pair<GtkWidget*, size_t>> s_pressArrivals;
const GdkEvent* s_lastPress = nullptr;

gboolean NoteKeyArrival(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (!s_watchingKeys || count < 2)
        return TRUE;
    auto* widget = static_cast<GtkWidget*>(g_value_get_object(&values[0]));
    const auto* event = static_cast<const GdkEvent*>(g_value_get_boxed(&values[1]));
    // Each key comes to its top-level window first, which hands it on to its focused control.
    if (widget && event && event->type == GDK_KEY_PRESS && GTK_IS_WINDOW(widget) &&
        gtk_widget_is_toplevel(widget))
        s_keyArrivals.push_back({widget, event->key.keyval});
    return TRUE;
}

gboolean NotePressArrival(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (!s_watchingKeys || count < 2)
        return TRUE;
    auto* widget = static_cast<GtkWidget*>(g_value_get_object(&values[0]));
    const auto* event = static_cast<const GdkEvent*>(g_value_get_boxed(&values[1]));
    // A press goes from the widget under the pointer up to its top-level window: noted once.
    if (widget && event && event->type == GDK_BUTTON_PRESS && event != s_lastPress)
    {
        s_lastPress = event;
        s_pressArrivals.emplace_back(gtk_widget_get_toplevel(widget), s_keyArrivals.size());
    }
    return TRUE;
}
} // namespace

void KeyArrivalWatch::Begin()
{
    static const gulong keys = g_signal_add_emission_hook(g_signal_lookup("key-press-event", GTK_TYPE_WIDGET),
                                                          0, NoteKeyArrival, nullptr, nullptr);
    static const gulong presses = g_signal_add_emission_hook(
        g_signal_lookup("button-press-event", GTK_TYPE_WIDGET), 0, NotePressArrival, nullptr, nullptr);
    (void)keys;
    (void)presses;
    s_keyArrivals.clear();
    s_pressArrivals.clear();
    s_lastPress = nullptr;
    s_watchingKeys = true;
}

void KeyArrivalWatch::End()
{
    s_watchingKeys = false;
}

const std::vector<KeyArrivalWatch::Key>& KeyArrivalWatch::Keys()
{
    return s_keyArrivals;
}

const std::vector<std::pair<GtkWidget*, size_t>>& KeyArrivalWatch::Presses()
{
    return s_pressArrivals;
}
