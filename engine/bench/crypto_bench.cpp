#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kavra/crypto.hpp"
#include "kavra/portable_crypto.hpp"
#include "kavra/proof_of_work.hpp"

namespace {

// A fixed key and signature (the first RFC 8032 test vector: empty message).
const kavra::Ed25519PublicKey kKey = {
    0xd7, 0x5a, 0x98, 0x01, 0x82, 0xb1, 0x0a, 0xb7, 0xd5, 0x4b, 0xfe, 0xd3, 0xc9, 0x64, 0x07, 0x3a,
    0x0e, 0xe1, 0x72, 0xf3, 0xda, 0xa6, 0x23, 0x25, 0xaf, 0x02, 0x1a, 0x68, 0xf7, 0x07, 0x51, 0x1a};
const kavra::Ed25519Signature kSig = {
    0xe5, 0x56, 0x43, 0x00, 0xc3, 0x60, 0xac, 0x72, 0x90, 0x86, 0xe2, 0xcc, 0x80, 0x6e, 0x82, 0x8a,
    0x84, 0x87, 0x7f, 0x1e, 0xb8, 0xe5, 0xd9, 0x74, 0xd8, 0x73, 0xe0, 0x65, 0x22, 0x49, 0x01, 0x55,
    0x5f, 0xb8, 0x82, 0x15, 0x90, 0xa3, 0x3b, 0xac, 0xc6, 0x1e, 0x39, 0x70, 0x1c, 0xf9, 0xb4, 0x6b,
    0xd2, 0x5b, 0xf5, 0xf0, 0x59, 0x5b, 0xbe, 0x24, 0x65, 0x51, 0x41, 0x43, 0x8e, 0x7a, 0x10, 0x0b};

void BM_Ed25519VerifyBuild(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(kavra::ed25519_verify(kSig, {}, kKey));
}
BENCHMARK(BM_Ed25519VerifyBuild);

void BM_Ed25519VerifyPortable(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(kavra::portable::ed25519_verify(kSig, {}, kKey));
}
BENCHMARK(BM_Ed25519VerifyPortable);

void BM_Sha256Build(benchmark::State& state) {
  const std::string data(static_cast<std::size_t>(state.range(0)), 'x');
  for (auto _ : state) benchmark::DoNotOptimize(kavra::sha256(data));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Sha256Build)->Arg(64)->Arg(1 << 20);

void BM_Sha256Portable(benchmark::State& state) {
  const std::vector<std::uint8_t> data(static_cast<std::size_t>(state.range(0)), 'x');
  for (auto _ : state) benchmark::DoNotOptimize(kavra::portable::sha256(data));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Sha256Portable)->Arg(64)->Arg(1 << 20);

// About 2^16 digests per solve.
void BM_ProofOfWork16(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(kavra::solve_proof_of_work("abc", 16));
}
BENCHMARK(BM_ProofOfWork16)->Unit(benchmark::kMillisecond);

}  // namespace
