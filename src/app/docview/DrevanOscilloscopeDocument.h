/*
 * Overrides opening, saving and closing for scope files; wxWidgets creates the objects through
 * class information, which needs the default constructor.
 */
#pragma once
// The document of a scope recording file.
#include "app/document/InverterDocument.h"

class DrevanOscilloscopeDocument : public InverterDocument
{
public:
    DrevanOscilloscopeDocument() = default;

    bool OnSaveDocument(const wxString& path) override;
    bool OnOpenDocument(const wxString& path) override;
    bool OnSaveModified() override;

private:
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(DrevanOscilloscopeDocument);
};
