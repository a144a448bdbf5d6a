#pragma once

// Runs a classic socket filter program on a packet as the kernel does, for the instructions the
// session gate's programs use: to compare a program with the gate's own verdict for inputs by
// the million (a fuzz run), where the kernel is asked only for a table of them.

#include <linux/filter.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace wq::testing {

/** What `program` returns for `packet` (what a UDP socket's filter sees: the UDP header, then
 *  the payload): 0 drops it. A load past the packet's end drops it, as in the kernel. Nothing
 *  for an instruction outside that subset, a scratch word out of range or a jump out of the
 *  program (the kernel would refuse to attach such a program). */
inline std::optional<uint32_t> RunClassicFilter(const std::vector<sock_filter>& program,
                                                const std::vector<uint8_t>& packet)
{
    uint32_t a = 0, x = 0;
    uint32_t scratch[BPF_MEMWORDS] = {};
    const auto load = [&](uint32_t at, uint32_t width, uint32_t& out) {
        if (at > packet.size() || packet.size() - at < width)
            return false;
        out = 0;
        for (uint32_t i = 0; i < width; ++i)
            out = out << 8 | packet[at + i];
        return true;
    };
    for (size_t pc = 0; pc < program.size(); ++pc) {
        const sock_filter& op = program[pc];
        const bool scratchOp = op.code == (BPF_LD | BPF_MEM) || op.code == (BPF_LDX | BPF_MEM) || op.code == BPF_ST;
        if (scratchOp && op.k >= BPF_MEMWORDS)
            return std::nullopt;
        switch (op.code) {
        case BPF_LD | BPF_W | BPF_ABS:
            if (!load(op.k, 4, a))
                return 0;
            break;
        case BPF_LD | BPF_H | BPF_ABS:
            if (!load(op.k, 2, a))
                return 0;
            break;
        case BPF_LD | BPF_B | BPF_ABS:
            if (!load(op.k, 1, a))
                return 0;
            break;
        case BPF_LD | BPF_IMM: a = op.k; break;
        case BPF_LD | BPF_MEM: a = scratch[op.k]; break;
        case BPF_LDX | BPF_MEM: x = scratch[op.k]; break;
        case BPF_ST: scratch[op.k] = a; break;
        case BPF_MISC | BPF_TAX: x = a; break;
        case BPF_ALU | BPF_SUB | BPF_X: a -= x; break;
        case BPF_ALU | BPF_SUB | BPF_K: a -= op.k; break;
        case BPF_JMP | BPF_JA: pc += op.k; break;
        case BPF_JMP | BPF_JEQ | BPF_K: pc += a == op.k ? op.jt : op.jf; break;
        case BPF_JMP | BPF_JGT | BPF_K: pc += a > op.k ? op.jt : op.jf; break;
        case BPF_JMP | BPF_JGT | BPF_X: pc += a > x ? op.jt : op.jf; break;
        case BPF_JMP | BPF_JEQ | BPF_X: pc += a == x ? op.jt : op.jf; break;
        case BPF_JMP | BPF_JSET | BPF_K: pc += (a & op.k) != 0 ? op.jt : op.jf; break;
        case BPF_RET | BPF_K: return op.k;
        default: return std::nullopt;
        }
    }
    return std::nullopt; // ran off the end
}

/** `payload` as a UDP socket's filter sees it: behind a UDP header (of zeros). */
inline std::vector<uint8_t> AsFiltered(const uint8_t* payload, size_t size)
{
    std::vector<uint8_t> packet(8, 0);
    packet.insert(packet.end(), payload, payload + size);
    return packet;
}

} // namespace wq::testing
