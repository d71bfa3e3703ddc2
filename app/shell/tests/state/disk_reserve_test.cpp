// The room the program keeps on the disk for its own saves: given up to a
// save that meets a full disk, so that the save lands, and made whole again
// once space returns.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>

#include "../small_disk.hpp"
#include "state/disk_reserve.hpp"
#include "state/save_retries.hpp"
#include "state/shell_state.hpp"
#include "state_test_files.hpp"

using namespace norvel;
using norvel::testing::fill_disk;
using norvel::testing::free_disk;
using norvel::testing::on_small_disk;
using norvel::testing::read_file;

namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;

std::uint64_t size_of(const std::filesystem::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

// The bytes of the disk a file holds: its allocated blocks.
std::uint64_t held_by(const std::filesystem::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_blocks) * 512 : 0;
}

std::uint64_t free_on(const std::filesystem::path& disk) {
  struct statvfs info {};
  return ::statvfs(disk.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize : 0;
}

// Takes all but `bytes` of the disk's free room with the file "filler".
void leave_free(const std::filesystem::path& disk, std::uint64_t bytes) {
  const auto free = free_on(disk);
  ASSERT_GT(free, bytes);
  const int fd = ::open((disk / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::posix_fallocate(fd, 0, static_cast<off_t>(free - bytes)), 0);
  ::close(fd);
  ASSERT_EQ(free_on(disk), bytes);
}

// `bytes` written at `offset` of `file` (made when missing), the rest left as it is: a hole where nothing was.
void write_at(const std::filesystem::path& file, std::uint64_t offset, std::uint64_t bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  const std::string data(bytes, 'r');
  EXPECT_EQ(::pwrite(fd, data.data(), data.size(), static_cast<off_t>(offset)), static_cast<ssize_t>(bytes));
  ::close(fd);
}

void make_sparse(const std::filesystem::path& file, std::uint64_t length) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(length)), 0);
  ::close(fd);
}

// A reserve file as a run, a copy or the user left it: `make` puts it at its path.
struct Shape {
  const char* name;
  std::function<void(const std::filesystem::path& file)> make;
};

PersonalEvent event(std::string id) { return {id, "Event " + id, "gregorian", 2, 11, 2027, "once", false, "09:00"}; }

// The data folder on the small disk, its reserve made and installed; the
// reserve counts the times it told that its use changed.
struct ReservedFolder {
  std::filesystem::path folder;
  std::shared_ptr<DiskReserve> reserve;
  std::atomic<int> told = 0;
  // `before` readies the folder before the start makes the reserve.
  explicit ReservedFolder(const std::filesystem::path& disk,
                          const std::function<void(const std::filesystem::path&)>& before = {})
      : folder(disk / "data") {
    std::filesystem::create_directory(folder);
    if (before) before(folder);
    reserve = std::make_shared<DiskReserve>(folder, std::vector<std::string>{"shell-state.json", "notified.json"});
    reserve->set_listener([this] { ++told; });
    EXPECT_TRUE(reserve->make());
    install_disk_reserve(reserve);
  }
  ~ReservedFolder() { install_disk_reserve(nullptr); }
};

TEST(DiskReserve, SizedForAFewSavesBetweenOneAndSixteenMiB) {
  // bytes of the served files → the reserve
  const std::pair<std::uint64_t, std::uint64_t> cases[] = {
      {0, kMiB},
      {200 * 1024, kMiB},
      {300 * 1024, 2 * kMiB},  // 1.2 MiB, in whole MiB
      {3 * kMiB, 12 * kMiB},
      {5 * kMiB, 16 * kMiB},
      {std::numeric_limits<std::uint64_t>::max(), 16 * kMiB},
  };
  for (const auto& [bytes, reserve] : cases) EXPECT_EQ(disk_reserve_size(bytes), reserve) << bytes;
}

