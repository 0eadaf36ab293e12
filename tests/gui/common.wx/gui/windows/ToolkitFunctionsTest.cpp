/*
 * Compares the program's own list of toolkit functions, structures and constants, kept without the
 * toolkit's headers, with the real GTK, GDK and GLib. Layouts, event numbers and the header
 * version are checked while compiling, so a mismatch stops the build. The addresses are checked at
 * run time: each id is looked up through ToolkitFunctions::Address and compared with the function
 * that the header declares. The ids seen on the way are collected to prove that the table covers
 * the whole list, so a new id needs a row here too. The last test checks the version of the
 * library that is loaded.
 */
#include "common.wx/gui/windows/ToolkitFunctions.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
// After the others: Xlib defines short macro names.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <cstddef>

#include <set>
#include <string>

// The events' head and the constants that the program writes down without the toolkit's headers.
static_assert(offsetof(GdkEventAny, type) == offsetof(ToolkitFunctions::EventHead, type) &&
              offsetof(GdkEventAny, window) == offsetof(ToolkitFunctions::EventHead, window) &&
              sizeof(GdkEventType) == sizeof(int));
// The toolkit fills in a rectangle through a pointer, as gdk_window_get_frame_extents and
// gtk_widget_get_allocation do. The program's own type can stand in for GdkRectangle only if each
// field lies at the same offset and the whole has the same size; with a smaller type the toolkit
// would write past its end.
static_assert(offsetof(GdkRectangle, x) == offsetof(ToolkitFunctions::Rectangle, x) &&
              offsetof(GdkRectangle, y) == offsetof(ToolkitFunctions::Rectangle, y) &&
              offsetof(GdkRectangle, width) == offsetof(ToolkitFunctions::Rectangle, width) &&
              offsetof(GdkRectangle, height) == offsetof(ToolkitFunctions::Rectangle, height) &&
              sizeof(GdkRectangle) == sizeof(ToolkitFunctions::Rectangle));
// The event type is read as a plain number, so these constants have to equal GDK's enumerators.
// GDK sends the double press in addition to the single presses of a double click, which is why it
// has a number of its own.
static_assert(GDK_KEY_PRESS == ToolkitFunctions::kKeyPressEvent &&
              GDK_BUTTON_PRESS == ToolkitFunctions::kButtonPressEvent &&
              GDK_2BUTTON_PRESS == ToolkitFunctions::kDoubleButtonPressEvent &&
              GDK_BUTTON_RELEASE == ToolkitFunctions::kButtonReleaseEvent);

// The major version has to match exactly, because GTK 4 dropped functions on this list, such as
// gtk_main_level and gtk_container_add. Within GTK 3 a later minor version keeps the older
// functions, so a minimum is enough: with a list written for 3.24, headers of 3.22 fail and so do
// those of 4.x.
static_assert(GTK_MAJOR_VERSION == ToolkitFunctions::kGtkMajorVersion &&
                  GTK_MINOR_VERSION >= ToolkitFunctions::kGtkMinorVersion,
              "the toolkit functions were written against GTK 3.24: check each against this GTK");

