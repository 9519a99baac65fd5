// kb_soak: long checks that play the game.
//   kb_soak monkey [--seed S] [--steps N] [--restart-every N] [--data-dir DIR] [--assets DIR] [--trace]
//   kb_soak kill   [--seed S] [--kills N] [--data-dir DIR]
// Exit 0 when every check held, 1 when one broke (printed with how to replay it), 2 for bad
// arguments.

#include <iostream>
#include <string>
#include <vector>

#include "app/runner/Script.h"
#include "engine/log/Log.h"
#include "tests/soak/KillTest.h"
#include "tests/soak/MonkeySoak.h"

namespace {

int Usage() {
  std::cerr << "usage: kb_soak monkey [--seed S] [--steps N] [--restart-every N] [--data-dir DIR] [--assets DIR] [--trace]\n"
               "       kb_soak kill [--seed S] [--kills N] [--data-dir DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || (args[0] != "monkey" && args[0] != "kill")) return Usage();
  kb::soak::MonkeyOptions monkey;
  kb::soak::KillOptions kill;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--trace") {
      monkey.trace = true;
      continue;
    }
    if (i + 1 >= args.size()) return Usage();
    const std::string& flag = args[i];
    const std::string& value = args[++i];
    std::size_t number = 0;
    const bool isNumber = kb::ParseNumber(value, number);
    if (flag == "--seed" && isNumber) monkey.seed = kill.seed = number;
    else if (flag == "--steps" && isNumber) monkey.steps = static_cast<long>(number);
    else if (flag == "--restart-every" && isNumber) monkey.restartEvery = static_cast<long>(number);
    else if (flag == "--kills" && isNumber) kill.kills = static_cast<int>(number);
    else if (flag == "--data-dir") monkey.dataDir = kill.dataDir = value;
    else if (flag == "--assets") monkey.assetsDir = value;
    else return Usage();
  }
  // The log is kept in memory for the game's own look-ups; echoed, a long soak would flood.
  kb::Log::Clear();
  if (args[0] == "monkey") return kb::soak::RunMonkey(monkey, std::cout);
  return kb::soak::RunKillTest(kill, std::cout);
}