TEST(DiskReserve, ASaveOnAFullDiskLandsInTheReserveWhichIsMadeAgainOnceSpaceReturns) {
  on_small_disk(4 * kMiB, [](const std::filesystem::path& disk) {
    ReservedFolder data(disk);
    const auto reserve_file = data.folder / kDiskReserveFile;
    EXPECT_EQ(size_of(reserve_file), kMiB);
    Store store(data.folder / "shell-state.json", ShellState{});
    ASSERT_TRUE(store.update([](ShellState& state) { state.personal = {event("a")}; }));
    fill_disk(disk);

    // Without the reserve the disk is full indeed.
    install_disk_reserve(nullptr);
    auto refused = store.update([](ShellState& state) { state.personal.push_back(event("b")); });
    ASSERT_FALSE(refused);
    EXPECT_EQ(save_cause_of(refused.error()), SaveCause::NoSpace) << refused.error();
    install_disk_reserve(data.reserve);

    EXPECT_TRUE(store.flush());
    EXPECT_NE(read_file(data.folder / "shell-state.json").find("Event b"), std::string::npos);
    EXPECT_FALSE(store.unsaved_now());
    EXPECT_TRUE(data.reserve->used());
    EXPECT_TRUE(store.personal().reserve_used);
    EXPECT_EQ(data.told.load(), 1);
    // Only a part was given up: the next saves on the full disk land too.
    const auto left = size_of(reserve_file);
    EXPECT_GT(left, 0u);
    EXPECT_LT(left, kMiB);
    for (const char* id : {"c", "d", "e"})
      EXPECT_TRUE(store.update([id](ShellState& state) { state.personal.push_back(event(id)); })) << id;
    EXPECT_NE(read_file(data.folder / "shell-state.json").find("Event e"), std::string::npos);
    EXPECT_FALSE(data.reserve->remake_if_room()) << "made again on a disk still full";

    free_disk(disk);
    EXPECT_TRUE(data.reserve->remake_if_room());
    EXPECT_EQ(size_of(reserve_file), kMiB);
    EXPECT_FALSE(data.reserve->used());
    EXPECT_FALSE(store.personal().reserve_used);
    EXPECT_EQ(data.told.load(), 2);
  });
}

TEST(DiskReserve, TheNextSaveMakesItAgainWhenTheDiskHasRoomForItAndAsMuchAgain) {
  on_small_disk(4 * kMiB, [](const std::filesystem::path& disk) {
    ReservedFolder data(disk);
    const auto state = data.folder / "shell-state.json";
    fill_disk(disk);
    ASSERT_TRUE(write_atomically(state, "{}"));
    ASSERT_TRUE(data.reserve->used());
    // Room for the reserve, but not for as much again beside it: not made.
    free_disk(disk);
    norvel::testing::write_file(disk / "filler", std::string(2 * kMiB + kMiB / 2, 'x'));
    ASSERT_TRUE(write_atomically(state, "{\"locale\":\"fa\"}"));
    EXPECT_TRUE(data.reserve->used());
    free_disk(disk);
    ASSERT_TRUE(write_atomically(state, "{\"locale\":\"en\"}"));
    EXPECT_FALSE(data.reserve->used());
    EXPECT_EQ(size_of(data.folder / kDiskReserveFile), kMiB);
  });
}

TEST(DiskReserve, AllOfItGoesToASaveBeforeTheSaveIsRefused) {
  on_small_disk(4 * kMiB, [](const std::filesystem::path& disk) {
    ReservedFolder data(disk);
    const auto state = data.folder / "shell-state.json";
    fill_disk(disk);
    // Larger than the reserve: it is given up whole, and the save still fails.
    auto written = write_atomically(state, std::string(2 * kMiB, ' '));
    ASSERT_FALSE(written);
    EXPECT_EQ(save_cause_of(written.error()), SaveCause::NoSpace) << written.error();
    EXPECT_EQ(size_of(data.folder / kDiskReserveFile), 0u);
    EXPECT_FALSE(std::filesystem::exists(state));
    EXPECT_FALSE(std::filesystem::exists(atomic_temp_path(state)));
  });
}

