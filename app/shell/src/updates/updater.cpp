/*
 * Turns a release manifest into an offer, and an offer into an installed version. check_for_update
 * fetches and reads the manifest. download_release fetches the archive and verifies its minisign
 * signature and trusted comment. install_release unpacks the archive into a hidden staging folder,
 * renames that folder into place and swaps "current" by renaming a fresh symlink over it, then
 * prunes older folders. Updater runs these under one mutex and keeps the last offer, its id and
 * the verified archive, so download and install need the rid from the latest check.
 */
#include "updater.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "command_args.hpp"
#include "json_text.hpp"
#include "kavra/json_record.hpp"
#include "minisign.hpp"
#include "packages/package_download.hpp"
#include "platform/durable_rename.hpp"
#include "semantic_version.hpp"

namespace norvel {

namespace {

// The manifest's top level. platforms stays raw JSON, so only this platform's entry is read as a
// PlatformRecord and other platforms' entries may have any shape.
struct ManifestRecord {
  std::string version;
  std::optional<std::string> notes;
  std::optional<std::string> pub_date;
  kavra::json::JsonValue platforms;
};

// One platform's entry; both fields are required, so an entry missing either fails read_tree.
struct PlatformRecord {
  std::string url;
  std::string signature;
};

}  // namespace
}  // namespace norvel

// Field table for the JSON reader: version and platforms are required, while notes and pub_date
// are optional and stay empty when the manifest omits them.
template <>
struct kavra::json::RecordTraits<norvel::ManifestRecord> {
  static constexpr std::string_view expecting = "struct ReleaseManifest";
  static constexpr auto fields = std::make_tuple(required("version", &norvel::ManifestRecord::version),
                                                 defaulted("notes", &norvel::ManifestRecord::notes),
                                                 defaulted("pub_date", &norvel::ManifestRecord::pub_date),
                                                 required("platforms", &norvel::ManifestRecord::platforms));
};

template <>
struct kavra::json::RecordTraits<norvel::PlatformRecord> {
  static constexpr std::string_view expecting = "struct PlatformEntry";
  static constexpr auto fields = std::make_tuple(required("url", &norvel::PlatformRecord::url),
                                                 required("signature", &norvel::PlatformRecord::signature));
};

namespace norvel {

// Every error check runs before the version comparison, so a malformed manifest or a non-https url
// is an error even when its version would not be offered.
Expected<std::optional<ReleaseOffer>, std::string> read_release_manifest(std::string_view text,
                                                                         std::string_view running,
                                                                         std::string_view platform) {
  auto manifest = kavra::json::read_json<ManifestRecord>(text);
  if (!manifest) return unexpected("the release manifest cannot be read: " + manifest.error());
  auto offered = parse_semantic_version(manifest->version);
  if (!offered) return unexpected("the release manifest's version is not valid: " + manifest->version);
  auto current = parse_semantic_version(running);
  if (!current) return unexpected("the running version is not valid: " + std::string(running));
  if (manifest->platforms.type != kavra::json::JsonType::Object)
    return unexpected(std::string("the release manifest has no platforms"));
  const kavra::json::JsonValue* entry = nullptr;
  // The loop does not stop at the first match, so with duplicate platform names the last one wins.
  for (const auto& member : manifest->platforms.object)
    if (member.name == platform) entry = &member.value;
  if (!entry) return unexpected("the release manifest has no entry for " + std::string(platform));
  PlatformRecord record;
  std::string error;
  if (!kavra::json::read_tree(*entry, {}, record, error))
    return unexpected("the release manifest's entry cannot be read: " + error);
  if (!record.url.starts_with("https://")) return unexpected("the release is not served over https: " + record.url);
  // An equal or older release is no offer rather than an error. For example, running 1.2.0 with
  // manifest 1.2.0-rc.1 compares below and gives an empty optional.
  if (compare_versions(*offered, *current) <= 0) return std::optional<ReleaseOffer>();
  return std::optional<ReleaseOffer>(
      ReleaseOffer{manifest->version, record.url, record.signature, manifest->pub_date, manifest->notes});
}

namespace {

// A new client per fetch carries the time-out, the CA file and a byte cap; a client that cannot be
// made reports its error the same way a failed fetch does.
Expected<std::string, std::string> fetch(const UpdaterOptions& options, const std::string& url,
                                         std::chrono::milliseconds timeout, std::uint64_t cap) {
  PackageClient::Options client_options;
  client_options.timeout = timeout;
  client_options.ca_file = options.ca_file;
  auto client = PackageClient::create(std::move(client_options));
  if (!client) return unexpected(client.error());
  return client->fetch_limited(url, cap);
}

// A no-op when no callback is set; callers report each step only after it has succeeded.
void report(const UpdaterOptions& options, InstallStep step) {
  if (options.after_step) options.after_step(step);
}

// Flushes everything written in the folder's file system (the unpacker
// writes a release's files without a flush of each) and then the folder's
// own entries, before the next step relies on them.
void flush_file_system_of(const std::filesystem::path& folder) {
  // syncfs flushes the whole file system that holds the folder; if the folder cannot be opened,
  // only sync_folder runs. Both results are ignored, so a failed flush does not stop the install.
  if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
    (void)::syncfs(fd);
    ::close(fd);
  }
  (void)sync_folder(folder);
}

// lstat does not follow links, so a symlink in the program's place fails the check; the program
// must be a regular file with the owner's execute bit.
bool is_executable_file(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR);
}

}  // namespace

