// How values cross the boundary between the WebAssembly module and its
// loader (kavra_wasm.js), seen from the module's side.
//
// Every export returns a status, 0 for success and 1 for an error, and leaves
// its result in the one reply record, which the loader reads right after the
// call:
//   - an integer result in `value`;
//   - a list of 32-bit integers, a text, or an error text as a block of the
//     module's memory at `data` with `length` elements (integers or bytes).
//     The block is the loader's to release with `kv_free` once it has copied
//     it out.
// Text arguments arrive as (address, byte length) of UTF-8 bytes in a block
// that the loader obtained from `kv_alloc`. The module only reads the block
// during the call; the loader releases it when the call ends, whether it
// returned or stopped with a trap (an allocation that failed for lack of
// memory), so that no path leaves it behind. One export keeps its text
// block instead when it succeeds (loadEvents: see event_file_text.hpp), and
// the loader then leaves the block to it. A list of texts arrives as one
// block holding, for each text, its byte length as a little-endian 32-bit
// number followed by its bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#define KAVRA_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace kavra::wasm {

struct Reply {
  std::int32_t value = 0;
  std::uint32_t data = 0;    // address of a block the loader releases, or 0
  std::uint32_t length = 0;  // elements in that block
};

using Status = std::int32_t;
inline constexpr Status kSuccess = 0;
inline constexpr Status kFailure = 1;

Status reply_value(std::int32_t value);
Status reply_list(std::span<const std::int32_t> list);
Status reply_text(std::string_view text);
Status reply_error(std::string_view message);

// A text argument's bytes, valid for the call.
std::string_view text_argument(const std::uint8_t* data, std::uint32_t length);

// A list-of-texts argument. A block whose lengths run past its end reads as
// the texts that fit whole.
std::vector<std::string> text_list_argument(const std::uint8_t* data, std::uint32_t length, std::uint32_t count);

// Arguments that the interface declares as unsigned 8-bit (calendar code,
// month, day, week start): only the low 8 bits of the 32-bit value count.
inline std::uint8_t low_byte(std::int32_t value) { return static_cast<std::uint8_t>(value); }

}  // namespace kavra::wasm
