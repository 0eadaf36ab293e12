/*
 * Makes resource texts findable by entry type, context and key. Texts enter and leave the main
 * list through their constructor and destructor, and lookups walk it in order, so the earliest
 * match wins. Custom texts stand in that list too, while a second list owns them. Both lists are
 * created on first use and end in DestroyResTextRegistry.
 */
#include "common.wx/base/texts/ResTextRegistry.h"

#include "common.wx/base/texts/StandardTexts.h"

namespace
{
// Plain pointers, zero-initialised before any static constructor runs, so that texts constructed
// during static initialisation in any order can register.
std::vector<qzx::ResText*>* g_registry = nullptr;
std::vector<qzx::ResText*>* g_custom = nullptr;

const std::vector<qzx::ResText*>& Registry()
{
    static const std::vector<qzx::ResText*> empty;
    return g_registry ? *g_registry : empty;
}
} // namespace

void RegisterResText(qzx::ResText* text)
{
    if (!g_registry)
        g_registry = new std::vector<qzx::ResText*>;
    g_registry->push_back(text);
}

void UnregisterResText(const qzx::ResText* text)
{
    // A text with static lifetime can die after DestroyResTextRegistry; there is then no list to
    // leave.
    if (!g_registry)
        return;
    // Searches from the back, so a recently built text is found quickly; erase keeps the order of
    // the rest.
    for (auto it = g_registry->end(); it != g_registry->begin();)
    {
        if (*--it == text)
        {
            g_registry->erase(it);
            return;
        }
    }
}

const std::vector<qzx::ResText*>& GetResTextRegistry()
{
    // Keeps the library's standard texts linked into every program that uses resource texts.
    qzx::StandardTexts::Link();
    return Registry();
}

wxString LookupResText(const wxString& entryType, const wxString& context, const wxString& key)
{
    for (const qzx::ResText* text : GetResTextRegistry())
    {
        // The comparison is exact and case-sensitive, and stored keys hold no "&", so the key must
        // come without it.
        if (text->GetEntryType() == entryType && text->GetContext() == context && text->GetKey() == key)
            return text->GetText();
    }
    return entryType + "|" + context + "|" + key;
}

wxString ResolveResourceText(const wxString& text)
{
    const int colon = text.Find(':');
    if (colon == wxNOT_FOUND || text.Left(colon) != "resource")
        return text;
    const wxString reference = text.Mid(colon + 1);
    if (reference.empty())
        return text;

    // For "Menu|Main|Open" first is 4 and last is 9, giving type "Menu", context "Main" and key
    // "Open". With one "|" the context is empty; with none the whole reference serves as both type
    // and key.
    const int first = reference.Find('|');
    const int last = reference.Find('|', true);
    const wxString entryType = first == wxNOT_FOUND ? reference : reference.Left(first);
    const wxString key = last == wxNOT_FOUND ? reference : reference.Mid(last + 1);
    const wxString context = first != last ? reference.Mid(first + 1, last - first - 1) : wxString();
    return LookupResText(entryType, context, key);
}

qzx::ResText* FindCustomResText(const wxString& context, const wxString& key)
{
    if (!g_custom)
        return nullptr;
    for (qzx::ResText* text : *g_custom)
    {
        if (text->GetContext() == context && text->GetKey() == key)
            return text;
    }
    return nullptr;
}

qzx::ResText* GetOrCreateCustomResText(const wxString& key, const wxString& context,
                                       const wxString& defaultText)
{
    // An existing text is returned as it is, and defaultText is then ignored.
    if (qzx::ResText* found = FindCustomResText(context, key))
        return found;
    if (!g_custom)
        g_custom = new std::vector<qzx::ResText*>;
    // The constructor also registers the text, so LookupResText finds it under type "Text".
    auto* text = new qzx::ResText(context, key, defaultText);
    g_custom->push_back(text);
    return text;
}

void DestroyResTextRegistry()
{
    // The registry goes first: the destructors of the custom texts below then find it null and
    // return without searching.
    delete g_registry;
    g_registry = nullptr;
    if (g_custom)
    {
        for (qzx::ResText* text : *g_custom)
            delete text;
        delete g_custom;
        g_custom = nullptr;
    }
}
