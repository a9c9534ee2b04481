// The Sound Blaster probe: a DSP reset at each base port in turn, then a wait for the
// card's 0AAh answer in its read-data port.
#include "music_start.h"
#include "port_io.h"

namespace {

constexpr std::uint16_t ResetPort = 0x6;
constexpr std::uint16_t ReadDataPort = 0xa;
constexpr std::uint16_t ReadStatusPort = 0xe;
constexpr std::uint8_t DataReady = 0x80;
constexpr std::uint8_t ResetAnswer = 0xaa;
// Reads of the reset port that give the card its 3 microseconds of reset.
constexpr int ResetDelayReads = 40;
constexpr int AnswerTries = 100;

} // namespace

bool probe_sound_blaster_port(std::uint16_t port)
{
    PortIo& ports = port_io();
    const auto at = [port](std::uint16_t offset) { return static_cast<std::uint16_t>(port + offset); };
    ports.out(at(ResetPort), 1);
    for (int i = 0; i < ResetDelayReads; ++i) ports.in(at(ResetPort));
    ports.out(at(ResetPort), 0);
    for (int i = 0; i < AnswerTries; ++i)
        if ((ports.in(at(ReadStatusPort)) & DataReady) != 0 && ports.in(at(ReadDataPort)) == ResetAnswer) return true;
    return false;
}

bool detect_sound_blaster()
{
    for (MusicStart.ProbePort = 0x210; MusicStart.ProbePort <= 0x280; MusicStart.ProbePort += 0x10)
        if (probe_sound_blaster_port(MusicStart.ProbePort)) return true;
    return false;
}
