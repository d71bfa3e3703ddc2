// Serving the embedded page: path lookup, media types, decompression and
// the content security policy of HTML answers.
#include <brotli/decode.h>

#include <algorithm>

#include "platform.hpp"

namespace norvel {

namespace {

const EmbeddedFile* find_file(const EmbeddedAssets& assets, std::string_view path) {
  auto it = std::lower_bound(assets.files.begin(), assets.files.end(), path,
                             [](const EmbeddedFile& file, std::string_view key) { return file.path < key; });
  if (it == assets.files.end() || it->path != path) return nullptr;
  return &*it;
}

bool ends_with(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The base policy with the table's script hashes, and the inline-script
// hashes of `document`, appended to its script-src directive.
std::string policy_for(const EmbeddedAssets& assets, std::string_view base,
                       std::string_view document) {
  std::string extra;
  for (auto hash : assets.script_hashes) (extra += ' ') += hash;
  for (const auto& entry : assets.document_hashes)
    if (entry.path == document)
      for (auto hash : entry.hashes) (extra += ' ') += hash;
  std::string policy(base);
  auto at = policy.find("script-src");
  if (at == std::string::npos) {
    if (!extra.empty()) policy += "; script-src 'self'" + extra;
    return policy;
  }
  auto end = policy.find(';', at);
  policy.insert(end == std::string::npos ? policy.size() : end, extra);
  return policy;
}

}  // namespace

std::string_view mime_type_for(std::string_view path) {
  struct Kind {
    std::string_view extension, type;
  };
  static constexpr Kind kinds[] = {
      {".html", "text/html"},       {".js", "text/javascript"},  {".mjs", "text/javascript"},
      {".css", "text/css"},         {".json", "application/json"}, {".svg", "image/svg+xml"},
      {".wasm", "application/wasm"}, {".woff2", "font/woff2"},    {".woff", "font/woff"},
      {".ttf", "font/ttf"},         {".otf", "font/otf"},        {".png", "image/png"},
      {".jpg", "image/jpeg"},       {".jpeg", "image/jpeg"},     {".gif", "image/gif"},
      {".webp", "image/webp"},      {".ico", "image/x-icon"},    {".txt", "text/plain"},
      {".xml", "application/xml"},  {".webmanifest", "application/manifest+json"},
  };
  auto slash = path.rfind('/');
  auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  for (const auto& kind : kinds)
    if (ends_with(name, kind.extension)) return kind.type;
  return "application/octet-stream";
}

std::optional<std::string> brotli_decompress(std::span<const unsigned char> stream,
                                             std::size_t size) {
  std::string out(size, '\0');
  std::size_t decoded = size;
  auto result = BrotliDecoderDecompress(stream.size(), stream.data(), &decoded,
                                        reinterpret_cast<uint8_t*>(out.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != size) return std::nullopt;
  return out;
}

std::optional<AssetResponse> serve_asset(const EmbeddedAssets& assets, std::string_view base_policy,
                                         std::string_view request_path) {
  std::string path(request_path);
  if (!path.empty() && path.back() == '/') path.pop_back();
  if (path.empty()) path = "index.html";
  if (path.front() != '/') path.insert(path.begin(), '/');

  const EmbeddedFile* file = find_file(assets, path);
  if (!file) file = find_file(assets, path + ".html");
  if (!file) file = find_file(assets, path + "/index.html");
  if (!file) file = find_file(assets, "/index.html");
  if (!file) return std::nullopt;

  auto bytes = brotli_decompress(file->brotli, file->size);
  if (!bytes) return std::nullopt;
  AssetResponse response;
  response.path = std::string(file->path);
  response.mime_type = std::string(mime_type_for(file->path));
  response.bytes = std::move(*bytes);
  if (response.mime_type == "text/html")
    response.content_security_policy = policy_for(assets, base_policy, file->path);
  return response;
}

}  // namespace norvel
