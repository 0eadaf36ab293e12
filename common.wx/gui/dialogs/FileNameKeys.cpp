#include "common.wx/gui/dialogs/FileNameKeys.h"

#include "common.wx/gui/windows/ToolkitFunctions.h"

#include <wx/dialog.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
#ifdef __WXGTK__
constexpr int kKeyPress = 8;                                 // GDK_KEY_PRESS
constexpr unsigned kTabKey = 0xff09;                         // GDK_KEY_Tab (Shift+Tab is another key)
constexpr unsigned kReturnKeys[] = {0xff0d, 0xff8d, 0xfe34}; // GDK_KEY_Return, _KP_Enter, _ISO_Enter
constexpr unsigned kControlModifier = 1 << 2;                // GDK_CONTROL_MASK
constexpr int kMatchFunction = 1 << 3;                       // G_SIGNAL_MATCH_FUNC
constexpr int kAcceptResponse = -3;                          // GTK_RESPONSE_ACCEPT, wxWidgets' response of OK

using F = ToolkitFunctions;
using Connect = unsigned long (*)(void*, const char*, void*, void*, void (*)(void*, void*), int);

// What the toolkit does on Tab in the field without a selection, with its strings freed: the text
// before the cursor is completed by the part that all names of the folder starting with it share.
void CompleteName(void* field, int cursor)
{
    static const auto getChars = F::Find<char* (*)(void*, int, int)>(F::kEditableGetChars);
    static const auto getCompletion = F::Find<void* (*)(void*)>(F::kEntryGetCompletion);
    static const auto getModel = F::Find<void* (*)(void*)>(F::kCompletionGetModel);
    static const auto computePrefix = F::Find<char* (*)(void*, const char*)>(F::kCompletionComputePrefix);
    static const auto insertText = F::Find<void (*)(void*, const char*, int, int*)>(F::kEditableInsertText);
    static const auto setPosition = F::Find<void (*)(void*, int)>(F::kEditableSetPosition);
    static const auto errorBell = F::Find<void (*)(void*)>(F::kWidgetErrorBell);
    static const auto release = F::Find<void (*)(void*)>(F::kFree);
    char* text = getChars(field, 0, cursor);
    void* completion = getCompletion(field);
    // Without the folder's names (none read yet) there is nothing to complete from.
    char* prefix = text && completion && getModel(completion) ? computePrefix(completion, text) : nullptr;
    const size_t typed = text ? std::strlen(text) : 0;
    const size_t shared = prefix ? std::strlen(prefix) : 0;
    if (shared > typed)
    {
        int position = cursor;
        insertText(field, prefix + typed, static_cast<int>(shared - typed), &position);
        setPosition(field, position);
    }
    else
        errorBell(field);
    release(prefix);
    release(text);
}

// The accept button of the field's dialog made sensitive when the chooser names a file, as the
// chooser's timer would a moment later.
void UpdateAcceptButton(void* field)
{
    static const auto typeFromName = F::Find<unsigned long (*)(const char*)>(F::kTypeFromName);
    static const auto isA = F::Find<int (*)(void*, unsigned long)>(F::kTypeCheckInstanceIsA);
    static const auto getToplevel = F::Find<void* (*)(void*)>(F::kWidgetGetToplevel);
    static const auto forResponse = F::Find<void* (*)(void*, int)>(F::kDialogResponseWidget);
    static const auto getSensitive = F::Find<int (*)(void*)>(F::kWidgetGetSensitive);
    static const auto setSensitive = F::Find<void (*)(void*, int)>(F::kWidgetSetSensitive);
    static const auto getUri = F::Find<char* (*)(void*)>(F::kFileChooserGetUri);
    static const auto release = F::Find<void (*)(void*)>(F::kFree);
    static const unsigned long dialogType = typeFromName("GtkDialog");
    static const unsigned long chooserType = typeFromName("GtkFileChooser");
    void* top = getToplevel(field);
    if (!top || !dialogType || !chooserType || !isA(top, dialogType) || !isA(top, chooserType))
        return;
    void* button = forResponse(top, kAcceptResponse);
    if (!button || getSensitive(button))
        return;
    char* uri = getUri(top);
    if (uri)
        setSensitive(button, 1);
    release(uri);
}

