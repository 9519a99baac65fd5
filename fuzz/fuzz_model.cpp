// Part model files (.glb) as the model reader takes them; what reads is thrown away.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/assets/ModelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  kb::ReadModel(std::span<const std::uint8_t>(data, size), error);
  return 0;
}
