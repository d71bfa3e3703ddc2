// Standard Base64 (RFC 4648 alphabet "A-Z a-z 0-9 + /", "=" padding) as the
// package keys and signatures are written.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kavra {

// Bytes of a Base64 text, or none.
//   - Leading and trailing white space (every Unicode White_Space character,
//     as UTF-8) is ignored; white space inside the text is not.
//   - What remains must be a multiple of 4 bytes long; each group of four
//     decodes on its own: "=" only as its third or fourth character and then
//     nothing but "=" after it; one "=" gives two bytes, two give one.
//   - A padded group may stand in the middle of the text, and the bits that
//     a padded group's last character carries beyond its bytes are ignored
//     (so both "QQ==" and "QR==" are the byte 0x41).
//   - The empty text is zero bytes.
std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text);

}  // namespace kavra
