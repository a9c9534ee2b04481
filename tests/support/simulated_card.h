// A Sound Blaster for the probe tests: a DSP at a chosen base port that answers a
// reset with 0AAh, or one whose read-buffer status never shows data, or one that
// answers some resets and not others. It counts the reads of every port.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "port_io.h"

class SimulatedCard : public PortIo {
public:
    // base 0: no card at all.
    explicit SimulatedCard(std::uint16_t base, bool answers = true) : base_(base), answers_(answers) {}
    // Reset n (from 0) is answered when answers_by_reset[n] is true; later ones never.
    SimulatedCard(std::uint16_t base, std::vector<bool> answers_by_reset)
        : base_(base), answers_(false), schedule_(std::move(answers_by_reset))
    {
    }

    std::uint8_t in(std::uint16_t port) override
    {
        ++reads[port];
        if (base_ == 0) return 0xff;
        if (port == base_ + 0xe) return data_waiting_ ? 0x80 : 0x00;
        if (port == base_ + 0xa && data_waiting_) {
            data_waiting_ = false;
            return 0xaa;
        }
        return 0xff;
    }
    void out(std::uint16_t port, std::uint8_t value) override
    {
        if (base_ == 0 || port != base_ + 0x6) return;
        if (value == 1) resetting_ = true;
        if (value == 0 && resetting_) {
            resetting_ = false;
            const auto n = static_cast<std::size_t>(resets++);
            data_waiting_ = n < schedule_.size() ? schedule_[n] : answers_;
        }
    }

    std::map<std::uint16_t, int> reads;
    int resets = 0;

private:
    std::uint16_t base_;
    bool answers_;
    std::vector<bool> schedule_;
    bool resetting_ = false;
    bool data_waiting_ = false;
};
