// The portable cryptography as the WebAssembly build runs it (32-bit size_t,
// 128-bit products emulated): published vectors, flips, proof-of-work.
#include <cstdio>
#include <cstring>
#include <string>
#include "kavra/crypto.hpp"
#include "kavra/proof_of_work.hpp"
static int hexval(char c) { return c <= '9' ? c - '0' : c - 'a' + 10; }
template <std::size_t N> std::array<std::uint8_t, N> hex(const char* h) {
  std::array<std::uint8_t, N> a{};
  for (std::size_t i = 0; i < N; ++i) a[i] = static_cast<std::uint8_t>(hexval(h[2 * i]) * 16 + hexval(h[2 * i + 1]));
  return a;
}
int main() {
  int failures = 0;
  auto d = kavra::sha256(std::string_view("abc"));
  if (d != hex<32>("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad")) { std::puts("sha256"); ++failures; }
  std::string million(1000000, 'a');
  if (kavra::sha256(million) != hex<32>("cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0")) { std::puts("sha256 long"); ++failures; }
  auto key = hex<32>("fc51cd8e6218a1a38da47ed00230f0580816ed13ba3303ac5deb911548908025");
  auto sig = hex<64>("6291d657deec24024827e69c3abe01a30ce548a284743a445e3680d7db5ac3ac18ff9b538d16f290ae67f760984dc6594a7c15e9716ed28dc027beceea1ec40a");
  const std::uint8_t msg[2] = {0xaf, 0x82};
  if (!kavra::ed25519_verify(sig, msg, key)) { std::puts("rfc8032 test 3"); ++failures; }
  for (int i = 0; i < 64 * 8; i += 7) {
    auto bad = sig;
    bad[i / 8] ^= static_cast<std::uint8_t>(1u << (i % 8));
    if (kavra::ed25519_verify(bad, msg, key)) { std::printf("flip %d\n", i); ++failures; }
  }
  auto pow = kavra::solve_proof_of_work("abc", 16);
  if (!pow || *pow != "93803") { std::puts("pow"); ++failures; }
  std::printf("%s\n", failures == 0 ? "ok" : "FAILED");
  return failures == 0 ? 0 : 1;
}
