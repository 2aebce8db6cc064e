// A run removes the temporary files a crashed save left in DIR, and says so
// with --verbose; a fresh one stays for the save that may still own it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "ToolTestUtil.h"

namespace fs = std::filesystem;

TEST(Leftovers, RunRemovesStaleTemporaryFiles) {
  const fs::path dir = testutil::ScratchDir("app-leftovers");
  fs::create_directories(dir);
  testutil::WriteBytes(dir / "JWC_TEMP.TXT", "hq\n");
  const fs::path stale = dir / ".kx52-99999999-0.tmp", fresh = dir / ".kx52-99999999-1.tmp";
  testutil::WriteBytes(stale, "half a save");
  testutil::WriteBytes(fresh, "a save going on");
  fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::minutes(10));
  // --svg leaves DIR alone.
  apptest::Batch({u"--svg", (dir.parent_path() / "leftovers.svg").u16string(), apptest::U16(dir)});
  EXPECT_TRUE(fs::exists(stale));
  const apptest::Outcome o = apptest::Batch({u"--verbose", apptest::U16(dir)});
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(fresh));
  EXPECT_EQ(o.err.rfind("removed " + platform::EncodeUtf8(stale.u16string()) +
                            ": a temporary file left by a save that did not finish\n",
                        0),
            0u)
      << o.err;
}
