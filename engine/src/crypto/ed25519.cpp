// Ed25519 signature verification (RFC 8032) for builds without libsodium,
// deciding exactly as libsodium 1.0.18's crypto_sign_verify_detached:
//   1. S (the signature's second half) must be below L;
//   2. R (its first half) must not be one of seven small-order encodings,
//      compared with the sign bit ignored;
//   3. the key's y must be below p, and the key must not be one of those
//      seven encodings either;
//   4. the key must decode to a curve point (x = 0 with the sign bit set
//      decodes, to x = 0, as libsodium does);
//   5. k = SHA-512(R || A || M) reduced mod L, and [S]B - [k]A, encoded,
//      must equal R byte for byte. This cofactorless check accepts keys with
//      a small-order component exactly when libsodium does, because both
//      multiply by the reduced k; R with y >= p never equals an encoding.
//
// Field elements mod p = 2^255 - 19 in five 51-bit limbs; points in extended
// twisted Edwards coordinates (X:Y:Z:T), x = X/Z, y = Y/Z, xy = T/Z.
#include <cstring>

#include "kavra/portable_crypto.hpp"
#include "sha2_stream.hpp"

namespace kavra::portable {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kMask51 = (std::uint64_t{1} << 51) - 1;

struct Fe {
  std::uint64_t v[5];  // each below 2^52 after any operation here
};

// Carries every limb into the next and the top carry times 19 into the
// lowest: value unchanged mod p, limbs below 2^51 + 2^13 * 19.
Fe carry(Wide t0, Wide t1, Wide t2, Wide t3, Wide t4) {
  Fe r;
  t1 += t0 >> 51; r.v[0] = static_cast<std::uint64_t>(t0) & kMask51;
  t2 += t1 >> 51; r.v[1] = static_cast<std::uint64_t>(t1) & kMask51;
  t3 += t2 >> 51; r.v[2] = static_cast<std::uint64_t>(t2) & kMask51;
  t4 += t3 >> 51; r.v[3] = static_cast<std::uint64_t>(t3) & kMask51;
  const Wide top = t4 >> 51;  // below 2^64 for every input here
  r.v[4] = static_cast<std::uint64_t>(t4) & kMask51;
  const Wide low = static_cast<Wide>(r.v[0]) + top * 19;
  r.v[0] = static_cast<std::uint64_t>(low) & kMask51;
  r.v[1] += static_cast<std::uint64_t>(low >> 51);
  return r;
}

Fe fe_small(std::uint64_t n) { return Fe{{n, 0, 0, 0, 0}}; }

Fe add(const Fe& a, const Fe& b) {
  return carry(Wide{a.v[0]} + b.v[0], Wide{a.v[1]} + b.v[1], Wide{a.v[2]} + b.v[2],
               Wide{a.v[3]} + b.v[3], Wide{a.v[4]} + b.v[4]);
}

// a - b computed as a + 4p - b: 4p's limbs exceed every b limb (< 2^52).
Fe sub(const Fe& a, const Fe& b) {
  constexpr std::uint64_t kFourP0 = 4 * ((std::uint64_t{1} << 51) - 19);
  constexpr std::uint64_t kFourPi = 4 * kMask51;
  return carry(Wide{a.v[0]} + kFourP0 - b.v[0], Wide{a.v[1]} + kFourPi - b.v[1],
               Wide{a.v[2]} + kFourPi - b.v[2], Wide{a.v[3]} + kFourPi - b.v[3],
               Wide{a.v[4]} + kFourPi - b.v[4]);
}

Fe neg(const Fe& a) { return sub(fe_small(0), a); }

// Products of limbs below 2^52: each column sums at most 5 products times 19,
// below 2^111.
Fe mul(const Fe& a, const Fe& b) {
  const std::uint64_t* x = a.v;
  const std::uint64_t* y = b.v;
  const std::uint64_t y1 = y[1] * 19, y2 = y[2] * 19, y3 = y[3] * 19, y4 = y[4] * 19;  // < 2^57
  const Wide t0 = Wide{x[0]} * y[0] + Wide{x[1]} * y4 + Wide{x[2]} * y3 + Wide{x[3]} * y2 + Wide{x[4]} * y1;
  const Wide t1 = Wide{x[0]} * y[1] + Wide{x[1]} * y[0] + Wide{x[2]} * y4 + Wide{x[3]} * y3 + Wide{x[4]} * y2;
  const Wide t2 = Wide{x[0]} * y[2] + Wide{x[1]} * y[1] + Wide{x[2]} * y[0] + Wide{x[3]} * y4 + Wide{x[4]} * y3;
  const Wide t3 = Wide{x[0]} * y[3] + Wide{x[1]} * y[2] + Wide{x[2]} * y[1] + Wide{x[3]} * y[0] + Wide{x[4]} * y4;
  const Wide t4 = Wide{x[0]} * y[4] + Wide{x[1]} * y[3] + Wide{x[2]} * y[2] + Wide{x[3]} * y[1] + Wide{x[4]} * y[0];
  return carry(t0, t1, t2, t3, t4);
}

Fe sq(const Fe& a) { return mul(a, a); }

// The 255 low bits of 32 little-endian bytes (the top bit is the sign of x
// in a point encoding and is dropped). Values from p to 2^255 - 1 are kept
// as they are and reduce in arithmetic.
Fe fe_from_bytes(const std::uint8_t s[32]) {
  std::uint64_t w[4];
  for (int i = 0; i < 4; ++i) {
    w[i] = 0;
    for (int j = 7; j >= 0; --j) w[i] = (w[i] << 8) | s[8 * i + j];
  }
  Fe r;
  r.v[0] = w[0] & kMask51;
  r.v[1] = ((w[0] >> 51) | (w[1] << 13)) & kMask51;
  r.v[2] = ((w[1] >> 38) | (w[2] << 26)) & kMask51;
  r.v[3] = ((w[2] >> 25) | (w[3] << 39)) & kMask51;
  r.v[4] = (w[3] >> 12) & kMask51;
  return r;
}

// The canonical encoding: the value reduced fully below p.
std::array<std::uint8_t, 32> fe_to_bytes(const Fe& a) {
  // Two carry chains leave every limb below 2^51, so the value is below 2^255.
  Fe t = a;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 4; ++i) {
      t.v[i + 1] += t.v[i] >> 51;
      t.v[i] &= kMask51;
    }
    t.v[0] += 19 * (t.v[4] >> 51);
    t.v[4] &= kMask51;
  }
  // q = 1 when t >= p: add 19 and see whether it carries past bit 255.
  std::uint64_t q = (t.v[0] + 19) >> 51;
  q = (t.v[1] + q) >> 51;
  q = (t.v[2] + q) >> 51;
  q = (t.v[3] + q) >> 51;
  q = (t.v[4] + q) >> 51;
  // t + 19q - 2^255 q: add 19q and drop bit 255.
  std::uint64_t v0 = t.v[0] + 19 * q;
  std::uint64_t v1 = t.v[1] + (v0 >> 51); v0 &= kMask51;
  std::uint64_t v2 = t.v[2] + (v1 >> 51); v1 &= kMask51;
  std::uint64_t v3 = t.v[3] + (v2 >> 51); v2 &= kMask51;
  std::uint64_t v4 = t.v[4] + (v3 >> 51); v3 &= kMask51;
  v4 &= kMask51;
  const std::uint64_t w[4] = {v0 | (v1 << 51), (v1 >> 13) | (v2 << 38), (v2 >> 26) | (v3 << 25),
                              (v3 >> 39) | (v4 << 12)};
  std::array<std::uint8_t, 32> out{};
  for (int i = 0; i < 32; ++i) out[i] = static_cast<std::uint8_t>(w[i / 8] >> (8 * (i % 8)));
  return out;
}