TEST(DiskReserve, OneRemovedBySomeoneElseIsMadeAgainOnceSpaceReturns) {
  on_small_disk(4 * kMiB, [](const std::filesystem::path& disk) {
    ReservedFolder data(disk);
    const auto state = data.folder / "shell-state.json";
    std::filesystem::remove(data.folder / kDiskReserveFile);
    fill_disk(disk);
    auto refused = write_atomically(state, "{}");
    ASSERT_FALSE(refused);
    EXPECT_EQ(save_cause_of(refused.error()), SaveCause::NoSpace) << refused.error();
    EXPECT_FALSE(data.reserve->used());
    EXPECT_TRUE(data.reserve->wants_room());
    free_disk(disk);
    ASSERT_TRUE(write_atomically(state, "{}"));
    EXPECT_EQ(size_of(data.folder / kDiskReserveFile), kMiB);
    EXPECT_FALSE(data.reserve->wants_room());
  });
}

// The loop's waits, on a disk freed at its second pause; the program ends
// when the loop sleeps again once the reserve is whole.
struct FreeingWaits final : SaveRetryWaits {
  std::filesystem::path disk;
  int pauses = 0;
  int sleeps = 0;
  bool until(const std::function<bool()>& wanted) override { return ++sleeps == 1 && wanted(); }
  bool pause(std::chrono::seconds) override {
    if (++pauses == 2) free_disk(disk);
    return true;
  }
};

TEST(DiskReserve, TheLoopMakesItAgainOnceSpaceReturnsWithoutASave) {
  on_small_disk(4 * kMiB, [](const std::filesystem::path& disk) {
    ReservedFolder data(disk);
    fill_disk(disk);
    ASSERT_TRUE(write_atomically(data.folder / "notified.json", "[]"));
    ASSERT_TRUE(data.reserve->wants_room());
    FreeingWaits waits;
    waits.disk = disk;
    run_disk_reserve_checks(*data.reserve, waits);
    EXPECT_EQ(waits.pauses, 2);
    EXPECT_EQ(waits.sleeps, 2);
    EXPECT_FALSE(data.reserve->used());
    EXPECT_EQ(size_of(data.folder / kDiskReserveFile), kMiB);
  });
}

TEST(DiskReserve, OneFromAnEarlierRunCountsAsUsedWhileTheDiskIsFull) {
  on_small_disk(4 * kMiB, [](const std::filesystem::path& disk) {
    {
      ReservedFolder data(disk);
      fill_disk(disk);
      ASSERT_TRUE(write_atomically(data.folder / "shell-state.json", "{}"));
    }
    DiskReserve again(disk / "data", {"shell-state.json"});
    EXPECT_FALSE(again.make());
    EXPECT_TRUE(again.used());
    EXPECT_TRUE(again.wants_room());
    free_disk(disk);
    DiskReserve with_room(disk / "data", {"shell-state.json"});
    EXPECT_TRUE(with_room.make());
    EXPECT_FALSE(with_room.used());
  });
}

TEST(DiskReserve, ANewOneThatARunLeftUnplacedIsRemovedAtStart) {
  on_small_disk(4 * kMiB, [](const std::filesystem::path& disk) {
    const auto folder = disk / "data";
    std::filesystem::create_directory(folder);
    auto left = folder / kDiskReserveFile;
    left += ".new";
    write_at(left, 0, kMiB);
    const auto free = free_on(disk);
    DiskReserve reserve(folder, {"shell-state.json"});
    EXPECT_TRUE(reserve.make());
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_EQ(free_on(disk), free) << "the room of the one left was not given back to the new one";
  });
}

TEST(DiskReserve, NoneWhereSomethingElseStandsInItsPlace) {
  norvel::testing::TempFolder folder;
  std::filesystem::create_directory(folder.path / kDiskReserveFile);
  DiskReserve reserve(folder.path, {"shell-state.json"});
  EXPECT_FALSE(reserve.make());
  EXPECT_FALSE(reserve.wants_room());
  EXPECT_FALSE(reserve.give_up(100));
  EXPECT_TRUE(std::filesystem::is_empty(folder.path / kDiskReserveFile));
}

