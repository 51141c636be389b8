/*
 * Converts a decimal mantissa and a power of ten to a Single with integer arithmetic alone. The
 * power is split into 5^q, looked up in a table as a scaled 128-bit value, and 2^q, which only
 * moves the binary exponent. Multiply forms the 64 by 64 bit products of the shifted mantissa and
 * the table words; NearestSingle then cuts the product to the result's precision, rounds it and
 * packs the fraction and exponent bits. There is no shared mutable state, and a false answer hands
 * the number back to the caller.
 */
#include "framework/data/NearestSingle.hpp"

#include <bit>

namespace Ostra::Json {

namespace {

// These bounds also size the table: row q - kSmallestPower holds 5^q, so -65 is row 0 and 38 is
// row 103. Changing either one means adding or removing rows to match.
constexpr int kSmallestPower = -65;  // below, every 19-digit mantissa gives zero
constexpr int kLargestPower = 38;    // above, infinity

// 5^q for q in kSmallestPower..kLargestPower as 128 bits with the top bit set: truncated for
// q >= 0, for q < 0 the reciprocal rounded up (high word, low word).
constexpr std::uint64_t kPowersOfFive[][2] = {
    {0x86ccbb52ea94baeau, 0x98e947129fc2b4e9u},  // 5^-65
    {0xa87fea27a539e9a5u, 0x3f2398d747b36224u},  // 5^-64
    {0xd29fe4b18e88640eu, 0x8eec7f0d19a03aadu},  // 5^-63
    {0x83a3eeeef9153e89u, 0x1953cf68300424acu},  // 5^-62
    {0xa48ceaaab75a8e2bu, 0x5fa8c3423c052dd7u},  // 5^-61
    {0xcdb02555653131b6u, 0x3792f412cb06794du},  // 5^-60
    {0x808e17555f3ebf11u, 0xe2bbd88bbee40bd0u},  // 5^-59
    {0xa0b19d2ab70e6ed6u, 0x5b6aceaeae9d0ec4u},  // 5^-58
    {0xc8de047564d20a8bu, 0xf245825a5a445275u},  // 5^-57
    {0xfb158592be068d2eu, 0xeed6e2f0f0d56712u},  // 5^-56
    {0x9ced737bb6c4183du, 0x55464dd69685606bu},  // 5^-55
    {0xc428d05aa4751e4cu, 0xaa97e14c3c26b886u},  // 5^-54
    {0xf53304714d9265dfu, 0xd53dd99f4b3066a8u},  // 5^-53
    {0x993fe2c6d07b7fabu, 0xe546a8038efe4029u},  // 5^-52
    {0xbf8fdb78849a5f96u, 0xde98520472bdd033u},  // 5^-51
    {0xef73d256a5c0f77cu, 0x963e66858f6d4440u},  // 5^-50
    {0x95a8637627989aadu, 0xdde7001379a44aa8u},  // 5^-49
    {0xbb127c53b17ec159u, 0x5560c018580d5d52u},  // 5^-48
    {0xe9d71b689dde71afu, 0xaab8f01e6e10b4a6u},  // 5^-47
    {0x9226712162ab070du, 0xcab3961304ca70e8u},  // 5^-46
    {0xb6b00d69bb55c8d1u, 0x3d607b97c5fd0d22u},  // 5^-45
    {0xe45c10c42a2b3b05u, 0x8cb89a7db77c506au},  // 5^-44
    {0x8eb98a7a9a5b04e3u, 0x77f3608e92adb242u},  // 5^-43
    {0xb267ed1940f1c61cu, 0x55f038b237591ed3u},  // 5^-42
    {0xdf01e85f912e37a3u, 0x6b6c46dec52f6688u},  // 5^-41
    {0x8b61313bbabce2c6u, 0x2323ac4b3b3da015u},  // 5^-40
    {0xae397d8aa96c1b77u, 0xabec975e0a0d081au},  // 5^-39
    {0xd9c7dced53c72255u, 0x96e7bd358c904a21u},  // 5^-38
    {0x881cea14545c7575u, 0x7e50d64177da2e54u},  // 5^-37
    {0xaa242499697392d2u, 0xdde50bd1d5d0b9e9u},  // 5^-36
    {0xd4ad2dbfc3d07787u, 0x955e4ec64b44e864u},  // 5^-35
    {0x84ec3c97da624ab4u, 0xbd5af13bef0b113eu},  // 5^-34
    {0xa6274bbdd0fadd61u, 0xecb1ad8aeacdd58eu},  // 5^-33
    {0xcfb11ead453994bau, 0x67de18eda5814af2u},  // 5^-32
    {0x81ceb32c4b43fcf4u, 0x80eacf948770ced7u},  // 5^-31
    {0xa2425ff75e14fc31u, 0xa1258379a94d028du},  // 5^-30
    {0xcad2f7f5359a3b3eu, 0x096ee45813a04330u},  // 5^-29
    {0xfd87b5f28300ca0du, 0x8bca9d6e188853fcu},  // 5^-28
    {0x9e74d1b791e07e48u, 0x775ea264cf55347eu},  // 5^-27
    {0xc612062576589ddau, 0x95364afe032a819eu},  // 5^-26
    {0xf79687aed3eec551u, 0x3a83ddbd83f52205u},  // 5^-25
    {0x9abe14cd44753b52u, 0xc4926a9672793543u},  // 5^-24
    {0xc16d9a0095928a27u, 0x75b7053c0f178294u},  // 5^-23
    {0xf1c90080baf72cb1u, 0x5324c68b12dd6339u},  // 5^-22
    {0x971da05074da7beeu, 0xd3f6fc16ebca5e04u},  // 5^-21
    {0xbce5086492111aeau, 0x88f4bb1ca6bcf585u},  // 5^-20
    {0xec1e4a7db69561a5u, 0x2b31e9e3d06c32e6u},  // 5^-19
    {0x9392ee8e921d5d07u, 0x3aff322e62439fd0u},  // 5^-18
    {0xb877aa3236a4b449u, 0x09befeb9fad487c3u},  // 5^-17
    {0xe69594bec44de15bu, 0x4c2ebe687989a9b4u},  // 5^-16
    {0x901d7cf73ab0acd9u, 0x0f9d37014bf60a11u},  // 5^-15
    {0xb424dc35095cd80fu, 0x538484c19ef38c95u},  // 5^-14
    {0xe12e13424bb40e13u, 0x2865a5f206b06fbau},  // 5^-13
    {0x8cbccc096f5088cbu, 0xf93f87b7442e45d4u},  // 5^-12
    {0xafebff0bcb24aafeu, 0xf78f69a51539d749u},  // 5^-11
    {0xdbe6fecebdedd5beu, 0xb573440e5a884d1cu},  // 5^-10
    {0x89705f4136b4a597u, 0x31680a88f8953031u},  // 5^-9
    {0xabcc77118461cefcu, 0xfdc20d2b36ba7c3eu},  // 5^-8
    {0xd6bf94d5e57a42bcu, 0x3d32907604691b4du},  // 5^-7
    {0x8637bd05af6c69b5u, 0xa63f9a49c2c1b110u},  // 5^-6
    {0xa7c5ac471b478423u, 0x0fcf80dc33721d54u},  // 5^-5
    {0xd1b71758e219652bu, 0xd3c36113404ea4a9u},  // 5^-4
    {0x83126e978d4fdf3bu, 0x645a1cac083126eau},  // 5^-3
    {0xa3d70a3d70a3d70au, 0x3d70a3d70a3d70a4u},  // 5^-2
    {0xccccccccccccccccu, 0xcccccccccccccccdu},  // 5^-1
    {0x8000000000000000u, 0x0000000000000000u},  // 5^0
    {0xa000000000000000u, 0x0000000000000000u},  // 5^1
    {0xc800000000000000u, 0x0000000000000000u},  // 5^2
    {0xfa00000000000000u, 0x0000000000000000u},  // 5^3
    {0x9c40000000000000u, 0x0000000000000000u},  // 5^4
    {0xc350000000000000u, 0x0000000000000000u},  // 5^5
    {0xf424000000000000u, 0x0000000000000000u},  // 5^6
    {0x9896800000000000u, 0x0000000000000000u},  // 5^7
    {0xbebc200000000000u, 0x0000000000000000u},  // 5^8
    {0xee6b280000000000u, 0x0000000000000000u},  // 5^9
    {0x9502f90000000000u, 0x0000000000000000u},  // 5^10
    {0xba43b74000000000u, 0x0000000000000000u},  // 5^11
    {0xe8d4a51000000000u, 0x0000000000000000u},  // 5^12
    {0x9184e72a00000000u, 0x0000000000000000u},  // 5^13
    {0xb5e620f480000000u, 0x0000000000000000u},  // 5^14
    {0xe35fa931a0000000u, 0x0000000000000000u},  // 5^15
    {0x8e1bc9bf04000000u, 0x0000000000000000u},  // 5^16
    {0xb1a2bc2ec5000000u, 0x0000000000000000u},  // 5^17
    {0xde0b6b3a76400000u, 0x0000000000000000u},  // 5^18
    {0x8ac7230489e80000u, 0x0000000000000000u},  // 5^19
    {0xad78ebc5ac620000u, 0x0000000000000000u},  // 5^20
    {0xd8d726b7177a8000u, 0x0000000000000000u},  // 5^21
    {0x878678326eac9000u, 0x0000000000000000u},  // 5^22
    {0xa968163f0a57b400u, 0x0000000000000000u},  // 5^23
    {0xd3c21bcecceda100u, 0x0000000000000000u},  // 5^24
    {0x84595161401484a0u, 0x0000000000000000u},  // 5^25
    {0xa56fa5b99019a5c8u, 0x0000000000000000u},  // 5^26
    {0xcecb8f27f4200f3au, 0x0000000000000000u},  // 5^27
    {0x813f3978f8940984u, 0x4000000000000000u},  // 5^28
    {0xa18f07d736b90be5u, 0x5000000000000000u},  // 5^29
    {0xc9f2c9cd04674edeu, 0xa400000000000000u},  // 5^30
    {0xfc6f7c4045812296u, 0x4d00000000000000u},  // 5^31
    {0x9dc5ada82b70b59du, 0xf020000000000000u},  // 5^32
    {0xc5371912364ce305u, 0x6c28000000000000u},  // 5^33
    {0xf684df56c3e01bc6u, 0xc732000000000000u},  // 5^34
    {0x9a130b963a6c115cu, 0x3c7f400000000000u},  // 5^35
    {0xc097ce7bc90715b3u, 0x4b9f100000000000u},  // 5^36
    {0xf0bdc21abb48db20u, 0x1e86d40000000000u},  // 5^37
    {0x96769950b50d88f4u, 0x1314448000000000u},  // 5^38
};

// A 128-bit product as two words, so that the high word can be examined alone and a carry from the
// low word added by hand.
struct Product {
    std::uint64_t high;
    std::uint64_t low;
};

// The compilers' 128-bit integer, outside ISO C++.
__extension__ typedef unsigned __int128 Wide;

// One operand is widened before multiplying; otherwise the product would wrap to 64 bits and the
// high word would be lost.
Product Multiply(std::uint64_t a, std::uint64_t b) {
    const Wide product = static_cast<Wide>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
}

}  // namespace

// Works on the magnitude only: ParseStrictNumber calls it after FastSingle has declined and
// applies the sign itself. `value` is written only on success.
bool NearestSingle(std::uint64_t mantissa, std::int64_t power, float& value) {
    constexpr int kMantissaBits = 23;  // stored fraction bits
    constexpr int kExponentBias = 127;
    constexpr int kInfinitePower = 0xFF;
    // Zero has no top bit to shift into place, and the shift by 64 it would lead to is undefined.
    // The range test must come before the narrowing to int and the table lookup, which have no
    // checks of their own.
    if (mantissa == 0 || power < kSmallestPower || power > kLargestPower) {
        return false;
    }
    const int q = static_cast<int>(power);
    const int leadingZeros = std::countl_zero(mantissa);
    // With the top bit set in both factors, the product's leading one is at bit 127 or 126, so one
    // bit test is enough to locate it later.
    const std::uint64_t w = mantissa << leadingZeros;
    const std::uint64_t* const five = kPowersOfFive[q - kSmallestPower];

    // The high word alone settles the rounding unless its bits below the result's
    // precision are all ones: then the low word of the power may carry into them.
    Product product = Multiply(w, five[0]);
    // The low 38 bits of the high word. Leaving out the power's low word makes the product too
    // small by less than one unit of the high word, so it matters to the kept bits only if a carry
    // can run through all of these.
    constexpr std::uint64_t kPrecisionMask = ~std::uint64_t{0} >> (kMantissaBits + 3);
    if ((product.high & kPrecisionMask) == kPrecisionMask) {
        const Product second = Multiply(w, five[1]);
        product.low += second.high;
        // An unsigned sum smaller than one of its addends has wrapped, which is the carry. For 5 *
        // 10^-1 the high word is 0x7FFFFFFFFFFFFFFF; the carry makes it 0x8000000000000000, and
        // the result is exactly 0.5.
        if (second.high > product.low) {
            ++product.high;
        }
        // Still all ones: the truncated power may be too short to tell, except where 5^q is
        // exact in 128 bits (q >= 0) or its reciprocal's error cannot reach (q >= -27).
        if (product.low == ~std::uint64_t{0} && q < -27) {
            return false;
        }
    }

    // The shift is 38 or 39, depending on where the leading one is, so `bits` always gets 25 bits:
    // the 24 of a Single's significand and one rounding bit.
    const int upperBit = static_cast<int>(product.high >> 63);
    const int shift = upperBit + 64 - kMantissaBits - 3;
    std::uint64_t bits = product.high >> shift;
    // floor(log2(10^q)) + 63, the binary exponent of the product's top bit.
    const int binaryPower = (((152170 + 65536) * q) >> 16) + 63;
    // Undoes the mantissa's shift and adds the bias. For 1 * 10^0 this is 63 + 0 - 63 + 127 = 127,
    // the stored exponent of 1.0.
    int exponent = binaryPower + upperBit - leadingZeros + kExponentBias;
    // A stored exponent below 1 means a subnormal or zero, which has fewer significant bits than
    // the 24 kept here.
    if (exponent <= 0) {
        return false;
    }
    // Rounding adds one at the bit below the result, except at an exact halfway point,
    // where an even result is kept; exact halfway points exist only for small powers.
    if (product.low <= 1 && q >= -17 && q <= 10 && (bits & 3) == 1 && (bits << shift) == product.high) {
        // Clearing the rounding bit stops the round-up below. 16777217 gives bits = 2^24 + 1 and
        // becomes 16777216, the even neighbour.
        bits &= ~std::uint64_t{1};
    }
    bits += bits & 1;
    bits >>= 1;
    // Rounding up can carry out of the significand: 33554431 has 25 one bits, rounds to 2^24 here,
    // and becomes 2^23 with the exponent one higher, that is 33554432.
    if (bits >= (std::uint64_t{2} << kMantissaBits)) {
        bits = std::uint64_t{1} << kMantissaBits;
        ++exponent;
    }
    // Tested after rounding, since the carry above can itself push the exponent into the infinite
    // range.
    if (exponent >= kInfinitePower) {
        return false;
    }
    // The leading one is implied by the format; left in, it would overlap the lowest exponent bit.
    bits &= ~(std::uint64_t{1} << kMantissaBits);
    value = std::bit_cast<float>(static_cast<std::uint32_t>(bits | (static_cast<std::uint64_t>(exponent) << kMantissaBits)));
    return true;
}

}  // namespace Ostra::Json
