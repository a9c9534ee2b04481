// The PC's I/O ports, as the Sound Blaster probe reaches them. The platform's own
// ports hold one card, at 220h, that answers exactly when an audio output device can
// be opened; tests put a simulated card in their place.
#pragma once

#include <cstdint>

class PortIo {
public:
    virtual ~PortIo() = default;
    virtual std::uint8_t in(std::uint16_t port) = 0;
    virtual void out(std::uint16_t port, std::uint8_t value) = 0;
};

// The ports in use: the platform's, unless set_port_io put others in place.
PortIo& port_io();
// nullptr puts the platform's ports back.
void set_port_io(PortIo* ports);
