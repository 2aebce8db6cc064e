#include <gtest/gtest.h>

#include "platform/Platform.h"

int main(int argc, char** argv) {
  // A crashing test must fail the run, not wait for someone to close a dialog.
  platform::SuppressErrorDialogs();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
