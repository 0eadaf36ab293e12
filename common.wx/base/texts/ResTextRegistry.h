#pragma once
#include "common.wx/base/texts/ResText.h"

#include <vector>

// The process-wide list of every resource text in construction order. It does not own the
// texts and is never shortened. GUI thread only.

// Appends a text to the registry, creating the registry first if there is none.
void RegisterResText(qzx::ResText* text);

// Removes a text that is being destroyed.
void UnregisterResText(const qzx::ResText* text);

// The registered texts in construction order (empty before the first registration).
const std::vector<qzx::ResText*>& GetResTextRegistry();

// The shown text of the first text with this entry type, context and key; when there is none,
// entryType + "|" + context + "|" + key.
wxString LookupResText(const wxString& entryType, const wxString& context, const wxString& key);

// "resource:<type>|<context>|<key>" becomes LookupResText of the three parts; any other text is
// returned unchanged.
wxString ResolveResourceText(const wxString& text);

// The first text of the custom-text list with this context and key, or nullptr.
qzx::ResText* FindCustomResText(const wxString& context, const wxString& key);

// FindCustomResText, else a new text of entry type "Text", owned by the custom-text list.
qzx::ResText* GetOrCreateCustomResText(const wxString& key, const wxString& context,
                                       const wxString& defaultText);

// At exit: releases the registry list and destroys the custom texts.
void DestroyResTextRegistry();
