#pragma once
// The sa password's protection: the Data Protection API with the current user's key, which only the same user
// on the same machine can undo.
#include "platform/SecretStore.h"

namespace kavel::win32 {

class Win32SecretStore : public SecretStore {
 public:
  std::optional<Bytes> Protect(const Bytes& plain, const Bytes& entropy) override;
  std::optional<Bytes> Unprotect(const Bytes& blob, const Bytes& entropy) override;
};

}  // namespace kavel::win32
