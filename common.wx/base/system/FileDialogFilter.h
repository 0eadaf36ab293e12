#pragma once
#include <wx/string.h>

#include <vector>

// Builds the wildcard text of a file dialog, entry by entry, and remembers for every entry its
// bitmap type (1 BMP, 11 TIF, 13 GIF, 15 PNG, 17 JPEG; 0 for text formats).
class FileDialogFilter
{
public:
    enum Kind
    {
        kKindText = 0,
        kKindBmp = 1,
        kKindTif = 11,
        kKindGif = 13,
        kKindPng = 15,
        kKindJpeg = 17,
    };

    void Add(int kind, const wxString& description, const wxString& extension);
    void AddTwoExtensions(int kind, const wxString& description, const wxString& ext1, const wxString& ext2);
    void AddThreeExtensions(int kind, const wxString& description, const wxString& ext1, const wxString& ext2,
                            const wxString& ext3);

    void AddAllFiles();
    void AddExcelCsv();
    void AddCsv();
    void AddText();
    void AddXml();
    // The entry of a bitmap type (1, 11, 13, 15 or 17); false and nothing added for other types.
    bool AddImageType(int bitmapType);

    // The kind of an entry; 15 (PNG) when the index is out of range.
    int GetKind(int index) const;
    const wxString& GetWildcard() const { return m_wildcard; }
    size_t GetCount() const { return m_kinds.size(); }

private:
    void AddEntry(int kind, const std::vector<wxString>& extensions, const wxString& description);

    wxString m_wildcard;
    std::vector<int> m_kinds;
};

// The wildcard of a filter with only the "All files" entry.
wxString DefaultWildcard();
