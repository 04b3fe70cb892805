#pragma once

// A 128-bit fingerprint of a sequence of records (MurmurHash3's x64 128-bit
// mixing, fed block by block). A device keeps one per region of its picture
// to know when a region would come out as it already is: two different
// inputs giving the same fingerprint would show a wrong picture, hence the
// width.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace plat {

struct cFingerprint {
    uint64_t m_uLo = 0, m_uHi = 0;
    bool operator==(const cFingerprint& o) const { return m_uLo == o.m_uLo && m_uHi == o.m_uHi; }
    bool operator!=(const cFingerprint& o) const { return !(*this == o); }
};

class cFingerprintHasher {
public:
    explicit cFingerprintHasher(uint64_t seed = 0x9E3779B97F4A7C15ull) : m_uH1(seed), m_uH2(~seed) {}

    // One 16-byte block.
    void AddBlock(uint64_t k1, uint64_t k2) {
        k1 *= kC1;
        k1 = Rotl(k1, 31);
        k1 *= kC2;
        m_uH1 ^= k1;
        m_uH1 = Rotl(m_uH1, 27);
        m_uH1 += m_uH2;
        m_uH1 = m_uH1 * 5 + 0x52dce729;
        k2 *= kC2;
        k2 = Rotl(k2, 33);
        k2 *= kC1;
        m_uH2 ^= k2;
        m_uH2 = Rotl(m_uH2, 31);
        m_uH2 += m_uH1;
        m_uH2 = m_uH2 * 5 + 0x38495ab5;
        m_uBytes += 16;
    }

    void Add(const cFingerprint& f) { AddBlock(f.m_uLo, f.m_uHi); }

    // Bytes as blocks; a short last block is padded with zeros and closed
    // by the record's length, so records of different sizes never meet.
    void Add(const void* data, size_t bytes) {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        for (; bytes >= 16; p += 16, bytes -= 16) {
            uint64_t k[2];
            std::memcpy(k, p, 16);
            AddBlock(k[0], k[1]);
        }
        uint64_t k[2] = {0, 0};
        std::memcpy(k, p, bytes);
        AddBlock(k[0], k[1] ^ ((uint64_t)bytes << 56));
    }

    cFingerprint Done() const {
        uint64_t h1 = m_uH1 ^ m_uBytes, h2 = m_uH2 ^ m_uBytes;
        h1 += h2;
        h2 += h1;
        h1 = Mix(h1);
        h2 = Mix(h2);
        h1 += h2;
        h2 += h1;
        return cFingerprint{h1, h2};
    }

private:
    static constexpr uint64_t kC1 = 0x87c37b91114253d5ull;
    static constexpr uint64_t kC2 = 0x4cf5ad432745937full;
    static uint64_t Rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
    static uint64_t Mix(uint64_t k) {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdull;
        k ^= k >> 33;
        k *= 0xc4ceb9fe1a85ec53ull;
        k ^= k >> 33;
        return k;
    }

    uint64_t m_uH1, m_uH2;
    uint64_t m_uBytes = 0;
};

} // namespace plat
