// Test support: peers of one process on the loopback: a free UDP port, and a pump that runs their
// updates until something has happened.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>

// A UDP port the system has just handed out and taken back.
inline uint16_t FreeUdpPort()
{
    const int socketId = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(socketId, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(socketId, reinterpret_cast<sockaddr*>(&address), &length);
    close(socketId);
    return ntohs(address.sin_port);
}

inline uint32_t LoopbackAddress()
{
    return htonl(INADDR_LOOPBACK);
}

// Runs step until done holds or five seconds pass; false on time-out.
inline bool PumpUntil(const std::function<void()>& step, const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        step();
        if (done())
            return true;
        usleep(500);
    }
    return false;
}
