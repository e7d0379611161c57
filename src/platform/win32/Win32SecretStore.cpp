#include "platform/win32/Win32SecretStore.h"

#include "platform/win32/WindowsApi.h"

#include "platform/UniqueHandle.h"

namespace kavel::win32 {

namespace {

void FreeLocal(BYTE* bytes) {
  ::LocalFree(bytes);
}
// The output of the protection functions, allocated by the system with LocalAlloc.
using LocalBytes = UniqueHandle<BYTE*, &FreeLocal, &NullOf<BYTE*>>;

// An empty input still points somewhere: the functions refuse a null pointer even for no bytes.
DATA_BLOB BlobOf(const Bytes& bytes) {
  static const BYTE kNothing = 0;
  return DATA_BLOB{static_cast<DWORD>(bytes.size()),
                   const_cast<BYTE*>(bytes.empty() ? &kNothing : bytes.data())};
}

// No entropy is a null pointer: the form that was protected without any.
struct Entropy {
  explicit Entropy(const Bytes& bytes) : blob(BlobOf(bytes)), pointer(bytes.empty() ? nullptr : &blob) {}
  Entropy(const Entropy&) = delete;  // the pointer points into this object
  Entropy& operator=(const Entropy&) = delete;
  DATA_BLOB blob;
  DATA_BLOB* pointer;
};

}  // namespace

std::optional<Bytes> Win32SecretStore::Protect(const Bytes& plain, const Bytes& entropy) {
  DATA_BLOB in = BlobOf(plain);
  Entropy optional(entropy);
  DATA_BLOB out{};
  // Never a dialog: the tool writes its settings while closing, with nobody to answer one.
  if (!::CryptProtectData(&in, nullptr, optional.pointer, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &out)) {
    return std::nullopt;
  }
  const LocalBytes owner(out.pbData);
  return Bytes(out.pbData, out.pbData + out.cbData);
}

std::optional<Bytes> Win32SecretStore::Unprotect(const Bytes& blob, const Bytes& entropy) {
  DATA_BLOB in = BlobOf(blob);
  Entropy optional(entropy);
  DATA_BLOB out{};
  if (!::CryptUnprotectData(&in, nullptr, optional.pointer, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                            &out)) {
    return std::nullopt;
  }
  const LocalBytes owner(out.pbData);
  return Bytes(out.pbData, out.pbData + out.cbData);
}

}  // namespace kavel::win32
