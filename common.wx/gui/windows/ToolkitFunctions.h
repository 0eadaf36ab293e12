#pragma once
// The GTK, GDK, GLib and Xlib functions that the windows take from the toolkit libraries the program
// runs with (the build has the wxWidgets headers only, not those of GTK or X11), listed in one place.
// They were written against GTK 3.24, the GTK of wxWidgets 3.2's GTK 3 port; a test finds every one
// of them in the libraries.
#include <wx/defs.h>

#if defined(__WXGTK__) && !defined(__WXGTK3__)
#error "The toolkit functions are written against GTK 3: check each against this wxWidgets' GTK"
#endif

class ToolkitFunctions
{
public:
    // A node of a GList.
    struct ListNode
    {
        void* data;
        ListNode* next;
        ListNode* prev;
    };

    // The head that every GdkEvent begins with (GdkEventAny): its type and its window.
    struct EventHead
    {
        int type;
        void* window;
    };
    static constexpr int kKeyPressEvent = 8;          // GDK_KEY_PRESS
    static constexpr int kButtonPressEvent = 4;       // GDK_BUTTON_PRESS
    static constexpr int kDoubleButtonPressEvent = 5; // GDK_2BUTTON_PRESS
    static constexpr int kButtonReleaseEvent = 7;     // GDK_BUTTON_RELEASE

    // A rectangle of the toolkit (GdkRectangle, GtkAllocation).
    struct Rectangle
    {
        int x;
        int y;
        int width;
        int height;
    };

    // The GTK version the functions and their signatures were written against.
    static constexpr int kGtkMajorVersion = 3;
    static constexpr int kGtkMinorVersion = 24;

