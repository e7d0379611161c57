#pragma once
// The per-user secret protection of the operating system: only the same user on the same machine can
// unprotect, and only with the same entropy (bytes that the secret is bound to; none is a form of its own).
#include <cstdint>
#include <optional>
#include <vector>

namespace kavel {

using Bytes = std::vector<std::uint8_t>;

class SecretStore {
 public:
  virtual ~SecretStore() = default;
  virtual std::optional<Bytes> Protect(const Bytes& plain, const Bytes& entropy) = 0;
  // Nothing when the blob is damaged, belongs to another user or machine, or was bound to other entropy.
  virtual std::optional<Bytes> Unprotect(const Bytes& blob, const Bytes& entropy) = 0;
};

}  // namespace kavel
