#include "ui/win32/display/Contrast.h"

namespace kavel::win32 {

ContrastSetting ContrastSetting::OfSystem() {
  return ContrastSetting([] {
    HIGHCONTRASTW setting{};
    setting.cbSize = sizeof(setting);
    return ::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(setting), &setting, 0) != FALSE &&
           (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
  });
}

}  // namespace kavel::win32