bool fe_is_zero(const Fe& a) {
  const auto b = fe_to_bytes(a);
  std::uint8_t any = 0;
  for (std::uint8_t x : b) any |= x;
  return any == 0;
}

bool fe_is_negative(const Fe& a) { return (fe_to_bytes(a)[0] & 1) != 0; }

// a^e for an exponent given as 32 little-endian bytes (square and multiply).
Fe fe_pow(const Fe& a, const std::uint8_t e[32]) {
  Fe r = fe_small(1);
  for (int bit = 255; bit >= 0; --bit) {
    r = sq(r);
    if ((e[bit / 8] >> (bit % 8)) & 1) r = mul(r, a);
  }
  return r;
}

// Exponents p - 2 (inverse), (p - 5) / 8 and (p - 1) / 4, little-endian.
struct Exponents {
  std::uint8_t p_minus_2[32];
  std::uint8_t p_minus_5_over_8[32];
  std::uint8_t p_minus_1_over_4[32];
};

const Exponents& exponents() {
  static const Exponents e = [] {
    Exponents x{};
    // p - 2 = 2^255 - 21; (p - 5) / 8 = 2^252 - 3; (p - 1) / 4 = 2^253 - 5.
    std::memset(x.p_minus_2, 0xff, 32);
    x.p_minus_2[0] = 0xeb;
    x.p_minus_2[31] = 0x7f;
    std::memset(x.p_minus_5_over_8, 0xff, 32);
    x.p_minus_5_over_8[0] = 0xfd;
    x.p_minus_5_over_8[31] = 0x0f;
    std::memset(x.p_minus_1_over_4, 0xff, 32);
    x.p_minus_1_over_4[0] = 0xfb;
    x.p_minus_1_over_4[31] = 0x1f;
    return x;
  }();
  return e;
}

