/*
 * Finds a tool's row once by its key, keeps only the index and reads id, texts and image path from
 * the table at each call. Index 0 is the unknown row, which yields no bitmap and adds no tool.
 * GetBitmap reports a missing or broken image itself, so AddToToolBar only has to test the result.
 */
#include "app/ToolData.h"

#include "app/core/CatalogueTexts.h"
#include "app/core/ToolTable.h"
#include "common.wx/base/texts/ShowMessage.h"

#include <wx/bmpbndl.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

ToolData::ToolData(const wxString& key) : m_index(ToolTable::FindRow(key)) {}

wxString ToolData::GetKey() const
{
    return wxString::FromUTF8(ToolTable::GetRow(m_index).key);
}

int ToolData::GetId() const
{
    return ToolTable::GetRow(m_index).id;
}

wxString ToolData::GetImageFileName() const
{
    return ToolTable::GetImageFileName(m_index);
}

wxBitmap ToolData::GetBitmap() const
{
    // Leaves before the file check, so an unknown key does not bring up an error box.
    if (m_index == 0)
        return wxNullBitmap;
    const wxString path = GetImageFileName();
    if (!wxFileName::FileExists(path))
    {
        ShowErrorMessage(nullptr, CatalogueTexts::E1101.Format3(GetKey(), GetLabel(), path));
        return wxNullBitmap;
    }
    // PNG files cannot be loaded until their handler is registered. The search keeps a second call
    // from adding another one; wxImage owns the handler afterwards.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxBitmap bitmap;
    {
        // The error box below reports a broken file; the image library's log message would repeat it.
        wxLogNull quiet;
        bitmap.LoadFile(path, wxBITMAP_TYPE_ANY);
    }
    if (!bitmap.IsOk())
    {
        ShowErrorMessage(nullptr, CatalogueTexts::E1102.Format3(GetKey(), GetLabel(), path));
        return wxNullBitmap;
    }
    return bitmap;
}

wxString ToolData::GetLabel() const
{
    const qzx::ResText* label = ToolTable::GetRow(m_index).label;
    return label ? label->GetText() : wxString(wxS(" "));
}

wxString ToolData::GetShortHelp() const
{
    const ToolRow& row = ToolTable::GetRow(m_index);
    // The tooltip depends on the label too: a row with a tooltip but no label gives an empty text.
    // GetLongHelp follows the same rule.
    return row.label && row.tooltip ? row.tooltip->GetText() : wxString();
}

wxString ToolData::GetLongHelp() const
{
    const ToolRow& row = ToolTable::GetRow(m_index);
    return row.label && row.help ? row.help->GetText() : wxString();
}

void ToolData::AddToToolBar(wxToolBar* toolBar, wxItemKind kind) const
{
    if (!toolBar || m_index == 0)
        return;
    // Asked for twice, for the check and for the tool: a broken image is reported twice.
    const bool loads = GetBitmap().IsOk();
    const wxBitmap bitmap = GetBitmap();
    if (!loads || !bitmap.IsOk())
        return;
    // The empty second bundle leaves the look of the disabled tool to the toolkit.
    toolBar->AddTool(GetId(), GetLabel(), wxBitmapBundle(bitmap), wxBitmapBundle(), kind, GetShortHelp(),
                     GetLongHelp(), nullptr);
}
