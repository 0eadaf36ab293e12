#pragma once
#include <wx/docview.h>

namespace qzx
{
// A document that can forbid Save and Save As while it is the current one.
class Document : public wxDocument
{
public:
    Document() = default;
    ~Document() override;

    bool IsSaveEnabled() const { return m_saveEnabled; }
    bool IsSaveAsEnabled() const { return m_saveAsEnabled; }

    // wxDocument's Save As through the program's save dialog, which completes a name typed
    // without extension.
    bool SaveAs() override;

protected:
    // Subclasses clear these directly.
    bool m_saveEnabled = true;
    bool m_saveAsEnabled = true;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(Document);
};
} // namespace qzx
