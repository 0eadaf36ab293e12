/*
 * Finds toolkit functions by id at run time and lets a test make one of them seem missing. The id
 * indexes two parallel arrays: the names given to dlsym and the counts of Hidden objects alive.
 * Address consults both and keeps no result, so each call sees the present counts.
 */
#include "common.wx/gui/windows/ToolkitFunctions.h"

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace
{
// In the order of ToolkitFunctions::Id.
const char* const kNames[] = {
    "gtk_widget_get_preferred_width",
    "gtk_widget_get_preferred_height",
    "gtk_widget_get_mapped",
    "gtk_main_level",
    "gtk_toolbar_get_type",
    "gtk_tool_item_get_type",
    "gtk_bin_get_type",
    "g_type_check_instance_is_a",
    "gtk_bin_get_child",
    "gtk_container_get_children",
    "g_list_free",
    "gtk_tool_item_set_homogeneous",
    "gtk_widget_get_window",
    "gdk_window_get_frame_extents",
    "gdk_window_move_resize",
    "gdk_window_move",
    "gtk_window_group_new",
    "gtk_window_group_add_window",
    "g_object_unref",
    "gtk_widget_list_accel_closures",
    "gtk_accel_group_from_accel_closure",
    "gtk_accel_group_find",
    "gtk_widget_remove_accelerator",
    "g_signal_connect_data",
    "g_signal_handler_disconnect",
    "gdk_window_set_pass_through",
    "gtk_widget_show",
    "gtk_widget_set_child_visible",
    "gtk_main_do_event",
    "gdk_window_set_transient_for",
    "gdk_get_default_root_window",
    "gdk_event_get_keyval",
    "gdk_event_get_state",
    "gdk_event_get_event_type",
    "g_signal_handler_find",
    "g_type_from_name",
    "gtk_editable_get_selection_bounds",
    "gtk_editable_get_chars",
    "gtk_editable_set_position",
    "gtk_editable_insert_text",
    "gtk_entry_get_completion",
    "gtk_entry_completion_get_model",
    "gtk_entry_completion_compute_prefix",
    "gtk_widget_error_bell",
    "g_free",
    "gtk_widget_get_toplevel",
    "gtk_dialog_get_widget_for_response",
    "gtk_widget_get_sensitive",
    "gtk_widget_set_sensitive",
    "gtk_file_chooser_get_uri",
    "gtk_widget_get_type",
    "g_signal_lookup",
    "g_signal_add_emission_hook",
    "g_value_get_object",
    "gtk_window_get_transient_for",
    "gtk_window_list_toplevels",
    "gtk_widget_hide",
    "g_object_ref",
    "gtk_widget_get_parent",
    "gtk_container_remove",
    "g_signal_handlers_disconnect_matched",
    "gtk_container_get_type",
    "gtk_entry_completion_get_inline_completion",
    "gtk_entry_completion_set_inline_completion",
    "gdk_event_copy",
    "gdk_event_free",
    "gtk_widget_grab_focus",
    "gdk_x11_get_server_time",
    "gtk_widget_realize",
    "gtk_window_get_focus",
    "gtk_overlay_new",
    "gtk_overlay_get_type",
    "gtk_overlay_add_overlay",
    "gtk_container_add",
    "gtk_widget_queue_resize",
    "gtk_widget_get_allocation",
    "g_signal_stop_emission_by_name",
    "gtk_tool_button_get_type",
    "gtk_widget_set_can_focus",
    "gtk_widget_get_visible",
    "gtk_window_present_with_time",
    "gtk_get_current_event_time",
};
// The array takes its size from its entries, so a name added or dropped without its id stops the
// build. Only the counts are compared: two swapped names would still compile and give callers a
// function with another signature, so an id and its name must go in at the same position.
static_assert(sizeof kNames / sizeof kNames[0] == ToolkitFunctions::kCount);

// How many Hidden objects hide each function.
int s_hidden[ToolkitFunctions::kCount] = {};
} // namespace

// Counts instead of setting a flag, so objects for the same id may overlap: with two alive the
// count is 2, and the function is found again only when both are gone.
ToolkitFunctions::Hidden::Hidden(Id id) : m_id(id)
{
    if (id >= 0 && id < kCount)
        ++s_hidden[id];
}

ToolkitFunctions::Hidden::~Hidden()
{
    // The same range test as in the constructor, so each increment is matched by one decrement.
    if (m_id >= 0 && m_id < kCount)
        --s_hidden[m_id];
}

// kCount is out of range too and gives the empty string. Hidden objects do not affect the name.
const char* ToolkitFunctions::Name(Id id)
{
    return id >= 0 && id < kCount ? kNames[id] : "";
}

void* ToolkitFunctions::Address(Id id)
{
#ifdef __WXGTK__
    // The range test comes first because it guards both array reads. RTLD_DEFAULT searches what
    // the process has already loaded, so no library handle is opened or needs closing.
    return id >= 0 && id < kCount && s_hidden[id] == 0 ? dlsym(RTLD_DEFAULT, kNames[id]) : nullptr;
#else
    wxUnusedVar(id);
    return nullptr;
#endif
}
