// Restoring eight complete computers from their keys in an eight-table copy of the workshop
// (each table's case made again from its template, then its parts fitted as it starts),
// against reading the same keys raw from the SQLite file in the same run.

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include "bench/WorkshopRoom.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "hardware/CaseBase.h"

namespace kb::bench {
namespace {

std::vector<std::string> AllComputerKeys() {
  std::vector<std::string> keys;
  for (int t = 0; t < kTables; ++t)
    for (const auto& [key, value] : ComputerKeys(t)) keys.push_back(key);
  return keys;
}

// The tables of the room, in index order.
std::vector<Table*> Tables() {
  std::vector<Table*> tables;
  if (TableManagerBase* manager = TableManagerBase::instance.Get())
    for (const Ref<TableBase>& table : manager->Tables)
      if (auto* typed = dynamic_cast<Table*>(table.Get())) tables.push_back(typed);
  return tables;
}

struct SavedRoom {
  SavedRoom() : data("kb-bench-restore") {
    SqlitePreferenceStore prefs(File());
    StoreComputers(prefs, kTables);
  }
  std::filesystem::path File() const { return data.path / "prefs.db"; }

  BenchAssets assets;
  TempDir data;
};

void BM_RestoreEightComputers(benchmark::State& state) {
  SavedRoom saved;
  SqlitePreferenceStore prefs(saved.File());
  Room room(saved.assets.dir.path, prefs);
  if (!room.loaded) return state.SkipWithError("the workshop did not load");
  const std::vector<Table*> tables = Tables();
  for (auto _ : state) {
    state.PauseTiming();
    for (Table* table : tables)
      if (GameObject* computer = table->CaseObject()) room.world.DestroyImmediate(computer);
    state.ResumeTiming();
    for (Table* table : tables) table->RestoreSavedCase();
    room.world.Frame(kFrameSeconds);
  }
  int restored = 0;
  for (Table* table : tables) restored += table->CaseOnTable() && table->CaseOnTable()->MotherboardScript ? 1 : 0;
  if (restored != kTables) state.SkipWithError("not every computer came back");
}
BENCHMARK(BM_RestoreEightComputers)->Apply(MinMax)->Unit(benchmark::kMillisecond);

// Opening the file and reading every key of the eight computers, each by its own lookup.
void BM_ReadTheEightComputersKeysRaw(benchmark::State& state) {
  SavedRoom saved;
  const std::vector<std::string> keys = AllComputerKeys();
  std::size_t found = 0;
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(saved.File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &select, nullptr);
    found = 0;
    for (const std::string& key : keys) {
      sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (sqlite3_step(select) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_int(select, 0));
        benchmark::DoNotOptimize(sqlite3_column_text(select, 1));
        ++found;
      }
      sqlite3_reset(select);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
  }
  if (found != keys.size()) state.SkipWithError("the keys are not all in the file");
}
BENCHMARK(BM_ReadTheEightComputersKeysRaw)->Apply(MinMax)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kb::bench
