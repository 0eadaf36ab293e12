#pragma once
#include <cstdint>
#include <vector>

namespace testsupport
{
// A TCP listener on 127.0.0.1 that never accepts: its backlog is filled with connections nobody takes,
// so the handshake of every further connect goes unanswered.
class DeafListener
{
public:
    // Throws std::runtime_error when the backlog cannot be filled.
    DeafListener();
    ~DeafListener();
    DeafListener(const DeafListener&) = delete;
    DeafListener& operator=(const DeafListener&) = delete;

    uint16_t Port() const { return m_port; }

private:
    void CloseAll();

    int m_listenFd = -1;
    uint16_t m_port = 0;
    std::vector<int> m_fillers; // the connections that fill the backlog
};
} // namespace testsupport