// A reserve is the room it holds, not its length: one that a sparse copy or
// a restore left with holes is made whole at start, and then takes a save.
TEST(DiskReserve, OneThatHoldsLessThanItsLengthIsMadeWholeAtStartAndTakesASave) {
  const Shape shapes[] = {
      {"sparse, 2 GiB long", [](const auto& file) { make_sparse(file, 2048 * kMiB); }},
      {"sparse, as long as wanted", [](const auto& file) { make_sparse(file, kMiB); }},
      {"its first half written, the rest a hole",
       [](const auto& file) {
         write_at(file, 0, kMiB / 2);
         make_sparse(file, kMiB);
       }},
      {"its first half a hole", [](const auto& file) { write_at(file, kMiB / 2, kMiB / 2); }},
      {"a written quarter, 3 MiB long",
       [](const auto& file) {
         write_at(file, 0, kMiB / 4);
         make_sparse(file, 3 * kMiB);
       }},
  };
  on_small_disk(8 * kMiB, [&shapes](const std::filesystem::path& disk) {
    const auto folder = disk / "data";
    const auto reserve_file = folder / kDiskReserveFile;
    for (const auto& shape : shapes) {
      SCOPED_TRACE(shape.name);
      {
        ReservedFolder data(disk, [&shape](const auto& in) { shape.make(in / kDiskReserveFile); });
        EXPECT_EQ(size_of(reserve_file), kMiB);
        EXPECT_EQ(held_by(reserve_file), kMiB);
        EXPECT_FALSE(data.reserve->wants_room());
        fill_disk(disk);
        EXPECT_TRUE(write_atomically(folder / "shell-state.json", std::string(100 * 1024, ' ')));
        EXPECT_TRUE(data.reserve->used());
        free_disk(disk);
      }
      std::filesystem::remove_all(folder);
    }
  });
}

