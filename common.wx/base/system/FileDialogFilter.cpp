/*
 * Builds the wildcard string of a wxWidgets file dialog and remembers which kind of file each of
 * its entries stands for. The public Add functions all end in AddEntry, which extends the string
 * and the list of kinds together. The order of the calls therefore fixes the filter index that
 * GetKind later turns back into a kind. Descriptions and the preset extensions come from
 * translatable texts, fetched at the moment an entry is added.
 */
#include "common.wx/base/system/FileDialogFilter.h"

#include "common.wx/base/texts/ResText.h"

namespace
{
using qzx::ResText;
ResText FilterAll("Application", "fileall.filter", "All files");
ResText FilterExcelUnicodeCsv("Application", "fileexcelunicodecsv.filter", "Excel CSV (Tab separated) files");
// Extensions are stored bare, without "*." in front, because AddEntry puts that before each one.
ResText ExtensionExcelCsv("Application", "fileexcelcsv.extension", "csv");
ResText FilterCsv("Application", "filecsv.filter", "CSV text files");
ResText ExtensionCsv("Application", "filecsv.extension", "csv");
ResText FilterTxt("Application", "filetxt.filter", "Text files");
ResText ExtensionTxt("Application", "filetxt.extension", "txt");
ResText FilterXml("Application", "filexml.filter", "XML EXtensible Markup Language files");
ResText ExtensionXml("Application", "filexml.extension", "xml");
ResText FilterBmp("Application", "filebmp.filter", "BMP Windows bitmap files");
ResText ExtensionBmp("Application", "filebmp.extension", "bmp");
ResText FilterTif("Application", "filetif.filter", "Tagged image file format files");
ResText ExtensionTif("Application", "filetif.extension", "tif");
ResText FilterGif("Application", "filegif.filter", "GIF files");
ResText ExtensionGif("Application", "filegif.extension", "gif");
ResText FilterPng("Application", "filepng.filter", "PNG Portable network graphics files");
ResText ExtensionPng("Application", "filepng.extension", "png");
ResText FilterJpg("Application", "filejpg.filter", "JPG files");
ResText ExtensionJpg("Application", "filejpg.extension", "jpg");
// Registered with the others so that language files carry it; no filter uses it.
ResText FilterExcelAsciiCsv("Application", "fileexcelasciicsv.filter", "Excel CSV (; separated) files");
} // namespace

// Appends one "description (patterns)|patterns" entry. The description "JPG files" with jpg and
// jpeg gives "JPG files (*.jpg;*.jpeg)|*.jpg;*.jpeg". The patterns appear twice: first as text for
// the user, then as what the dialog matches. A "|" inside a description would split the entry and
// shift the indexes after it.
void FileDialogFilter::AddEntry(int kind, const std::vector<wxString>& extensions,
                                const wxString& description)
{
    wxString patterns;
    for (const wxString& extension : extensions)
    {
        if (!patterns.empty())
            patterns += wxS(";");
        patterns += wxS("*.") + extension;
    }
    if (!m_wildcard.empty())
        m_wildcard += wxS("|");
    m_wildcard += description + wxS(" (") + patterns + wxS(")|") + patterns;
    // One kind per entry, also when it has several extensions, keeps positions here equal to the
    // dialog's filter indexes.
    m_kinds.push_back(kind);
}

void FileDialogFilter::Add(int kind, const wxString& description, const wxString& extension)
{
    AddEntry(kind, {extension}, description);
}

void FileDialogFilter::AddTwoExtensions(int kind, const wxString& description, const wxString& ext1,
                                        const wxString& ext2)
{
    AddEntry(kind, {ext1, ext2}, description);
}

void FileDialogFilter::AddThreeExtensions(int kind, const wxString& description, const wxString& ext1,
                                          const wxString& ext2, const wxString& ext3)
{
    AddEntry(kind, {ext1, ext2, ext3}, description);
}

void FileDialogFilter::AddAllFiles()
{
    // The extension "*" becomes the pattern "*.*".
    Add(kKindText, FilterAll.GetText(), wxS("*"));
}

void FileDialogFilter::AddExcelCsv()
{
    Add(kKindText, FilterExcelUnicodeCsv.GetText(), ExtensionExcelCsv.GetText());
}

void FileDialogFilter::AddCsv()
{
    Add(kKindText, FilterCsv.GetText(), ExtensionCsv.GetText());
}

void FileDialogFilter::AddText()
{
    Add(kKindText, FilterTxt.GetText(), ExtensionTxt.GetText());
}

void FileDialogFilter::AddXml()
{
    Add(kKindText, FilterXml.GetText(), ExtensionXml.GetText());
}

bool FileDialogFilter::AddImageType(int bitmapType)
{
    static const struct
    {
        int kind;
        // References keep the table free of copied texts, so GetText is asked anew on each call.
        const ResText& filter;
        const ResText& extension;
    } images[] = {
        {kKindBmp, FilterBmp, ExtensionBmp},  {kKindTif, FilterTif, ExtensionTif},
        {kKindGif, FilterGif, ExtensionGif},  {kKindPng, FilterPng, ExtensionPng},
        {kKindJpeg, FilterJpg, ExtensionJpg},
    };
    for (const auto& image : images)
    {
        if (image.kind == bitmapType)
        {
            Add(image.kind, image.filter.GetText(), image.extension.GetText());
            return true;
        }
    }
    // A type outside the table adds nothing, so the indexes of later entries don't move.
    return false;
}

int FileDialogFilter::GetKind(int index) const
{
    // An index outside the list, which includes any index while no entry was added, yields
    // kKindPng. After AddCsv and AddImageType(kKindBmp), index 0 gives kKindText, 1 gives
    // kKindBmp, and both 2 and -1 give kKindPng.
    if (index < 0 || static_cast<size_t>(index) >= m_kinds.size())
        return kKindPng;
    return m_kinds[static_cast<size_t>(index)];
}

// Uses a temporary filter with the single all-files entry, so untranslated it returns "All files
// (*.*)|*.*".
wxString DefaultWildcard()
{
    FileDialogFilter filter;
    filter.AddAllFiles();
    return filter.GetWildcard();
}
