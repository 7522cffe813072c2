// The two primitives of the UCON login and stream cipher: MD5 with shifted
// initial chaining values, and the Mersenne Twister keystream with its old
// (1998) seeding.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace chatlet {

using Md5Digest = std::array<std::uint8_t, 16>;

// MD5 (RFC 1321) over the data, with the initial values A, B, C, D raised by
// 11p, 71p, 37p and 97p (mod 2^32). p = 0 gives the plain MD5 digest.
Md5Digest SeededMd5(const void* data, std::size_t size, std::uint32_t p);
inline Md5Digest SeededMd5(std::string_view data, std::uint32_t p) {
    return SeededMd5(data.data(), data.size(), p);
}

// MT19937 seeded by the old rule: mt[0] = seed, mt[i] = 69069 * mt[i-1]
// (mod 2^32). Each key byte is the low byte of one 32-bit output.
class UconKeystream {
public:
    explicit UconKeystream(std::uint32_t seed);

    std::uint32_t NextWord();
    std::uint8_t NextByte() { return static_cast<std::uint8_t>(NextWord() & 0xffu); }

    // XORs the bytes with the next key bytes, in order.
    void Apply(std::uint8_t* data, std::size_t size);

private:
    static constexpr int kN = 624;
    static constexpr int kM = 397;
    void Twist();

    std::array<std::uint32_t, kN> state_{};
    int index_ = kN;
};

} // namespace chatlet
