#pragma once
// For authored data files that hold no references to objects (the catalogue, the shop's
// pages): any reference in them is an error of the file.

#include <string>

#include "engine/fields/JsonFields.h"

namespace kb {

class NoReferences final : public RefCodec {
 public:
  explicit NoReferences(std::string what) : what_(std::move(what)) {}
  nlohmann::json Encode(const RefBase&) override { return nullptr; }
  bool Decode(const nlohmann::json&, RefBase&, const RefKind&, std::string& error) override {
    error = what_ + " holds no references";
    return false;
  }

 private:
  std::string what_;
};

}  // namespace kb
