#pragma once
// The per-user secret protection of the operating system: only the same user on the same machine can
// unprotect.
#include <cstdint>
#include <optional>
#include <vector>

namespace kavel {

using Bytes = std::vector<std::uint8_t>;

class SecretStore {
 public:
  virtual ~SecretStore() = default;
  virtual std::optional<Bytes> Protect(const Bytes& plain) = 0;
  // Nothing when the blob is damaged or belongs to another user or machine.
  virtual std::optional<Bytes> Unprotect(const Bytes& blob) = 0;
};

}  // namespace kavel
