#include <benchmark/benchmark.h>
#include <sodium.h>

#include <string>

#include "kavra/package.hpp"

namespace {

// A manifest of 20 files signed with a key made here.
struct SignedManifest {
  std::string text;
  std::string keys;
  kavra::json::JsonValue tree;
};

const SignedManifest& fixture() {
  static const SignedManifest m = [] {
    SignedManifest out;
    if (sodium_init() < 0) std::abort();
    unsigned char pk[32], sk[64], seed[32] = {4};
    crypto_sign_seed_keypair(pk, sk, seed);
    std::string body = R"({"schema_version":1,"package_version":3,"channel":"stable","seq":99,)"
                       R"("created_at":"2026-11-12T23:52:26Z","min_app_version":"1.0","files":[)";
    for (int i = 0; i < 20; ++i) {
      if (i > 0) body += ',';
      body += R"({"name":"file-)" + std::to_string(i) + R"(.json","sha256":")" + std::string(64, 'a') +
              R"(","bytes":)" + std::to_string(1000 * i) + "}";
    }
    body += "]}";
    std::string error;
    kavra::json::parse_json(body, out.tree, error);
    const std::string message = kavra::signed_manifest_message("stable", 99, *kavra::manifest_digest(out.tree));
    unsigned char sig[64];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(message.data()), message.size(), sk);
    char b64[128];
    sodium_bin2base64(b64, sizeof b64, sig, 64, sodium_base64_VARIANT_ORIGINAL);
    char pk64[64];
    sodium_bin2base64(pk64, sizeof pk64, pk, 32, sodium_base64_VARIANT_ORIGINAL);
    out.text = body.substr(0, body.size() - 1) + R"(,"key_id":"k","signature":"ed25519:)" + b64 + "\"}";
    out.keys = std::string(R"([{"id":"k","public":")") + pk64 + "\"}]";
    return out;
  }();
  return m;
}

void BM_ManifestDigest20Files(benchmark::State& state) {
  const auto& m = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(kavra::manifest_digest(m.tree));
}
BENCHMARK(BM_ManifestDigest20Files);

void BM_VerifyManifest20Files(benchmark::State& state) {
  const auto& m = fixture();
  if (!kavra::verify_manifest(m.text, m.keys, "1.0", "stable")) state.SkipWithError("does not verify");
  for (auto _ : state) benchmark::DoNotOptimize(kavra::verify_manifest(m.text, m.keys, "1.0", "stable"));
}
BENCHMARK(BM_VerifyManifest20Files);

}  // namespace