Fe invert(const Fe& a) { return fe_pow(a, exponents().p_minus_2); }

struct Point {
  Fe x, y, z, t;
};

struct Curve {
  Fe d;       // -121665 / 121666
  Fe d2;      // 2d
  Fe sqrtm1;  // 2^((p-1)/4), a square root of -1
  Point base;
};


const Curve& curve();

Point identity() { return Point{fe_small(0), fe_small(1), fe_small(1), fe_small(0)}; }

// Unified addition for a = -1 (Hisil, Wong, Carter, Dawson 2008, "add-2008-hwcd-3"):
// complete on this curve, so it also adds a point to itself and to the identity.
Point add(const Point& p, const Point& q) {
  const Curve& c = curve();
  const Fe a = mul(sub(p.y, p.x), sub(q.y, q.x));
  const Fe b = mul(add(p.y, p.x), add(q.y, q.x));
  const Fe cc = mul(mul(p.t, c.d2), q.t);
  const Fe d = mul(add(p.z, p.z), q.z);
  const Fe e = sub(b, a), f = sub(d, cc), g = add(d, cc), h = add(b, a);
  return Point{mul(e, f), mul(g, h), mul(f, g), mul(e, h)};
}

// Doubling for a = -1 ("dbl-2008-hwcd" with D = -A).
Point twice(const Point& p) {
  const Fe a = sq(p.x);
  const Fe b = sq(p.y);
  const Fe zz = sq(p.z);
  const Fe c = add(zz, zz);
  const Fe e = sub(sub(sq(add(p.x, p.y)), a), b);
  const Fe g = sub(b, a);          // D + B with D = -A
  const Fe f = sub(g, c);
  const Fe h = neg(add(a, b));     // D - B
  return Point{mul(e, f), mul(g, h), mul(f, g), mul(e, h)};
}

Point negate(const Point& p) { return Point{neg(p.x), p.y, p.z, neg(p.t)}; }

std::array<std::uint8_t, 32> encode(const Point& p) {
  const Fe zi = invert(p.z);
  const Fe x = mul(p.x, zi);
  auto out = fe_to_bytes(mul(p.y, zi));
  if (fe_is_negative(x)) out[31] |= 0x80;
  return out;
}

// y from the low 255 bits, x = sqrt((y^2 - 1) / (d y^2 + 1)) with the parity
// that the top bit asks for; none when no square root exists.
bool decode(const Curve& c, const std::uint8_t s[32], Point& out) {
  const Fe y = fe_from_bytes(s);
  const Fe one = fe_small(1);
  const Fe yy = sq(y);
  const Fe u = sub(yy, one);
  const Fe v = add(mul(yy, c.d), one);
  // x = u v^3 (u v^7)^((p-5)/8)
  const Fe v3 = mul(sq(v), v);
  const Fe v7 = mul(sq(v3), v);
  Fe x = mul(mul(u, v3), fe_pow(mul(u, v7), exponents().p_minus_5_over_8));
  const Fe vxx = mul(v, sq(x));
  if (!fe_is_zero(sub(vxx, u))) {
    if (!fe_is_zero(add(vxx, u))) return false;
    x = mul(x, c.sqrtm1);
  }
  if (fe_is_negative(x) != ((s[31] >> 7) != 0)) x = neg(x);
  out = Point{x, y, one, mul(x, y)};
  return true;
}

const Curve& curve() {
  static const Curve c = [] {
    Curve k{};
    k.d = mul(neg(fe_small(121665)), invert(fe_small(121666)));
    k.d2 = add(k.d, k.d);
    k.sqrtm1 = fe_pow(fe_small(2), exponents().p_minus_1_over_4);
    // B: y = 4/5 (encoded 0x58 then 31 bytes 0x66), x even.
    std::uint8_t b[32];
    std::memset(b, 0x66, 32);
    b[0] = 0x58;
    decode(k, b, k.base);
    return k;
  }();
  return c;
}

// ---- Scalars mod L = 2^252 + 27742317777372353535851937790883648493 ----

using Scalar = std::array<std::uint64_t, 4>;  // little-endian 64-bit words

constexpr Scalar kL = {0x5812631a5cf5d3ed, 0x14def9dea2f79cd6, 0, 0x1000000000000000};

Scalar scalar_from_bytes(const std::uint8_t s[32]) {
  Scalar r{};
  for (int i = 0; i < 32; ++i) r[i / 8] |= std::uint64_t{s[i]} << (8 * (i % 8));
  return r;
}

bool scalar_below_l(const Scalar& s) {
  for (int i = 3; i >= 0; --i) {
    if (s[i] != kL[i]) return s[i] < kL[i];
  }
  return false;
}

