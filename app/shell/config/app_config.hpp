// The application's configuration: one constant record, compiled in.
#pragma once

#include "platform.hpp"

namespace norvel {

inline constexpr std::string_view kAppIdentifier = "com.norvel.app";
inline constexpr std::string_view kProductName = "Norvel";
inline constexpr std::string_view kAppVersion = "0.3.18";

// The content security policy of every HTML document. The page talks to
// the shell through a script message channel, not a URL, so default-src and
// connect-src name no channel address.
inline constexpr std::string_view kContentSecurityPolicy =
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; "
    "style-src 'self' 'unsafe-inline'; img-src 'self' data:; font-src 'self' data:; "
    "connect-src 'self'";

// The record the framework builds the application from. The page's files
// are served from `assets`, which the framework holds beside the record.
AppConfig build_generated_config(const EmbeddedAssets& assets);

}  // namespace norvel
