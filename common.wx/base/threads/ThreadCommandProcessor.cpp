/*
 * Gives each command its id from one shared counter; a wrap to 0 is skipped by incrementing once
 * more.
 */
#include "common.wx/base/threads/ThreadCommandProcessor.h"

LockedCounter CommandIdCounter;

namespace qzx
{
namespace
{
int32_t NextCommandId()
{
    const int32_t id = CommandIdCounter.Increment();
    return id != 0 ? id : CommandIdCounter.Increment();
}
} // namespace

ThreadCommandProcessor::ThreadCommandProcessor() : m_id(NextCommandId()) {}
} // namespace qzx
