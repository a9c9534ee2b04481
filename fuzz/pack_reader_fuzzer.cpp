// Any bytes as an artpack, read under small limits: every member shown holds at most a
// member's cap, all of them together at most the pack's, a member is shown exactly when
// it has no reason against it, and FILE_ID.DIZ and the NFOs come first.
#include <cstddef>
#include <cstdint>
#include <string>

#include "pack_reader.h"

namespace {

int rank_of(const std::string& name)
{
    std::string base = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    for (char& c : base)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (base == "FILE_ID.DIZ") return 0;
    return base.size() >= 4 && base.substr(base.size() - 4) == ".NFO" ? 1 : 2;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const PackLimits limits{
        .member_bytes = 1 << 16, .total_bytes = 1 << 18, .ratio = 20, .ratio_allowance_bytes = 1 << 12, .members = 64};
    const PackContents contents = read_pack({data, size}, limits);
    std::uint64_t total = 0;
    int rank = 0;
    if (contents.Members.size() > static_cast<std::size_t>(limits.members)) __builtin_trap();
    for (const PackMember& member : contents.Members) {
        const bool shown = member.State == MemberState::shown;
        if (shown == !member.Reason.empty()) __builtin_trap();
        if (!shown && !member.Bytes.empty()) __builtin_trap();
        if (member.Bytes.size() > limits.member_bytes) __builtin_trap();
        total += member.Bytes.size();
        const int member_rank = rank_of(member.Name);
        if (member_rank < rank) __builtin_trap();
        rank = member_rank;
    }
    if (total > limits.total_bytes || total > size * limits.ratio + limits.ratio_allowance_bytes) __builtin_trap();
    return 0;
}
