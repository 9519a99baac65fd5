#pragma once
// The game's one source of chance. Tests seed it to make draws repeatable.

#include <cstdint>
#include <random>

namespace kb {

class Random {
 public:
  static void Seed(std::uint32_t seed) { Engine().seed(seed); }

  // Uniform in [min, max].
  static float Range(float min, float max) {
    return std::uniform_real_distribution<float>(min, max)(Engine());
  }
  // A whole number from min to max, both included.
  static int Range(int min, int max) { return std::uniform_int_distribution<int>(min, max)(Engine()); }

 private:
  static std::mt19937& Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
  }
};

}  // namespace kb