// The reserve's name linked to a file of the user's (by a copy that keeps
// hard links, say): that file keeps its bytes whatever the reserve does.
TEST(DiskReserve, AHardLinkedOneIsReplacedByAFileOfItsOwnAndTheOtherFileKeepsItsBytes) {
  const std::uint64_t sizes[] = {2'020'000, 10'809, kMiB};
  on_small_disk(16 * kMiB, [&sizes](const std::filesystem::path& disk) {
    const auto folder = disk / "data";
    const auto reserve_file = folder / kDiskReserveFile;
    const auto notes = disk / "notes";
    for (const auto size : sizes) {
      SCOPED_TRACE(size);
      std::string bytes(size, '\0');
      for (std::uint64_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
      norvel::testing::write_file(notes, bytes);
      const auto unchanged = [&](const char* when) {
        EXPECT_EQ(size_of(notes), size) << when;
        EXPECT_TRUE(read_file(notes) == bytes) << when;
      };
      {
        ReservedFolder data(disk, [&notes](const auto& in) {
          std::filesystem::create_hard_link(notes, in / kDiskReserveFile);
        });
        unchanged("after the start");
        EXPECT_EQ(std::filesystem::hard_link_count(reserve_file), 1u);
        EXPECT_EQ(held_by(reserve_file), kMiB);
        fill_disk(disk);
        EXPECT_TRUE(write_atomically(folder / "shell-state.json", "{}"));
        EXPECT_TRUE(data.reserve->used());
        unchanged("after a save in the reserve");
        free_disk(disk);
        EXPECT_TRUE(data.reserve->remake_if_room());
        unchanged("after the reserve was made again");
        EXPECT_EQ(std::filesystem::hard_link_count(reserve_file), 1u);

        // Linked while the program runs: a save on a full disk does not cut
        // it, and the next save with room gives the reserve its own file.
        std::filesystem::remove(reserve_file);
        std::filesystem::create_hard_link(notes, reserve_file);
        fill_disk(disk);
        auto refused = write_atomically(folder / "shell-state.json", std::string(200 * 1024, ' '));
        ASSERT_FALSE(refused);
        EXPECT_EQ(save_cause_of(refused.error()), SaveCause::NoSpace) << refused.error();
        EXPECT_TRUE(data.reserve->wants_room());
        unchanged("after a save on a full disk with the reserve linked");
        free_disk(disk);
        EXPECT_TRUE(write_atomically(folder / "shell-state.json", "{}"));
        EXPECT_FALSE(data.reserve->wants_room());
        EXPECT_EQ(std::filesystem::hard_link_count(reserve_file), 1u);
        EXPECT_EQ(held_by(reserve_file), kMiB);
        unchanged("after the linked reserve was replaced");
      }
      std::filesystem::remove_all(folder);
      std::filesystem::remove(notes);
      EXPECT_TRUE(std::filesystem::is_empty(disk)) << "a file of the reserve was left";
    }
  });
}

// Making the reserve at start must not be what fills the disk: it is made
// only where as much again stays free beside it.
TEST(DiskReserve, AtStartItIsMadeOnlyWhereTheDiskKeepsAsMuchAgainFree) {
  // bytes free before the start → whether the reserve is made
  const std::pair<std::uint64_t, bool> cases[] = {
      {1'150'976, false},
      {2 * kMiB - 4096, false},
      {2 * kMiB, true},
  };
  for (const auto& [free, made] : cases) {
    on_small_disk(4 * kMiB, [free = free, made = made](const std::filesystem::path& disk) {
      SCOPED_TRACE(free);
      const auto folder = disk / "data";
      std::filesystem::create_directory(folder);
      leave_free(disk, free);
      DiskReserve reserve(folder, {"shell-state.json"});
      EXPECT_EQ(reserve.make(), made);
      EXPECT_EQ(reserve.wants_room(), !made);
      EXPECT_FALSE(reserve.used());
      EXPECT_LE(free - free_on(disk), free / 2) << "the reserve took more than half of what was free";
      EXPECT_EQ(held_by(folder / kDiskReserveFile), made ? kMiB : 0);
      // Another program's write of 200 KB still lands.
      norvel::testing::write_file(disk / "other", std::string(200'000, 'o'));
      EXPECT_EQ(size_of(disk / "other"), 200'000u);
    });
  }
}

// An earlier run gave up part of the reserve, and the disk has no room to
// make it whole at start: what it holds stays, and takes the next save.
TEST(DiskReserve, OnePartlyUsedKeepsWhatItHoldsWhereTheDiskHasNoRoomAtStart) {
  const Shape shapes[] = {
      {"half of it given up", [](const auto& file) { write_at(file, 0, kMiB / 2); }},
      {"its second half a hole",
       [](const auto& file) {
         write_at(file, 0, kMiB / 2);
         make_sparse(file, kMiB);
       }},
      {"half of it written, 3 MiB long",
       [](const auto& file) {
         write_at(file, 0, kMiB / 2);
         make_sparse(file, 3 * kMiB);
       }},
  };
  for (const auto& shape : shapes) {
    on_small_disk(4 * kMiB, [&shape](const std::filesystem::path& disk) {
      SCOPED_TRACE(shape.name);
      const auto folder = disk / "data";
      const auto reserve_file = folder / kDiskReserveFile;
      std::filesystem::create_directory(folder);
      shape.make(reserve_file);
      leave_free(disk, kMiB / 2);
      DiskReserve reserve(folder, {"shell-state.json"});
      EXPECT_FALSE(reserve.make());
      EXPECT_TRUE(reserve.used());
      EXPECT_TRUE(reserve.wants_room());
      EXPECT_EQ(held_by(reserve_file), kMiB / 2);
      EXPECT_LE(size_of(reserve_file), kMiB);
      EXPECT_EQ(free_on(disk), kMiB / 2) << "the start took room it had no right to";

      fill_disk(disk);
      reserve.give_up(1000);
      EXPECT_LT(held_by(reserve_file), kMiB / 2) << "the save was given nothing";
      free_disk(disk);
      EXPECT_TRUE(reserve.remake_if_room());
      EXPECT_EQ(size_of(reserve_file), kMiB);
      EXPECT_EQ(held_by(reserve_file), kMiB);
    });
  }
}

}  // namespace
