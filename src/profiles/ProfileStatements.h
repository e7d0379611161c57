#pragma once
// The statements of the profile table and of the save button, by name, so that whatever else sends them
// (the database tests, the benchmark) sends these very texts.
#include <string>

namespace kavel::profiles {

// The seven columns of the profiles whose PROFILEID matches the one bound text parameter with LIKE.
inline constexpr wchar_t kSelectProfiles[] =
    L"SELECT PROFILEID, SCANNER, SCANNERDEVICENAME, FISCALPRINTER, FISCALPRINTERDEVICENAME, SCALE, "
    L"SCALEDEVICENAME FROM RETAILHARDWAREPROFILE WHERE PROFILEID LIKE ?";

// The parameter of kSelectProfiles for an index: the ids that contain it. Wildcards typed in the index keep
// their LIKE meaning.
inline std::wstring ProfileIdPattern(const std::wstring& index) {
  return L"%" + index + L"%";
}

// One row written back. Bound in this order: SCANNER, SCANNERDEVICENAME, FISCALPRINTER,
// FISCALPRINTERDEVICENAME, SCALE, SCALEDEVICENAME, then the PROFILEID of the rows it applies to.
inline constexpr wchar_t kUpdateProfile[] =
    L"UPDATE RETAILHARDWAREPROFILE SET SCANNER = ?, SCANNERDEVICENAME = ?, FISCALPRINTER = ?, "
    L"FISCALPRINTERDEVICENAME = ?, SCALE = ?, SCALEDEVICENAME = ? WHERE PROFILEID = ?";

}  // namespace kavel::profiles