// A non-https endpoint or a failed fetch only moves on to the next endpoint. The first manifest
// actually fetched decides the answer, even if it cannot be read; the last error is returned only
// when no fetch succeeded.
Expected<std::optional<ReleaseOffer>, std::string> check_for_update(const UpdaterOptions& options) {
  if (options.endpoints.empty()) return unexpected(std::string("no release endpoint is configured"));
  std::string last_error;
  for (const auto& endpoint : options.endpoints) {
    if (!endpoint.starts_with("https://")) {
      last_error = "the release endpoint is not https: " + endpoint;
      continue;
    }
    auto text = fetch(options, endpoint, options.timeout, options.max_manifest_bytes);
    if (!text) {
      last_error = text.error();
      continue;
    }
    auto offer = read_release_manifest(*text, options.running_version, kUpdatePlatform);
    // A newer release that the installation already holds or has passed becomes no offer rather
    // than an error.
    if (offer && *offer && !check_installable_version((*offer)->version, options.running_version, options.install))
      return std::optional<ReleaseOffer>();
    return offer;
  }
  return unexpected(last_error);
}

std::string release_file_name(std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  const auto slash = url.rfind('/');
  return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

// Both versions must parse. An equal version is refused, as is an older one.
Expected<void, std::string> check_newer_version(std::string_view version, std::string_view running) {
  auto offered = parse_semantic_version(version);
  if (!offered) return unexpected("not a valid version: " + std::string(version));
  auto current = parse_semantic_version(running);
  if (!current) return unexpected("the running version is not valid: " + std::string(running));
  if (compare_versions(*offered, *current) <= 0)
    return unexpected("version " + std::string(version) + " is not newer than the running version " +
                      std::string(running));
  return {};
}

Expected<void, std::string> check_installable_version(std::string_view version, std::string_view running,
                                                      const std::optional<ReleaseInstall>& install) {
  if (auto newer = check_newer_version(version, running); !newer) return newer;
  if (!install) return {};
  const auto offered = parse_semantic_version(version);  // valid: checked above
  const InstalledVersions installed = installed_versions(*install);
  // current uses <=, so the version "current" already names counts as installed.
  if (installed.current && compare_versions(*offered, *parse_semantic_version(*installed.current)) <= 0)
    return unexpected("version " + std::string(version) + " is not newer than the installed version " +
                      *installed.current);
  // Folders use < instead, so a folder of the offered version itself passes; install_release
  // replaces such a folder.
  for (const auto& folder : installed.folders)
    if (compare_versions(*offered, *parse_semantic_version(folder)) < 0)
      return unexpected("version " + std::string(version) + " is older than the installed version " + folder);
  return {};
}

Expected<void, std::string> verify_release(std::string_view pubkey, const ReleaseOffer& offer,
                                           std::string_view archive) {
  auto key = parse_minisign_public_key(pubkey);
  if (!key) return unexpected(key.error());
  auto signature = parse_minisign_signature(offer.signature);
  if (!signature) return unexpected(signature.error());
  if (auto verified = verify_minisign(*key, *signature, archive); !verified) return unexpected(verified.error());
  // Only now is the comment the key's word; it must name this very release.
  const SignedRelease signed_for = signed_release(*signature);
  const std::string file = release_file_name(offer.url);
  // A genuine signature counts only if its trusted comment names both this file and this version;
  // matching one of the two is refused.
  if (signed_for.file != file || signed_for.version != offer.version) {
    // Empty comment fields read as "no file" or "no version" in the refusal, so the message never
    // has a blank gap.
    auto named = [](const std::string& text, std::string_view missing) { return text.empty() ? std::string(missing) : text; };
    return unexpected("the signature is for " + named(signed_for.file, "no file") + " " +
                      named(signed_for.version, "no version") + ", not for " + file + " " + offer.version);
  }
  return {};
}

Expected<std::string, std::string> download_release(const UpdaterOptions& options, const ReleaseOffer& offer) {
  if (auto newer = check_installable_version(offer.version, options.running_version, options.install); !newer)
    return unexpected(newer.error());
  // Read before the download, so that an unusable key or signature costs none.
  if (auto key = parse_minisign_public_key(options.pubkey); !key) return unexpected(key.error());
  if (auto signature = parse_minisign_signature(offer.signature); !signature) return unexpected(signature.error());
  // The archive gets ten times the manifest's time-out and its own byte cap.
  auto archive = fetch(options, offer.url, options.timeout * 10, options.max_archive_bytes);
  if (!archive) return unexpected(archive.error());
  // Downloaded is reported before verification, so a test sees the download even when the check
  // then refuses the archive.
  report(options, InstallStep::Downloaded);
  if (auto verified = verify_release(options.pubkey, offer, *archive); !verified) return unexpected(verified.error());
  report(options, InstallStep::Verified);
  // The bytes leave only after verify_release has accepted them.
  return std::move(*archive);
}

Expected<void, std::string> install_release(const UpdaterOptions& options, const std::string& version,
                                            std::string_view archive) {
  if (!options.install) return unexpected(std::string("updates are not available for this installation"));
  // The version names a folder: only a valid version, whose characters
  // are letters, digits, ".", "-" and "+", may.
  if (!parse_semantic_version(version)) return unexpected("not a valid version: " + version);
  if (auto newer = check_installable_version(version, options.running_version, options.install); !newer)
    return unexpected(newer.error());
  const ReleaseInstall& install = *options.install;
  // Parsed again for the pruning below; the check above has already proved that it parses.
  const auto target_version = parse_semantic_version(version);
  const auto root = install.root;
  const auto target = install.version_folder(version);
  // The hidden name begins with "." and ends with ".partial", the same shape the cleanup loop
  // recognises as left-over staging.
  const auto staging = root / ("." + std::string(kReleaseFolderPrefix) + version + ".partial");
  const auto link = root / kCurrentLink;
  std::error_code error;
  // Undoes only the staging folder. Once staging has been renamed into place it no longer exists,
  // so later failures return without this.
  auto fail = [&](const std::string& text) -> Expected<void, std::string> {
    std::error_code ignored;
    std::filesystem::remove_all(staging, ignored);
    return unexpected(text);
  };

  // Staging left by an earlier attempt is cleared first; create_directory returns false when the
  // folder already exists, which counts as failure.
  std::filesystem::remove_all(staging, error);
  if (error || !std::filesystem::create_directory(staging, error) || error)
    return fail("cannot make the staging folder: " + error.message());
  if (auto unpacked = unpack_release_archive(archive, staging, options.unpack); !unpacked)
    return fail(unpacked.error());
  // The unpacker judges each link as it comes; a link written later can
  // still turn an earlier one outward, so the whole folder is judged again.
  if (auto inside = check_links_resolve_inside(staging); !inside) return fail(inside.error());
  // Refuses a release that would leave the installation without a runnable program.
  if (!is_executable_file(staging / install.program_name))
    return fail("the release does not hold the program " + install.program_name);
  // Flushes the unpacked files before the rename, so a crash cannot leave a placed folder whose
  // files were never written.
  flush_file_system_of(staging);
  report(options, InstallStep::Unpacked);

  // read_symlink yields an empty path when "current" is missing, so that case falls through. A
  // match means an earlier attempt already switched, and the live folder must not be removed.
  if (std::filesystem::read_symlink(link, error) == target.filename()) {
    std::filesystem::remove_all(staging, error);  // an earlier attempt got as far as the switch
    return {};
  }
  // std::filesystem::rename cannot replace a non-empty folder, so a stale target is removed first.
  std::filesystem::remove_all(target, error);  // a folder left by an interrupted attempt
  std::filesystem::rename(staging, target, error);
  if (error) return fail("cannot put the release in place: " + error.message());
  (void)sync_folder(root);
  report(options, InstallStep::Placed);

  // The link names only the folder, so it resolves relative to root. Renaming it over "current"
  // replaces the link in one step, so "current" always names some whole version.
  const auto fresh_link = root / ".current.new";
  // Clears a link left by an interrupted attempt, since create_symlink fails on an existing name.
  std::filesystem::remove(fresh_link, error);
  std::filesystem::create_symlink(target.filename(), fresh_link, error);
  // The placed folder is kept on failure; a later attempt removes and replaces it.
  if (error) return unexpected("cannot link the release: " + error.message());
  report(options, InstallStep::Linked);
  std::filesystem::rename(fresh_link, link, error);  // the switch: one atomic rename
  if (error) return unexpected("cannot switch to the release: " + error.message());
  (void)sync_folder(root);
  report(options, InstallStep::Switched);

  // Older versions and interrupted staging go; the running version stays
  // until the next update. Only what is known to be below the new version
  // goes: a folder of another name, or of a newer version (made meanwhile
  // by another installation), stays.
  auto below_target = [&](const std::string& folder_name) {
    // version_of_folder yields none for names that are not version folders, and those are never
    // removed.
    const auto folder_version = version_of_folder(folder_name);
    return folder_version && compare_versions(*parse_semantic_version(*folder_version), *target_version) < 0;
  };
  // If root cannot be listed the loop does not run and the install still succeeds, since the
  // switch is already done.
  for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
    const std::string name = entry.path().filename().string();
    // The folder the program runs from stays even when it is older, until the next update.
    const bool version_folder = below_target(name) && entry.path() != install.running_folder;
    const std::string partial = ".partial";
    // For ".X.partial", substr drops the leading "." and the 8-character ".partial", then judges X
    // as a folder name. The current staging name is matched directly.
    const bool left_staging = name.starts_with('.') && name.ends_with(partial) &&
                              (name == staging.filename().string() ||
                               below_target(name.substr(1, name.size() - 1 - partial.size())));
    std::error_code ignored;
    // Symlinks are never removed here, only real directories.
    if ((version_folder || left_staging) && !entry.is_symlink(ignored) && entry.is_directory(ignored))
      std::filesystem::remove_all(entry.path(), ignored);
  }
  return {};
}

