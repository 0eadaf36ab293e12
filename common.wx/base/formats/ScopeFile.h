#pragma once
#include "common.wx/base/scope/ScopeChannelInfo.h"
#include "common.wx/base/scope/ScopeDisplayData.h"
#include "common.wx/base/formats/XMLNode.h"
#include "common/ScopeRawData.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

// A scope recording as the XML element "ScopeRoot": the channel settings and the raw samples bit
// for bit. Readers fill a temporary and take it over only when everything was read, so that a
// failed read leaves the previous recording as it was.

// Adds "ScopeRoot" under the parent; always true.
bool WriteScopeFile(const ScopeDisplayData& display, XMLNode parent);
// Reads the parent's "ScopeRoot" into the display data and its raw data; true when a complete
// recording was read.
bool ReadScopeFile(ScopeDisplayData& display, const XMLNode& parent);
// True when the node has a child "ScopeRoot".
bool IsScopeFile(const XMLNode& node);

void WriteChannelInfoList(XMLNode parent, const std::vector<ScopeChannelInfo>& infos);
void WriteChannelInfo(XMLNode parent, const ScopeChannelInfo& info);
void WriteRawData(const qz::ScopeRawData& rawData, XMLNode parent);
// The "ChannelInfoList" child of a "ScopeRoot" node.
bool ReadChannelInfoList(const XMLNode& scopeRoot, std::vector<ScopeChannelInfo>& infos);
bool ReadChannelInfo(const XMLNode& node, ScopeChannelInfo& info);
// The "RawData" child of a "ScopeRoot" node.
bool ReadRawData(const XMLNode& scopeRoot, qz::ScopeRawData& rawData);
// An attribute that is an unsigned decimal number, digits only, of at most 32 bits.
bool ReadUnsignedAttribute(const XMLNode& node, const wxString& name, uint32_t& value);