    enum Id
    {
        kWidgetGetPreferredWidth,  // void (GtkWidget*, int* minimum, int* natural)
        kWidgetGetPreferredHeight, // void (GtkWidget*, int* minimum, int* natural)
        kWidgetGetMapped,          // gboolean (GtkWidget*)
        kMainLevel,                // guint ()
        kToolbarGetType,           // GType ()
        kToolItemGetType,          // GType ()
        kBinGetType,               // GType ()
        kTypeCheckInstanceIsA,     // gboolean (GTypeInstance*, GType)
        kBinGetChild,              // GtkWidget* (GtkBin*)
        kContainerGetChildren,     // GList* (GtkContainer*)
        kListFree,                 // void (GList*)
        kToolItemSetHomogeneous,   // void (GtkToolItem*, gboolean)
        kWidgetGetWindow,          // GdkWindow* (GtkWidget*)
        kGdkWindowGetFrameExtents, // void (GdkWindow*, GdkRectangle*)
        kGdkWindowMoveResize,      // void (GdkWindow*, int x, int y, int width, int height)
        kGdkWindowMove,            // void (GdkWindow*, int x, int y)
        kWindowGroupNew,           // GtkWindowGroup* ()
        kWindowGroupAddWindow,     // void (GtkWindowGroup*, GtkWindow*)
        kObjectUnref,              // void (gpointer)
        kWidgetListAccelClosures,  // GList* (GtkWidget*)
        kAccelGroupFromClosure,    // GtkAccelGroup* (GClosure*)
        kAccelGroupFind,           // GtkAccelKey* (GtkAccelGroup*, GtkAccelGroupFindFunc, gpointer)
        kWidgetRemoveAccelerator,  // gboolean (GtkWidget*, GtkAccelGroup*, guint key, GdkModifierType)
        kSignalConnectData,        // gulong (gpointer, const gchar*, GCallback, gpointer, GClosureNotify,
                                   //         GConnectFlags)
        kSignalHandlerDisconnect,  // void (gpointer, gulong)
        kGdkWindowSetPassThrough,  // void (GdkWindow*, gboolean)
        kWidgetShow,               // void (GtkWidget*)
        kWidgetSetChildVisible,    // void (GtkWidget*, gboolean)
        kMainDoEvent,              // void (GdkEvent*)
        kGdkWindowSetTransientFor, // void (GdkWindow*, GdkWindow* parent)
        kGdkGetDefaultRootWindow,  // GdkWindow* ()
        kGdkEventGetKeyval,        // gboolean (const GdkEvent*, guint*)
        kGdkEventGetState,         // gboolean (const GdkEvent*, GdkModifierType*)
        kGdkEventGetEventType,     // GdkEventType (const GdkEvent*)
        kSignalHandlerFind,        // gulong (gpointer, GSignalMatchType, guint, GQuark, GClosure*,
                                   //         gpointer func, gpointer data)
        kTypeFromName,             // GType (const gchar*)
        kEditableGetSelection,     // gboolean (GtkEditable*, gint* start, gint* end)
        kEditableGetChars,         // gchar* (GtkEditable*, gint start, gint end)
        kEditableSetPosition,      // void (GtkEditable*, gint)
        kEditableInsertText,       // void (GtkEditable*, const gchar*, gint length, gint* position)
        kEntryGetCompletion,       // GtkEntryCompletion* (GtkEntry*)
        kCompletionGetModel,       // GtkTreeModel* (GtkEntryCompletion*)
        kCompletionComputePrefix,  // gchar* (GtkEntryCompletion*, const char* key)
        kWidgetErrorBell,          // void (GtkWidget*)
        kFree,                     // void (gpointer)
        kWidgetGetToplevel,        // GtkWidget* (GtkWidget*)
        kDialogResponseWidget,     // GtkWidget* (GtkDialog*, gint response)
        kWidgetGetSensitive,       // gboolean (GtkWidget*)
        kWidgetSetSensitive,       // void (GtkWidget*, gboolean)
        kFileChooserGetUri,        // gchar* (GtkFileChooser*)
        kWidgetGetType,            // GType ()
        kSignalLookup,             // guint (const gchar*, GType)
        kSignalAddEmissionHook,    // gulong (guint, GQuark, GSignalEmissionHook, gpointer, GDestroyNotify)
        kValueGetObject,           // gpointer (const GValue*)
        kWindowGetTransientFor,    // GtkWindow* (GtkWindow*)
        kWindowListToplevels,      // GList* ()
        kWidgetHide,               // void (GtkWidget*)
        kObjectRef,                // gpointer (gpointer)
        kWidgetGetParent,          // GtkWidget* (GtkWidget*)
        kContainerRemove,          // void (GtkContainer*, GtkWidget*)
        kSignalDisconnectMatched,  // guint (gpointer, GSignalMatchType, guint, GQuark, GClosure*,
                                   //        gpointer func, gpointer data)
        kContainerGetType,         // GType ()
        kCompletionGetInline,      // gboolean (GtkEntryCompletion*)
        kCompletionSetInline,      // void (GtkEntryCompletion*, gboolean)
        kEventCopy,                // GdkEvent* (const GdkEvent*)
        kEventFree,                // void (GdkEvent*)
        kWidgetGrabFocus,          // void (GtkWidget*)
        kGdkX11GetServerTime,      // guint32 (GdkWindow*)
        kWidgetRealize,            // void (GtkWidget*)
        kWindowGetFocus,           // GtkWidget* (GtkWindow*)
        kOverlayNew,               // GtkWidget* ()
        kOverlayGetType,           // GType ()
        kOverlayAddOverlay,        // void (GtkOverlay*, GtkWidget*)
        kContainerAdd,             // void (GtkContainer*, GtkWidget*)
        kWidgetQueueResize,        // void (GtkWidget*)
        kWidgetGetAllocation,      // void (GtkWidget*, GtkAllocation*)
        kSignalStopEmissionByName, // void (gpointer, const gchar* detailed_signal)
        kToolButtonGetType,        // GType ()
        kWidgetSetCanFocus,        // void (GtkWidget*, gboolean)
        kWidgetGetVisible,         // gboolean (GtkWidget*)
        kWindowPresentWithTime,    // void (GtkWindow*, guint32 timestamp)
        kGetCurrentEventTime,      // guint32 ()
        kCount
    };

    // While it lives, the function counts as missing from the libraries, as in a toolkit that lacks
    // it (for tests of what the windows do then). Callers that keep an address they looked up once
    // do not see it.
    class Hidden
    {
    public:
        explicit Hidden(Id id);
        ~Hidden();
        Hidden(const Hidden&) = delete;
        Hidden& operator=(const Hidden&) = delete;

    private:
        Id m_id;
    };

    // The function's name in the library, as "gtk_main_level".
    static const char* Name(Id id);
    // The function in the libraries the program runs with; null where they lack it, and off GTK.
    static void* Address(Id id);
    template <class Function>
    static Function Find(Id id)
    {
        return reinterpret_cast<Function>(Address(id));
    }
};
