/*
 * Computes an MD5 digest whose starting state is shifted by a caller's number, and produces a
 * Mersenne Twister keystream that is XORed over bytes in place. SeededMd5 runs the whole 64-byte
 * blocks through Md5Block, then one or two padded ones, and writes the state words out low byte
 * first. The keystream spends one 32-bit output per key byte and renews its 624 words when they
 * run out, so its position matters: two streams agree only with the same seed and the same number
 * of bytes taken. XOR undoes itself, so Apply both enciphers and deciphers.
 */
#include "UconCipher.h"

#include <cstring>

namespace chatlet {

namespace {

constexpr std::uint32_t kMd5Init[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
constexpr std::uint32_t kMd5Shift[4] = {11u, 71u, 37u, 97u};

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr int kRotate[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                             5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                             4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                             6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// n must lie between 1 and 31, since a shift by 32 bits would be undefined. The amounts in kRotate
// run from 4 to 23.
inline std::uint32_t RotateLeft(std::uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

void Md5Block(std::uint32_t h[4], const std::uint8_t block[64]) {
    std::uint32_t w[16];
    for (int i = 0; i < 16; ++i) {
        // Built byte by byte, low byte first, so the result depends on neither the host's byte
        // order nor the alignment of block.
        w[i] = static_cast<std::uint32_t>(block[i * 4]) |
               (static_cast<std::uint32_t>(block[i * 4 + 1]) << 8) |
               (static_cast<std::uint32_t>(block[i * 4 + 2]) << 16) |
               (static_cast<std::uint32_t>(block[i * 4 + 3]) << 24);
    }
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // The old d is held here because d is overwritten before a takes it. For the same reason c
        // takes b before b changes.
        const std::uint32_t next = d;
        d = c;
        c = b;
        b = b + RotateLeft(a + f + kSine[i] + w[g], kRotate[i]);
        a = next;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
}

} // namespace

Md5Digest SeededMd5(const void* data, std::size_t size, std::uint32_t p) {
    std::uint32_t h[4];
    // Unsigned sums wrap modulo 2^32. With p = 3 the first word is 0x67452301 + 33 = 0x67452322.
    for (int i = 0; i < 4; ++i)
        h[i] = kMd5Init[i] + kMd5Shift[i] * p;

    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t offset = 0;
    for (; offset + 64 <= size; offset += 64)
        Md5Block(h, bytes + offset);

    // Padding: 0x80, zeros, then the bit length as a little-endian 64-bit number.
    std::uint8_t tail[128] = {};
    const std::size_t rest = size - offset;
    if (rest > 0) std::memcpy(tail, bytes + offset, rest);
    tail[rest] = 0x80;
    // The 0x80 byte and the length need nine bytes. A rest of 55 just fits one block (55 + 1 + 8 =
    // 64); a rest of 56 takes two, with the length in bytes 120 to 127.
    const std::size_t tailSize = rest < 56 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(size) * 8u;
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 8 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    Md5Block(h, tail);
    if (tailSize == 128) Md5Block(h, tail + 64);

    Md5Digest digest{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            digest[i * 4 + j] = static_cast<std::uint8_t>(h[i] >> (8 * j));
    return digest;
}

UconKeystream::UconKeystream(std::uint32_t seed) {
    state_[0] = seed;
    for (int i = 1; i < kN; ++i)
        state_[i] = 69069u * state_[i - 1];
    // Marks the words as used up, so the first NextWord twists before it gives anything out.
    index_ = kN;
}

void UconKeystream::Twist() {
    constexpr std::uint32_t kUpper = 0x80000000u;
    constexpr std::uint32_t kLower = 0x7fffffffu;
    constexpr std::uint32_t kMatrix = 0x9908b0dfu;
    for (int i = 0; i < kN; ++i) {
        const std::uint32_t y = (state_[i] & kUpper) | (state_[(i + 1) % kN] & kLower);
        // The renewal is in place and the order counts: from i = 227 on, (i + 397) % 624 wraps
        // round to words already renewed in this pass.
        state_[i] = state_[(i + kM) % kN] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
    }
    index_ = 0;
}

std::uint32_t UconKeystream::NextWord() {
    if (index_ >= kN) Twist();
    std::uint32_t y = state_[index_++];
    // The shifts and masks change only the copy in y. The word in state_ must stay as it is,
    // because the next Twist builds on it.
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

void UconKeystream::Apply(std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        data[i] ^= NextByte();
}

} // namespace chatlet
