// Tests of what passes through the windows' module variables start from zeroed variables.
#pragma once

#include <gtest/gtest.h>

#include "module_values.h"

namespace mantika::test {

class ModuleValuesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetModuleValues(); }
};

}  // namespace mantika::test
