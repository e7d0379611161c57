#pragma once
// A TForm1 wired to fakes of every port, for tests that drive handlers and read the model.
#include <gtest/gtest.h>

#include "app/Unit1.h"
#include "fakes/FakePlatform.h"

namespace kavel::test {

// The platform is a base so that it is built before the form that refers to it.
class FormTest : public ::testing::Test, protected FakePlatform {
 protected:
  TForm1 form{nullptr, ports};
};

}  // namespace kavel::test
