// The room the program keeps on the disk for its own saves: given up to a
// save that meets a full disk, so that the save lands, and made whole again
// once space returns.
#include <gtest/gtest.h>

#include <sys/stat.h>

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

PersonalEvent event(std::string id) { return {id, "Event " + id, "gregorian", 2, 11, 2027, "once", false, "09:00"}; }

// The data folder on the small disk, its reserve made and installed; the
// reserve counts the times it told that its use changed.
struct ReservedFolder {
  std::filesystem::path folder;
  std::shared_ptr<DiskReserve> reserve;
  std::atomic<int> told = 0;
  explicit ReservedFolder(const std::filesystem::path& disk) : folder(disk / "data") {
    std::filesystem::create_directory(folder);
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

TEST(DiskReserve, NoneWhereSomethingElseStandsInItsPlace) {
  norvel::testing::TempFolder folder;
  std::filesystem::create_directory(folder.path / kDiskReserveFile);
  DiskReserve reserve(folder.path, {"shell-state.json"});
  EXPECT_FALSE(reserve.make());
  EXPECT_FALSE(reserve.wants_room());
  EXPECT_FALSE(reserve.give_up(100));
  EXPECT_TRUE(std::filesystem::is_empty(folder.path / kDiskReserveFile));
}

}  // namespace