// The installation is looked up once, when the options are made; with none, every request is
// refused by available().
UpdaterOptions Updater::options_for(const AppConfig& config) {
  UpdaterOptions options;
  options.endpoints = config.updater.endpoints;
  options.pubkey = config.updater.pubkey;
  options.running_version = config.version;
  options.install = find_release_install();
  return options;
}

Expected<void, std::string> Updater::available() const {
  if (!options_.install) return unexpected(std::string("updates are not available for this installation"));
  if (options_.pubkey.empty()) return unexpected(std::string("no release key is configured"));
  return {};
}

// Each offer gets a new id, and any previous archive is dropped because it belongs to the old
// offer. No offer clears both and replies with the JSON text null.
Expected<std::string, std::string> Updater::check() {
  std::lock_guard lock(mutex_);
  if (auto ready = available(); !ready) return unexpected(ready.error());
  auto offer = check_for_update(options_);
  if (!offer) return unexpected(offer.error());
  if (!*offer) {
    offer_.reset();
    downloaded_.reset();
    return std::string("null");
  }
  offer_ = **offer;
  downloaded_.reset();
  ++offer_id_;
  JsonText out;
  out.begin_object();
  out.key("rid").unsigned_integer(offer_id_);
  out.key("currentVersion").string(options_.running_version);
  out.key("version").string(offer_->version);
  out.key("date").optional_string(offer_->date);
  out.key("body").optional_string(offer_->notes);
  out.end_object();
  return out.take();
}