// 64 little-endian bytes mod L by shifting in one bit at a time:
// r < L < 2^253 keeps 2r + 1 within 256 bits.
Scalar reduce_512(const std::uint8_t h[64]) {
  Scalar r{};
  for (int bit = 511; bit >= 0; --bit) {
    const std::uint64_t in = (h[bit / 8] >> (bit % 8)) & 1;
    r[3] = (r[3] << 1) | (r[2] >> 63);
    r[2] = (r[2] << 1) | (r[1] >> 63);
    r[1] = (r[1] << 1) | (r[0] >> 63);
    r[0] = (r[0] << 1) | in;
    if (!scalar_below_l(r)) {
      std::uint64_t borrow = 0;
      for (int i = 0; i < 4; ++i) {
        const std::uint64_t d = r[i] - kL[i] - borrow;
        borrow = (r[i] < kL[i] || (r[i] == kL[i] && borrow)) ? 1 : 0;
        r[i] = d;
      }
    }
  }
  return r;
}

bool scalar_bit(const Scalar& s, int bit) { return ((s[bit / 64] >> (bit % 64)) & 1) != 0; }

// [a]P + [b]B by one shared run of doublings (Straus), highest bit first.
Point double_scalar_mult(const Scalar& a, const Point& p, const Scalar& b) {
  const Point& base = curve().base;
  const Point both = add(p, base);
  Point r = identity();
  for (int bit = 255; bit >= 0; --bit) {
    r = twice(r);
    const bool ia = scalar_bit(a, bit), ib = scalar_bit(b, bit);
    if (ia && ib) r = add(r, both);
    else if (ia) r = add(r, p);
    else if (ib) r = add(r, base);
  }
  return r;
}

// The seven encodings that libsodium refuses as R and as a key, compared on
// the low 255 bits: the identity, the point of order 2, the two of order 4
// (y = 0), two of order 8, and the aliases p and p + 1 of 0 and 1.
bool has_small_order_encoding(const std::uint8_t s[32]) {
  static const std::uint8_t kSmallOrder[7][32] = {
      {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
      {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
      {0x26, 0xe8, 0x95, 0x8f, 0xc2, 0xb2, 0x27, 0xb0, 0x45, 0xc3, 0xf4, 0x89, 0xf2, 0xef, 0x98, 0xf0,
       0xd5, 0xdf, 0xac, 0x05, 0xd3, 0xc6, 0x33, 0x39, 0xb1, 0x38, 0x02, 0x88, 0x6d, 0x53, 0xfc, 0x05},
      {0xc7, 0x17, 0x6a, 0x70, 0x3d, 0x4d, 0xd8, 0x4f, 0xba, 0x3c, 0x0b, 0x76, 0x0d, 0x10, 0x67, 0x0f,
       0x2a, 0x20, 0x53, 0xfa, 0x2c, 0x39, 0xcc, 0xc6, 0x4e, 0xc7, 0xfd, 0x77, 0x92, 0xac, 0x03, 0x7a},
      {0xec, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
       0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f},
      {0xed, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
       0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f},
      {0xee, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
       0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f},
  };
  for (const auto& bad : kSmallOrder) {
    if (std::memcmp(s, bad, 31) == 0 && (s[31] & 0x7f) == bad[31]) return true;
  }
  return false;
}

// y below p: not (low 255 bits >= 2^255 - 19).
bool y_is_canonical(const std::uint8_t s[32]) {
  if ((s[31] & 0x7f) != 0x7f) return true;
  for (int i = 30; i > 0; --i) {
    if (s[i] != 0xff) return true;
  }
  return s[0] < 0xed;
}

}  // namespace

bool ed25519_public_key_is_point(const Ed25519PublicKey& key) {
  Point unused;
  return decode(curve(), key.data(), unused);
}

bool ed25519_verify(const Ed25519Signature& signature, std::span<const std::uint8_t> message,
                    const Ed25519PublicKey& key) {
  const std::uint8_t* r_bytes = signature.data();
  const Scalar s = scalar_from_bytes(signature.data() + 32);
  if (!scalar_below_l(s)) return false;
  if (has_small_order_encoding(r_bytes)) return false;
  if (!y_is_canonical(key.data()) || has_small_order_encoding(key.data())) return false;
  Point a;
  if (!decode(curve(), key.data(), a)) return false;

  Sha2Stream<Sha512Block> hash;
  hash.update(std::span<const std::uint8_t>(r_bytes, 32));
  hash.update(key);
  hash.update(message);
  const auto digest = hash.finish();
  const Scalar k = reduce_512(digest.data());

  const auto check = encode(double_scalar_mult(k, negate(a), s));
  return std::memcmp(check.data(), r_bytes, 32) == 0;
}

}  // namespace kavra::portable
