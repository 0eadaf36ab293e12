#pragma once
// The document of a parameter-update (download) file. Its access level is the one stored in the
// file ("pwl_user" of 0xF0001, 3 without it).
#include "app/document/InverterDocument.h"

class drevanDownloadDocument : public InverterDocument
{
public:
    static constexpr int kDefaultAccessLevel = 3;
    static constexpr uint32_t kUserLevelId = 0xF0001;

    drevanDownloadDocument() = default;

    bool OnSaveDocument(const wxString& path) override;
    bool OnOpenDocument(const wxString& path) override;
    bool OnSaveModified() override;
    int GetDocumentAccessLevel() const override { return m_documentAccessLevel; }

private:
    int m_documentAccessLevel = kDefaultAccessLevel;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(drevanDownloadDocument);
};
