// What the program keeps about its user (personal events, reminder history,
// settings, the web view's storage and cache) is theirs alone: every folder
// the program makes for itself is 0700 and every file in it 0600, whatever
// the umask. Folders left wider by earlier versions are narrowed at start.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>

namespace norvel {

inline constexpr mode_t kPrivateFolderMode = 0700;
inline constexpr mode_t kPrivateFileMode = 0600;

// The whole program runs under umask 077, so that what the libraries
// write for it (WebKit's storage, cache and databases, which it makes 0755
// and 0644 under the usual umask 022) is private as well. Called first
// thing at start, before any thread exists; the user's own umask is kept
// for the files the user asks for (user_umask). Only the first call
// changes anything.
void adopt_private_umask();

// The umask the program was started with (before adopt_private_umask), or
// the current one when it was never adopted: what a file the user exports
// is made with.
mode_t user_umask();

// Makes each missing folder of `folder` (parents included, as the XDG rules
// ask for base folders) with mode 0700; folders already there are left as
// they are. False when a folder could not be made.
bool create_private_folders(const std::filesystem::path& folder);

// create_private_folders, then narrows `folder` itself to 0700 when it is
// ours and open to others, with one line on stderr. False when the folder
// is not there (or not a folder) afterwards.
bool make_private_folder(const std::filesystem::path& folder);

// Makes `folder` (0700) when it is missing, then checks that it is a folder
// of this user's, not a link, and narrows it to 0700: false otherwise. For
// a place another user must not be able to enter or stand in for (a socket,
// a file kept outside the data folder). Its parents must be there.
bool own_private_folder(const std::filesystem::path& folder);

// Narrows every folder under `root` (itself included) to 0700 and every
// file to its owner's bits alone (0644 becomes 0600), following no
// symbolic link below the root and touching only what belongs to this user. One line on
// stderr names the root and how many entries were narrowed; nothing is
// said when none was. Gives that number; a missing root gives 0.
std::size_t make_private_tree(const std::filesystem::path& root);

}  // namespace norvel
