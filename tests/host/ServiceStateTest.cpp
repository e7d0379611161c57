#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/FormFixture.h"
#include "support/ModelLog.h"

namespace kavel::test {
namespace {

struct StateCase {
  std::optional<std::uint32_t> state;  // nothing: the manager, the service or the query fails
  int code;
  const wchar_t* text;
  TColor color;
};

const StateCase kStates[] = {
    {4, 1, L"Служба запущена.", clGreen},
    {1, 0, L"Служба не запущена.", clBlue},
    {std::nullopt, -1, L"Служба не найдена", clRed},
    {2, -2, L"Идет запуск службы.", clRed},
    {5, -3, L"Ожидается возобновление работы службы.", clRed},
    {6, -4, L"Идет приостановка службы.", clRed},
    {7, -5, L"Служба приостановлена.", clRed},
    {3, -6, L"Статус службы не известен", clRed},
    {0, -6, L"Статус службы не известен", clRed},
    {99, -6, L"Статус службы не известен", clRed},
};

class ServiceStateTest : public FormTest {
 protected:
  void Set(const std::wstring& name, std::optional<std::uint32_t> state) {
    if (state) {
      services.states[name] = state;
    } else {
      services.states.erase(name);
    }
  }
};

TEST_F(ServiceStateTest, MapsEveryStateToItsCode) {
  for (const StateCase& c : kStates) {
    Set(L"ZIZU", c.state);
    EXPECT_EQ(form.ServiceState(L"ZIZU"), c.code) << c.text;
  }
  services.states[L"ZIZU"] = std::nullopt;  // a query that fails for a service that exists
  EXPECT_EQ(form.ServiceState(L"ZIZU"), -1);
}

TEST_F(ServiceStateTest, EachLabelShowsTheRowOfItsServiceWhateverItShowedBefore) {
  // Each state for ZIZU on Label9 meets each state for DA_DevidederUvi on Label7, so that every colour
  // follows every other one.
  for (const StateCase& queue : kStates) {
    for (const StateCase& scheduler : kStates) {
      Set(L"ZIZU", queue.state);
      Set(L"DA_DevidederUvi", scheduler.state);
      form.RefreshServiceLabels();
      EXPECT_EQ(form.Label9.Caption.get(), queue.text);
      EXPECT_EQ(form.Label9.Font.Color.get(), queue.color) << queue.text;
      EXPECT_EQ(form.Label7.Caption.get(), scheduler.text);
      EXPECT_EQ(form.Label7.Font.Color.get(), scheduler.color) << scheduler.text;
    }
  }
}

TEST_F(ServiceStateTest, ProbesBothBeforeEitherLabelChanges) {
  Set(L"DA_DevidederUvi", 1);  // ZIZU is not installed: the second probe still runs
  ModelLog modelLog(form, log, {&form.Label7, &form.Label9});

  form.RefreshServiceLabels();

  EXPECT_EQ(log.entries,
            (std::vector<std::wstring>{L"probe ZIZU", L"probe DA_DevidederUvi", L"Label7 Служба не запущена.",
                                       L"Label9 Служба не найдена"}));
  EXPECT_EQ(form.Label7.Font.Color.get(), clBlue);
  EXPECT_EQ(form.Label9.Font.Color.get(), clRed);
}

}  // namespace
}  // namespace kavel::test
