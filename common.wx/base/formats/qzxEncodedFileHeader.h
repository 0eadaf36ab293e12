#pragma once
#include <wx/string.h>

// The header an encoded data file is read and written with: the tags stored in front of the
// archive, the name of its one entry, the root element of an encoded XML document and the
// parameter of the payload scrambling.
class qzxEncodedFileHeader
{
public:
    static constexpr int kDefaultScrambleParameter = 0x2C5A;

    wxString kindTag;                     // stored after the format tag; empty: none
    wxString formatTag = wxS("qzXDPV1");  // at the start of the file
    wxString entryName = wxS("file.xml"); // archive entry and comment; empty: "file.xml"
    wxString description;                 // carried and copied, not read here
    wxString rootName = wxS("Device");    // root element of an encoded XML file; empty: "Device"
    wxString typeName = wxS("Unknown");   // its "type" attribute; empty: "Unknown"
    wxString typeAttribute = wxS("type"); // carried and copied, not read here
    int scrambleParameter = kDefaultScrambleParameter;

    wxString GetEntryName() const { return entryName.empty() ? wxString(wxS("file.xml")) : entryName; }
    wxString GetRootName() const { return rootName.empty() ? wxString(wxS("Device")) : rootName; }
    wxString GetTypeName() const { return typeName.empty() ? wxString(wxS("Unknown")) : typeName; }
};
