#pragma once
// Bench fixtures: the shipped workshop, and a copy of it with eight tables (the shipped
// tables plus copies of the last one in a row behind them), each able to hold a complete
// computer restored from its keys. The copy lives in a temporary assets folder that links
// everything but the scenes to the real one.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/SaveKeys.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "workshop/Table.h"
#include "workshop/TableLinks.h"

namespace kb::bench {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kTables = 8;

inline std::filesystem::path AssetsDir() { return KB_ASSETS_DIR; }

// Repeated runs report their fastest and slowest beside the mean and median.
inline void MinMax(benchmark::internal::Benchmark* b) {
  b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
      ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

// A folder removed with everything in it when the object goes.
struct TempDir {
  explicit TempDir(const std::string& name)
      : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// The workshop scene with `tables` tables: the shipped ones, then copies of the last one.
inline nlohmann::json WorkshopWithTables(int tables) {
  std::ifstream in(AssetsDir() / "scenes" / "Workshop.json");
  nlohmann::json scene = nlohmann::json::parse(in);
  for (nlohmann::json& top : scene["objects"]) {
    if (top["name"] != "Tables") continue;
    nlohmann::json& children = top["children"];
    const nlohmann::json model = children.back();
    const std::string modelName = model["name"];
    nlohmann::json& list = top["components"][0]["Tables"];
    for (int t = static_cast<int>(children.size()); t < tables; ++t) {
      const std::string name = "Table " + std::to_string(t);
      std::string text = model.dump();
      for (std::size_t at = 0; (at = text.find("Tables/" + modelName, at)) != std::string::npos;)
        text.replace(at, 7 + modelName.size(), "Tables/" + name);
      nlohmann::json copy = nlohmann::json::parse(text);
      copy["name"] = name;
      copy["position"] = {-3.0 + 2.0 * (t % 4), 0, -2.5 - 1.5 * (t / 4)};
      children.push_back(copy);
      list.push_back("Tables/" + name);
    }
  }
  return scene;
}

// An assets folder whose Workshop has `tables` tables, beside a scene with no objects
// ("Empty").
struct BenchAssets {
  explicit BenchAssets(int tables = kTables) : dir("kb-bench-assets") {
    for (const auto& entry : std::filesystem::directory_iterator(AssetsDir()))
      if (entry.path().filename() != "scenes")
        std::filesystem::create_symlink(entry.path(), dir.path / entry.path().filename());
    std::filesystem::create_directories(dir.path / "scenes");
    std::ofstream(dir.path / "scenes" / "Workshop.json") << WorkshopWithTables(tables).dump();
    std::ofstream(dir.path / "scenes" / "Empty.json") << R"({"objects": []})";
  }
  TempDir dir;
};

// The keys of a complete computer on table `t`: the case with its covers, a power supply,
// a board, two drives and two intake fans, and the board's parts.
inline std::vector<std::pair<std::string, PreferenceStore::Value>> ComputerKeys(int t) {
  const std::string i = std::to_string(t);
  return {{"CaseInstallOnTable: " + i, std::string("AeroM")},
          {"PSUInstall: " + i, 1},
          {"InstalledPSUName" + i, std::string("Volt650Bronze")},
          {"MotherboardInstall: " + i, 1},
          {"InstalledMotherboardName" + i, std::string("ForgeB4")},
          {"0SSDInstall: " + i, 1},
          {"0InstalledSSDName" + i, std::string("Rapid240")},
          {"0HDDInstall: " + i, 1},
          {"0InstalledHDDName" + i, std::string("Vault1TB")},
          {"0Fan120Install: " + i, 1},
          {"0InstalledFan120Name" + i, std::string("Whirl120")},
          {"2Fan120Install: " + i, 1},
          {"2InstalledFan120Name" + i, std::string("Whirl120")},
          // The board's parts: a liquid cooler with its radiator in the top mount, memory,
          // a graphics card behind the opened slot covers, an M.2 drive and a USB drive.
          {"CPUInstall: " + i, 1},
          {"InstalledCPUName" + i, std::string("KoraQ5Plus")},
          {"TermalPasteInstall: " + i, 1},
          {"CPUFanInstall: " + i, 1},
          {"InstalledCPUFanName" + i, std::string("Glacier240")},
          {i + "Glacier240RadiatorSlot", 0},
          {"0RAMInstall: " + i, 1},
          {"0InstalledRAMName" + i, std::string("Pulse8GBDDR4")},
          {"1RAMInstall: " + i, 1},
          {"1InstalledRAMName" + i, std::string("Pulse8GBDDR4")},
          {"0PCIInstallOnCase: " + i, 0},
          {"1PCIInstallOnCase: " + i, 0},
          {"0GPUInstall: " + i, 1},
          {"0InstalledGPUName" + i, std::string("NovaN3Lite")},
          {"0M2Install: " + i, 1},
          {"0InstalledM2Name" + i, std::string("Streak500")},
          {"0USBInstall: " + i, 1}};
}

inline void StoreComputers(PreferenceStore& prefs, int tables) {
  prefs.Transaction([&] {
    for (int t = 0; t < tables; ++t)
      for (const auto& [key, value] : ComputerKeys(t)) {
        if (const int* number = std::get_if<int>(&value)) prefs.SetInt(key, *number);
        else prefs.SetString(key, std::get<std::string>(value));
      }
  });
}

// A world on `assets` and `prefs` with a scene loaded and its first frame run.
struct Room {
  Room(const std::filesystem::path& assetsDir, PreferenceStore& prefs, const char* scene = "Workshop")
      : assets(assetsDir) {
    world.SetAssets(&assets);
    world.SetPrefs(&prefs);
    loaded = world.LoadScene(scene);
    world.Frame(kFrameSeconds);
  }
  // Every table's computer running, as after the player pressed power on each.
  void SwitchAllOn() {
    if (TableManagerBase* manager = TableManagerBase::instance.Get())
      for (const Ref<TableBase>& table : manager->Tables)
        if (auto* computer = dynamic_cast<Table*>(table.Get()); computer && !computer->ComputerIsStart) {
          computer->ignoreComponentsMising = true;
          computer->TryOnComputer();
        }
  }
  int ComputersOn() const {
    int on = 0;
    if (TableManagerBase* manager = TableManagerBase::instance.Get())
      for (const Ref<TableBase>& table : manager->Tables) on += table && table->ComputerIsStart ? 1 : 0;
    return on;
  }
  void Settle(int frames = 10) {
    for (int i = 0; i < frames; ++i) world.Frame(kFrameSeconds);
  }

  AssetLibrary assets;
  World world;
  bool loaded = false;
};

}  // namespace kb::bench