// The rid must match the latest offer, so an id from before a newer check is refused.
Expected<void, std::string> Updater::download(std::uint32_t rid) {
  std::lock_guard lock(mutex_);
  if (auto ready = available(); !ready) return unexpected(ready.error());
  if (!offer_ || rid != offer_id_) return unexpected("no update with id " + std::to_string(rid));
  auto archive = download_release(options_, *offer_);
  if (!archive) return unexpected(archive.error());
  // Only an archive that download_release has verified is kept.
  downloaded_ = std::move(*archive);
  return {};
}

Expected<void, std::string> Updater::install(std::uint32_t rid) {
  std::lock_guard lock(mutex_);
  if (auto ready = available(); !ready) return unexpected(ready.error());
  if (!offer_ || rid != offer_id_ || !downloaded_) return unexpected("no downloaded update with id " + std::to_string(rid));
  // The archive is dropped whether the install succeeds or fails, so a retry needs a fresh
  // download.
  auto installed = install_release(options_, offer_->version, *downloaded_);
  downloaded_.reset();
  return installed;
}

// The Updater is made on first use and lives in the App's state, which is why the task can hold a
// reference to it. The request moves into a shared pointer so the task owns it.
void run_updater_command(CommandRequest& request) {
  App& app = *request.app;
  if (!app.try_state<Updater>()) app.manage_new<Updater>(Updater::options_for(app.config()));
  Updater& updater = app.state<Updater>();
  auto moved = std::make_shared<CommandRequest>(std::move(request));
  app.spawn([moved, &updater] {
    // The command name is the part after '|'. If there is no '|', find returns npos, and npos + 1
    // wraps to 0, so the whole name is used.
    const std::string name = moved->name.substr(moved->name.find('|') + 1);
    CommandArgs args(*moved);
    Expected<std::string, std::string> reply = std::string("null");
    if (name == "check") {
      reply = updater.check();
    } else if (auto rid = args.required<std::uint32_t>("rid"); !rid) {
      reply = unexpected(rid.error());
    } else {
      Expected<void, std::string> done;
      if (name == "download" || name == "download_and_install") done = updater.download(*rid);
      // In download_and_install the install runs only if the download succeeded; success answers
      // "null".
      if (done && (name == "install" || name == "download_and_install")) done = updater.install(*rid);
      if (!done) reply = unexpected(done.error());
    }
    if (reply) moved->responder.resolve(std::move(*reply));
    else moved->responder.reject(reply.error());
  });
}

}  // namespace norvel
