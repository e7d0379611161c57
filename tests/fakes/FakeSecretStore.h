#pragma once
// Protection that only this fake can undo: a marker byte in front of the reversed bytes.
#include <algorithm>

#include "platform/SecretStore.h"

namespace kavel::test {

class FakeSecretStore : public SecretStore {
 public:
  std::optional<Bytes> Protect(const Bytes& plain) override {
    if (failProtect) return std::nullopt;
    Bytes blob(plain.rbegin(), plain.rend());
    blob.insert(blob.begin(), kMarker);
    return blob;
  }
  std::optional<Bytes> Unprotect(const Bytes& blob) override {
    if (blob.empty() || blob.front() != kMarker) return std::nullopt;
    return Bytes(blob.rbegin(), blob.rend() - 1);
  }

  bool failProtect = false;
  static constexpr std::uint8_t kMarker = 0xA5;
};

}  // namespace kavel::test
