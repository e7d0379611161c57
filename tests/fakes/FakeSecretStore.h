#pragma once
// Protection that only this fake can undo: a marker byte in front of the reversed bytes; bound to entropy, a
// second marker, the entropy's length in two bytes and the entropy come first. Like the system's, a value
// opens only with the entropy it was made with, none included.
#include <algorithm>
#include <cstddef>

#include "platform/SecretStore.h"

namespace kavel::test {

class FakeSecretStore : public SecretStore {
 public:
  std::optional<Bytes> Protect(const Bytes& plain, const Bytes& entropy) override {
    if (failProtect) return std::nullopt;
    Bytes blob;
    if (!entropy.empty()) {
      blob = {kBoundMarker, static_cast<std::uint8_t>(entropy.size() & 0xFF),
              static_cast<std::uint8_t>(entropy.size() >> 8)};
      blob.insert(blob.end(), entropy.begin(), entropy.end());
    }
    blob.push_back(kMarker);
    blob.insert(blob.end(), plain.rbegin(), plain.rend());
    return blob;
  }
  std::optional<Bytes> Unprotect(const Bytes& blob, const Bytes& entropy) override {
    std::size_t at = 0;
    if (!blob.empty() && blob.front() == kBoundMarker) {
      if (blob.size() < 3) return std::nullopt;
      const std::size_t length = blob[1] | (blob[2] << 8);
      if (blob.size() < 3 + length || !std::equal(entropy.begin(), entropy.end(), blob.begin() + 3,
                                                  blob.begin() + 3 + static_cast<std::ptrdiff_t>(length)))
        return std::nullopt;
      at = 3 + length;
    } else if (!entropy.empty()) {
      return std::nullopt;
    }
    if (blob.size() <= at || blob[at] != kMarker) return std::nullopt;
    return Bytes(blob.rbegin(), blob.rend() - static_cast<std::ptrdiff_t>(at) - 1);
  }

  bool failProtect = false;
  static constexpr std::uint8_t kMarker = 0xA5;
  static constexpr std::uint8_t kBoundMarker = 0xB6;
};

}  // namespace kavel::test
