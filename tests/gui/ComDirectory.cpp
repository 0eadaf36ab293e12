/*
 * Sets ZRP_COM_DIR on construction; destruction puts back the earlier value, or removes the
 * variable when there was none.
 */
#include "ComDirectory.h"

#include <cstdlib>

ComDirectory::ComDirectory(const std::string& folder)
{
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    if (const char* previous = std::getenv("ZRP_COM_DIR"))
        m_previous = previous;
    setenv("ZRP_COM_DIR", folder.c_str(), 1);
}

ComDirectory::~ComDirectory()
{
    if (m_previous)
        setenv("ZRP_COM_DIR", m_previous->c_str(), 1);
    else
        unsetenv("ZRP_COM_DIR");
}
