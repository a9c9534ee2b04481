#include "port_io.h"

#include "sdl_audio.h"

namespace {

// The DSP ports of a card at 220h. Resetting it (1 then 0 to the reset port) makes it
// decide whether it is there: it is when an audio output device can be opened. A card
// that is there then has 0AAh waiting in its read-data port, flagged by bit 7 of the
// read-buffer status port, until it is read. Every other port reads as 0FFh, as an
// empty bus does.
class PlatformPorts : public PortIo {
public:
    std::uint8_t in(std::uint16_t port) override
    {
        if (port == Base + ReadStatus) return data_waiting_ ? 0xff : 0x7f;
        if (port == Base + ReadData && data_waiting_) {
            data_waiting_ = false;
            return 0xaa;
        }
        return 0xff;
    }
    void out(std::uint16_t port, std::uint8_t value) override
    {
        if (port != Base + Reset) return;
        if (value == 1) {
            resetting_ = true;
            data_waiting_ = false;
        } else if (value == 0 && resetting_) {
            resetting_ = false;
            data_waiting_ = audio_device_available();
        }
    }

private:
    static constexpr std::uint16_t Base = 0x220;
    static constexpr std::uint16_t Reset = 0x6;
    static constexpr std::uint16_t ReadData = 0xa;
    static constexpr std::uint16_t ReadStatus = 0xe;
    bool resetting_ = false;
    bool data_waiting_ = false;
};

PlatformPorts Platform{};
PortIo* Ports = &Platform;

} // namespace

PortIo& port_io() { return *Ports; }

void set_port_io(PortIo* ports) { Ports = ports != nullptr ? ports : &Platform; }
