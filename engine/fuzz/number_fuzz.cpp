// libFuzzer target: the portable number reader (the one the WebAssembly
// build uses, built here natively) against the standard library's
// from_chars on any bytes. Both must give the same error, stop at the same
// byte and read the same bits; any difference stops the run. The one
// exception is from_chars's "inf", "infinity" and "nan" forms, in any case:
// the portable reader reads decimal numbers only (all that the JSON reader
// hands it) and must refuse those texts.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "json/float_chars.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* first = reinterpret_cast<const char*>(data);
  const char* last = first + size;
  double portable = 7, standard = 7;
  const auto p = kavra::detail::portable_double_from_chars(first, last, portable);
  const auto s = std::from_chars(first, last, standard);
  if (s.ec == std::errc{} && !std::isfinite(standard)) {
    if (p.ec != std::errc::invalid_argument) __builtin_trap();
    return 0;
  }
  if (p.ec != s.ec) __builtin_trap();
  if (s.ec != std::errc::invalid_argument && p.ptr != s.ptr) __builtin_trap();
  if (std::bit_cast<std::uint64_t>(portable) != std::bit_cast<std::uint64_t>(standard)) __builtin_trap();
  return 0;
}