// "event" of a name field, which the toolkit emits ahead of its "key-press-event", whose handler the
// field's own Tab is.
int OnFieldEvent(void* field, void* event, void* /*data*/)
{
    static const auto getType = F::Find<int (*)(const void*)>(F::kGdkEventGetEventType);
    static const auto getKey = F::Find<int (*)(const void*, unsigned*)>(F::kGdkEventGetKeyval);
    static const auto getState = F::Find<int (*)(const void*, unsigned*)>(F::kGdkEventGetState);
    static const auto getSelection = F::Find<int (*)(void*, int*, int*)>(F::kEditableGetSelection);
    unsigned key = 0;
    unsigned state = 0;
    if (getType(event) != kKeyPress || !getKey(event, &key))
        return 0;
    if (std::find(std::begin(kReturnKeys), std::end(kReturnKeys), key) != std::end(kReturnKeys))
    {
        // The key goes on to the field, which activates the dialog's default button.
        UpdateAcceptButton(field);
        return 0;
    }
    if (key != kTabKey || (getState(event, &state) && (state & kControlModifier)))
        return 0;
    int start = 0;
    int end = 0;
    // With a selection the toolkit only moves the cursor, which loses nothing.
    if (getSelection(field, &start, &end), start != end)
        return 0;
    CompleteName(field, start);
    return 1;
}

// "notify::inline-completion" of a name field's completion: the field completes inline only from the
// names of a folder it could read.
void OnInlineCompletion(void* completion, void* /*property*/, void* /*data*/)
{
    static const auto getInline = F::Find<int (*)(void*)>(F::kCompletionGetInline);
    static const auto setInline = F::Find<void (*)(void*, int)>(F::kCompletionSetInline);
    static const auto getModel = F::Find<void* (*)(void*)>(F::kCompletionGetModel);
    if (getInline(completion) && !getModel(completion))
        setInline(completion, 0);
}

// "set-focus" of the chooser's window: a name field (the chooser may make one only when it is wanted)
// and its completion get the handlers once.
void OnSetFocus(void* /*chooser*/, void* widget, void* /*data*/)
{
    static const auto typeFromName = F::Find<unsigned long (*)(const char*)>(F::kTypeFromName);
    static const auto isA = F::Find<int (*)(void*, unsigned long)>(F::kTypeCheckInstanceIsA);
    static const auto find = F::Find<unsigned long (*)(void*, int, unsigned, unsigned, void*, void*, void*)>(
        F::kSignalHandlerFind);
    static const auto connect = F::Find<Connect>(F::kSignalConnectData);
    const unsigned long nameField = typeFromName("GtkFileChooserEntry");
    if (!widget || !nameField || !isA(widget, nameField) ||
        find(widget, kMatchFunction, 0, 0, nullptr, reinterpret_cast<void*>(&OnFieldEvent), nullptr))
        return;
    connect(widget, "event", reinterpret_cast<void*>(&OnFieldEvent), nullptr, nullptr, 0);
    static const auto getCompletion = F::Find<void* (*)(void*)>(F::kEntryGetCompletion);
    if (void* completion = getCompletion(widget))
        connect(completion, "notify::inline-completion", reinterpret_cast<void*>(&OnInlineCompletion),
                nullptr, nullptr, 0);
}

bool HasAllFunctions()
{
    for (F::Id id : {F::kSignalConnectData,    F::kSignalHandlerFind,
                     F::kTypeFromName,         F::kTypeCheckInstanceIsA,
                     F::kGdkEventGetEventType, F::kGdkEventGetKeyval,
                     F::kGdkEventGetState,     F::kEditableGetSelection,
                     F::kEditableGetChars,     F::kEntryGetCompletion,
                     F::kCompletionGetModel,   F::kCompletionComputePrefix,
                     F::kEditableInsertText,   F::kEditableSetPosition,
                     F::kWidgetErrorBell,      F::kFree,
                     F::kWidgetGetToplevel,    F::kDialogResponseWidget,
                     F::kWidgetGetSensitive,   F::kWidgetSetSensitive,
                     F::kFileChooserGetUri,    F::kCompletionGetInline,
                     F::kCompletionSetInline})
        if (!F::Address(id))
            return false;
    return true;
}
#endif
} // namespace

unsigned long HandleFileNameKeys(wxDialog* chooser)
{
#ifdef __WXGTK__
    static const bool usable = HasAllFunctions();
    if (!chooser || !chooser->m_widget || !usable)
        return 0;
    static const auto connect = F::Find<Connect>(F::kSignalConnectData);
    return connect(chooser->m_widget, "set-focus", reinterpret_cast<void*>(&OnSetFocus), nullptr, nullptr, 0);
#else
    wxUnusedVar(chooser);
    return 0;
#endif
}
