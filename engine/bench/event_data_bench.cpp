// Reading and preparing an event-data file of 1.5 MB, the size of the
// built-in data: the work done at every start and package installation.
#include <benchmark/benchmark.h>

#include <string>

#include "kavra/event_file_layout.hpp"
#include "kavra/json_reader.hpp"
#include "kavra/prepared_event_set.hpp"

namespace {

// A file of the built-in data's shape: events of every common rule kind with
// two-language titles and texts, groups whose members name them, overrides.
std::string event_file(std::size_t target_bytes) {
  static const char* const kRules[] = {
      R"({"kind":"fixed","calendar":"jalali","month":1,"day":13})",
      R"({"kind":"fixed","calendar":"gregorian","month":12,"day":25,"eve":true})",
      R"({"kind":"nth_weekday","calendar":"gregorian","month":5,"weekday":"mon","n":-1})",
      R"({"kind":"weekday_before","weekday":"wed","before":{"calendar":"jalali","month":1,"day":1,"year_offset":1},"eve":true})",
      R"({"kind":"span","calendar":"jalali","month":1,"day":1,"days":4})",
      R"({"kind":"easter","offset":57,"orthodox":true,"until":{"month":7,"day":11}})",
      R"({"kind":"hebrew","month":7,"day":1,"days":2})",
      R"({"kind":"cycle","epoch":{"calendar":"gregorian","year":2019,"month":7,"day":18},"period":365,"offset":150})",
      R"({"kind":"panchang","festival":"diwali"})",
      R"({"kind":"chinese","month":4,"day":8})",
  };
  const std::string texts =
      R"("category":"cultural","title":{"fa":"جشن نمونه","en":"A sample feast"},)"
      R"("summary":{"fa":"این رویداد برای سنجش سرعت خواندن ساخته شده است و متنی فارسی دارد.",)"
      R"("en":"This event exists to measure how fast the data is read and prepared."},)"
      R"("description":{"fa":")" + std::string(300, 'x') + R"(","en":")" + std::string(400, 'y') +
      R"("},"sources":[{"title":"A source","url":"https://example.org/feast"}])";
  std::string events;
  std::string members;
  std::size_t count = 0;
  while (events.size() < target_bytes) {
    const std::string key = "sample-event-" + std::to_string(count);
    if (count > 0) events += ",\n";
    events += R"({"key":")" + key + R"(","rule":)" + kRules[count % std::size(kRules)] +
              R"(,"importance":2,)" + texts + "}";
    if (count > 0) members += ",";
    members += R"({"event":")" + key + R"(","level":)" + std::to_string(1 + count % 2) +
               (count % 50 == 0 ? R"(,"day_off":true,"substitute":"nearest_weekday")" : "") + "}";
    ++count;
  }
  std::string groups;
  for (const char* group : {"iran", "united-kingdom", "christianity"}) {
    if (!groups.empty()) groups += ",";
    groups += R"({"key":")" + std::string(group) + R"(","kind":"country","name":{"en":"G","fa":"گ"},"events":[)" +
              members + "]}";
  }
  return R"({"schema_version":1,"channel":"dev","package_version":0,"created_at":"2026-11-12T23:52:26Z",)"
         "\n\"events\":[\n" + events + "],\n\"overrides\":[" +
         R"({"event":"sample-event-2","year":{"calendar":"gregorian","year":2022},"action":"move",)"
         R"("date":{"calendar":"gregorian","year":2022,"month":6,"day":2},"note":{"en":"n","fa":"ن"}})" +
         "],\n\"groups\":[" + groups + "]}\n";
}

void BM_ParseEventPackage(benchmark::State& state) {
  const std::string text = event_file(1'370'000);
  for (auto _ : state) {
    auto prepared = kavra::parse_event_package(text);
    if (!prepared) state.SkipWithError(prepared.error().c_str());
    benchmark::DoNotOptimize(prepared);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseEventPackage)->Unit(benchmark::kMillisecond);

void BM_BuiltinEventSet(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(kavra::builtin_event_set());
  state.counters["bytes"] = static_cast<double>(kavra::builtin_events_text().size());
}
BENCHMARK(BM_BuiltinEventSet)->Unit(benchmark::kMillisecond);

// Checking the built-in event data's JSON without reading any record: the
// floor under every reader of the file, most of it long texts in English and
// Persian.
void BM_ScanBuiltinEventText(benchmark::State& state) {
  const std::string_view text = kavra::builtin_events_text();
  for (auto _ : state) {
    kavra::json::JsonTextSource source(text);
    if (!source.skip_value() || !source.finish()) state.SkipWithError(source.error().c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ScanBuiltinEventText)->Unit(benchmark::kMillisecond);

// What the page's engine module does with the built-in data when it loads
// it: the set read with where its parts lie, prepared, every event selected
// once and the followed groups once.
void BM_LoadBuiltinEventsWithLayout(benchmark::State& state) {
  const std::string_view text = kavra::builtin_events_text();
  for (auto _ : state) {
    kavra::EventFileLayout layout;
    auto set = kavra::read_event_set(text, layout);
    if (!set) {
      state.SkipWithError(set.error().c_str());
      break;
    }
    kavra::PreparedEventSet prepared = kavra::prepare_event_set(std::move(*set), {});
    kavra::select_all_events(prepared);
    auto all = std::move(prepared.selection);
    kavra::select_events(prepared, {"iran"}, {});
    benchmark::DoNotOptimize(all);
    benchmark::DoNotOptimize(prepared);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadBuiltinEventsWithLayout)->Unit(benchmark::kMillisecond);

}  // namespace
