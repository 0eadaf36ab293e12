#pragma once
// The document of a motor-parameter file; editable from the OEM level on.
#include "app/document/InverterDocument.h"

class DrevanMotorDocument : public InverterDocument
{
public:
    static constexpr int kDocumentAccessLevel = 3;

    DrevanMotorDocument() = default;

    bool OnSaveDocument(const wxString& path) override;
    bool OnOpenDocument(const wxString& path) override;
    bool OnSaveModified() override;
    int GetDocumentAccessLevel() const override { return kDocumentAccessLevel; }

private:
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(DrevanMotorDocument);
};
