#pragma once
// Shader programs built the first time a key asks for them, then kept: variants of one source
// that cost nothing until a frame needs them.

#include <map>
#include <string>
#include <utility>

#include "frontend/gl/Program.h"

namespace kb::gl {

template <class Key>
class ProgramCache {
 public:
  // The program for `key`; on the first ask, built from the {vertex, fragment} sources `sources()` returns.
  template <class Sources>
  Program& Get(const Key& key, Sources sources) {
    auto it = programs_.find(key);
    if (it == programs_.end()) {
      const std::pair<std::string, std::string> source = sources();
      it = programs_.try_emplace(key, source.first.c_str(), source.second.c_str()).first;
    }
    return it->second;
  }

 private:
  std::map<Key, Program> programs_;
};

}  // namespace kb::gl