// Every function of the list is found in the toolkit libraries the program runs with, and it is the
// function of GTK's, GLib's or Xlib's headers with that name.
TEST(ToolkitFunctions, EveryListedFunctionIsTheToolkitsOwn)
{
    // Pairs an id of the list with the function that is meant to be behind it.
    struct Case
    {
        ToolkitFunctions::Id id;
        // The functions all have different signatures, so their addresses are stored as void*.
        // They are only compared and never called through this pointer.
        void* declared;
    };
    // The addresses on the right come from the headers and the linker, independently of the
    // program's own lookup, and a function that the headers do not declare would not compile. The
    // id does not always spell out the function's name: kEditableGetSelection belongs to
    // gtk_editable_get_selection_bounds and kDialogResponseWidget to
    // gtk_dialog_get_widget_for_response. Match a new row by the function that the list names, not
    // by the look of the id. The order of the rows does not matter.
    const Case cases[] = {
        {ToolkitFunctions::kWidgetGetPreferredWidth,
         reinterpret_cast<void*>(&gtk_widget_get_preferred_width)},
        {ToolkitFunctions::kWidgetGetPreferredHeight,
         reinterpret_cast<void*>(&gtk_widget_get_preferred_height)},
        {ToolkitFunctions::kWidgetGetMapped, reinterpret_cast<void*>(&gtk_widget_get_mapped)},
        {ToolkitFunctions::kMainLevel, reinterpret_cast<void*>(&gtk_main_level)},
        {ToolkitFunctions::kToolbarGetType, reinterpret_cast<void*>(&gtk_toolbar_get_type)},
        {ToolkitFunctions::kToolItemGetType, reinterpret_cast<void*>(&gtk_tool_item_get_type)},
        {ToolkitFunctions::kBinGetType, reinterpret_cast<void*>(&gtk_bin_get_type)},
        {ToolkitFunctions::kTypeCheckInstanceIsA, reinterpret_cast<void*>(&g_type_check_instance_is_a)},
        {ToolkitFunctions::kBinGetChild, reinterpret_cast<void*>(&gtk_bin_get_child)},
        {ToolkitFunctions::kContainerGetChildren, reinterpret_cast<void*>(&gtk_container_get_children)},
        {ToolkitFunctions::kListFree, reinterpret_cast<void*>(&g_list_free)},
        {ToolkitFunctions::kToolItemSetHomogeneous, reinterpret_cast<void*>(&gtk_tool_item_set_homogeneous)},
        {ToolkitFunctions::kWidgetGetWindow, reinterpret_cast<void*>(&gtk_widget_get_window)},
        {ToolkitFunctions::kGdkWindowGetFrameExtents, reinterpret_cast<void*>(&gdk_window_get_frame_extents)},
        {ToolkitFunctions::kGdkWindowMoveResize, reinterpret_cast<void*>(&gdk_window_move_resize)},
        {ToolkitFunctions::kGdkWindowMove, reinterpret_cast<void*>(&gdk_window_move)},
        {ToolkitFunctions::kWindowGroupNew, reinterpret_cast<void*>(&gtk_window_group_new)},
        {ToolkitFunctions::kWindowGroupAddWindow, reinterpret_cast<void*>(&gtk_window_group_add_window)},
        {ToolkitFunctions::kObjectUnref, reinterpret_cast<void*>(&g_object_unref)},
        {ToolkitFunctions::kWidgetListAccelClosures,
         reinterpret_cast<void*>(&gtk_widget_list_accel_closures)},
        {ToolkitFunctions::kAccelGroupFromClosure,
         reinterpret_cast<void*>(&gtk_accel_group_from_accel_closure)},
        {ToolkitFunctions::kAccelGroupFind, reinterpret_cast<void*>(&gtk_accel_group_find)},
        {ToolkitFunctions::kWidgetRemoveAccelerator, reinterpret_cast<void*>(&gtk_widget_remove_accelerator)},
        {ToolkitFunctions::kSignalConnectData, reinterpret_cast<void*>(&g_signal_connect_data)},
        {ToolkitFunctions::kSignalHandlerDisconnect, reinterpret_cast<void*>(&g_signal_handler_disconnect)},
        {ToolkitFunctions::kGdkWindowSetPassThrough, reinterpret_cast<void*>(&gdk_window_set_pass_through)},
        {ToolkitFunctions::kWidgetShow, reinterpret_cast<void*>(&gtk_widget_show)},
        {ToolkitFunctions::kWidgetSetChildVisible, reinterpret_cast<void*>(&gtk_widget_set_child_visible)},
        {ToolkitFunctions::kMainDoEvent, reinterpret_cast<void*>(&gtk_main_do_event)},
        {ToolkitFunctions::kGdkWindowSetTransientFor, reinterpret_cast<void*>(&gdk_window_set_transient_for)},
        {ToolkitFunctions::kGdkGetDefaultRootWindow, reinterpret_cast<void*>(&gdk_get_default_root_window)},
        {ToolkitFunctions::kGdkEventGetKeyval, reinterpret_cast<void*>(&gdk_event_get_keyval)},
        {ToolkitFunctions::kGdkEventGetState, reinterpret_cast<void*>(&gdk_event_get_state)},
        {ToolkitFunctions::kGdkEventGetEventType, reinterpret_cast<void*>(&gdk_event_get_event_type)},
        {ToolkitFunctions::kSignalHandlerFind, reinterpret_cast<void*>(&g_signal_handler_find)},
        {ToolkitFunctions::kTypeFromName, reinterpret_cast<void*>(&g_type_from_name)},
        {ToolkitFunctions::kEditableGetSelection,
         reinterpret_cast<void*>(&gtk_editable_get_selection_bounds)},
        {ToolkitFunctions::kEditableGetChars, reinterpret_cast<void*>(&gtk_editable_get_chars)},
        {ToolkitFunctions::kEditableSetPosition, reinterpret_cast<void*>(&gtk_editable_set_position)},
        {ToolkitFunctions::kEditableInsertText, reinterpret_cast<void*>(&gtk_editable_insert_text)},
        {ToolkitFunctions::kEntryGetCompletion, reinterpret_cast<void*>(&gtk_entry_get_completion)},
        {ToolkitFunctions::kCompletionGetModel, reinterpret_cast<void*>(&gtk_entry_completion_get_model)},
        {ToolkitFunctions::kCompletionComputePrefix,
         reinterpret_cast<void*>(&gtk_entry_completion_compute_prefix)},
        {ToolkitFunctions::kWidgetErrorBell, reinterpret_cast<void*>(&gtk_widget_error_bell)},
        {ToolkitFunctions::kFree, reinterpret_cast<void*>(&g_free)},
        {ToolkitFunctions::kWidgetGetToplevel, reinterpret_cast<void*>(&gtk_widget_get_toplevel)},
        {ToolkitFunctions::kDialogResponseWidget,
         reinterpret_cast<void*>(&gtk_dialog_get_widget_for_response)},
        {ToolkitFunctions::kWidgetGetSensitive, reinterpret_cast<void*>(&gtk_widget_get_sensitive)},
        {ToolkitFunctions::kWidgetSetSensitive, reinterpret_cast<void*>(&gtk_widget_set_sensitive)},
        {ToolkitFunctions::kFileChooserGetUri, reinterpret_cast<void*>(&gtk_file_chooser_get_uri)},
        {ToolkitFunctions::kWidgetGetType, reinterpret_cast<void*>(&gtk_widget_get_type)},
        {ToolkitFunctions::kSignalLookup, reinterpret_cast<void*>(&g_signal_lookup)},
        {ToolkitFunctions::kSignalAddEmissionHook, reinterpret_cast<void*>(&g_signal_add_emission_hook)},
        {ToolkitFunctions::kValueGetObject, reinterpret_cast<void*>(&g_value_get_object)},
        {ToolkitFunctions::kWindowGetTransientFor, reinterpret_cast<void*>(&gtk_window_get_transient_for)},
        {ToolkitFunctions::kWindowListToplevels, reinterpret_cast<void*>(&gtk_window_list_toplevels)},
        {ToolkitFunctions::kWidgetHide, reinterpret_cast<void*>(&gtk_widget_hide)},
        {ToolkitFunctions::kObjectRef, reinterpret_cast<void*>(&g_object_ref)},
        {ToolkitFunctions::kWidgetGetParent, reinterpret_cast<void*>(&gtk_widget_get_parent)},
        {ToolkitFunctions::kContainerRemove, reinterpret_cast<void*>(&gtk_container_remove)},
        {ToolkitFunctions::kSignalDisconnectMatched,
         reinterpret_cast<void*>(&g_signal_handlers_disconnect_matched)},
        {ToolkitFunctions::kContainerGetType, reinterpret_cast<void*>(&gtk_container_get_type)},
        {ToolkitFunctions::kCompletionGetInline,
         reinterpret_cast<void*>(&gtk_entry_completion_get_inline_completion)},
        {ToolkitFunctions::kCompletionSetInline,
         reinterpret_cast<void*>(&gtk_entry_completion_set_inline_completion)},
        {ToolkitFunctions::kEventCopy, reinterpret_cast<void*>(&gdk_event_copy)},
        {ToolkitFunctions::kEventFree, reinterpret_cast<void*>(&gdk_event_free)},
        {ToolkitFunctions::kWidgetGrabFocus, reinterpret_cast<void*>(&gtk_widget_grab_focus)},
        {ToolkitFunctions::kGdkX11GetServerTime, reinterpret_cast<void*>(&gdk_x11_get_server_time)},
        {ToolkitFunctions::kWidgetRealize, reinterpret_cast<void*>(&gtk_widget_realize)},
        {ToolkitFunctions::kWindowGetFocus, reinterpret_cast<void*>(&gtk_window_get_focus)},
        {ToolkitFunctions::kOverlayNew, reinterpret_cast<void*>(&gtk_overlay_new)},
        {ToolkitFunctions::kOverlayGetType, reinterpret_cast<void*>(&gtk_overlay_get_type)},
        {ToolkitFunctions::kOverlayAddOverlay, reinterpret_cast<void*>(&gtk_overlay_add_overlay)},
        {ToolkitFunctions::kContainerAdd, reinterpret_cast<void*>(&gtk_container_add)},
        {ToolkitFunctions::kWidgetQueueResize, reinterpret_cast<void*>(&gtk_widget_queue_resize)},
        {ToolkitFunctions::kWidgetGetAllocation, reinterpret_cast<void*>(&gtk_widget_get_allocation)},
        {ToolkitFunctions::kSignalStopEmissionByName,
         reinterpret_cast<void*>(&g_signal_stop_emission_by_name)},
        {ToolkitFunctions::kToolButtonGetType, reinterpret_cast<void*>(&gtk_tool_button_get_type)},
        {ToolkitFunctions::kWidgetSetCanFocus, reinterpret_cast<void*>(&gtk_widget_set_can_focus)},
        {ToolkitFunctions::kWidgetGetVisible, reinterpret_cast<void*>(&gtk_widget_get_visible)},
        {ToolkitFunctions::kWindowPresentWithTime, reinterpret_cast<void*>(&gtk_window_present_with_time)},
        {ToolkitFunctions::kGetCurrentEventTime, reinterpret_cast<void*>(&gtk_get_current_event_time)},
    };
    // Holds each id that has a row. Being a set, it counts an id as 0 or 1, so the check after the
    // loop reports ids without a row, while a repeated row passes.
    std::set<int> walked;
    for (const Case& test : cases)
    {
        // The listed name goes into the failure messages, since the id alone would print as a bare
        // number.
        const char* name = ToolkitFunctions::Name(test.id);
        // A null address is checked on its own, so that a function missing from the library can be
        // told from a wrong one. Both checks let the loop go on after a failure, so one run
        // reports all the rows that do not match.
        EXPECT_NE(nullptr, ToolkitFunctions::Address(test.id)) << "not in the toolkit library: " << name;
        // Equal addresses mean the same function in the same loaded library. A lookup that found
        // another function, or a second copy of the toolkit, would give a different address even
        // if the name were right.
        EXPECT_EQ(test.declared, ToolkitFunctions::Address(test.id)) << name;
        walked.insert(test.id);
    }
    // The list holds no function that the table above leaves out.
    for (int id = 0; id < ToolkitFunctions::kCount; ++id)
        EXPECT_EQ(1u, walked.count(id)) << ToolkitFunctions::Name(static_cast<ToolkitFunctions::Id>(id));
    // kCount is one past the last id, so it has no entry. The lookups have to answer it with an
    // empty name and a null address instead of reading beyond the list. The std::string on the
    // left makes this a comparison of text and not of pointers.
    EXPECT_EQ(std::string(), ToolkitFunctions::Name(ToolkitFunctions::kCount));
    EXPECT_EQ(nullptr, ToolkitFunctions::Address(ToolkitFunctions::kCount));
}

// The GTK the program runs with is the one the functions were written against, or a later GTK 3.
TEST(ToolkitFunctions, TheToolkitIsGtk3AtTheListsVersionOrLater)
{
    // These calls ask the library that is loaded now, while the static_assert above sees only the
    // headers of the build; the two can differ when the program runs on another system. The casts
    // keep both sides unsigned, as the toolkit returns guint.
    EXPECT_EQ(static_cast<guint>(ToolkitFunctions::kGtkMajorVersion), gtk_get_major_version());
    // The minor version says something only together with an equal major version, so both checks
    // are needed: for a list written for 3.24, a loaded 3.24 passes and 3.22 fails here, while any
    // 4.x already fails above.
    EXPECT_GE(gtk_get_minor_version(), static_cast<guint>(ToolkitFunctions::kGtkMinorVersion));
}
