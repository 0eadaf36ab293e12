#pragma once
#include "common.wx/base/formats/EncodedFile.h"
#include "common.wx/base/formats/XMLNode.h"
#include "common.wx/base/formats/XMLStreamWriter.h"
#include "common.wx/base/formats/qzxEncodedFileHeader.h"

// An XML document kept in an encoded data file. Users read and change root directly.
class qzxEncodedXMLFile
{
public:
    explicit qzxEncodedXMLFile(const qzxEncodedFileHeader& header);

    // root becomes an empty element named after the header's root name, with the attribute
    // "type" holding the header's type name.
    void Reset();
    // Reads and parses the file. A failed read resets the document; a text that is no valid XML
    // gives code 13 with the parser's error code as second word, and errorLine/errorColumn.
    EncodedFileResult Load(const wxString& fileName);
    EncodedFileResult Save(const wxString& fileName);
    // Saves a root made as Reset makes it for the header, with what the content writes into it,
    // straight from the content without a tree: the text Save gives for the same elements. A
    // content that gives false leaves the file untouched (code 2, ECANCELED).
    static EncodedFileResult SaveStream(const qzxEncodedFileHeader& header, const wxString& fileName,
                                        const std::function<bool(XMLStreamWriter&)>& content);

    qzxEncodedFileHeader header;
    XMLNode root;
    int errorLine = 0;
    int errorColumn = 0;
};

// The message of a result of qzxEncodedXMLFile: code 13 gives
// "E10601 XML decode failure (<parser error>d). File = '<file name>'", other codes the texts of
// FormatEncodedFileResult.
wxString FormatEncodedXMLFileResult(const EncodedFileResult& result, const wxString& fileName);
