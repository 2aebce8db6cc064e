#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ExchangeTestUtil.h"
#include "platform/Platform.h"

namespace {

std::filesystem::path TempFile(const std::string& dir) { return testutil::ScratchDir(dir) / "JWC_TEMP.TXT"; }

TEST(Writer, EmptyBufferWritesHq) {
  TJGdata m;
  const auto file = TempFile("exchange-writer-hq");
  EXPECT_TRUE(m.SaveTempFile(xtest::U16(file)));
  EXPECT_EQ(testutil::ReadBytes(file), "hq\r\n");

  m.SendMem(u"lc1");
  m.StopJwwGaibu();
  EXPECT_EQ(m.t_MemN, 0);
  EXPECT_TRUE(m.t_Mem.empty()) << "the buffer is released";
  EXPECT_TRUE(m.SaveTempFile(xtest::U16(file)));
  EXPECT_EQ(testutil::ReadBytes(file), "hq\r\n");

  m.MojiCode = true;
  EXPECT_TRUE(m.SaveTempFile(xtest::U16(file)));
  EXPECT_EQ(testutil::ReadBytes(file), "\xEF\xBB\xBFhq\r\n");
}

// One record per line, CR LF after each, in the encoding the host used.
TEST(Writer, EncodesRecordsAsTheHostWrote) {
  TJGdata m;
  m.SendMem(u"ch 1 2 3 4 \"日本\"");
  m.SendMem(u"é€");
  m.SendMem(u"");
  const auto file = TempFile("exchange-writer-enc");

  m.MojiCode = true;
  EXPECT_TRUE(m.SaveTempFile(xtest::U16(file)));
  EXPECT_EQ(testutil::ReadBytes(file),
            "\xEF\xBB\xBF" "ch 1 2 3 4 \"\xE6\x97\xA5\xE6\x9C\xAC\"\r\n\xC3\xA9\xE2\x82\xAC\r\n\r\n");

  // The ANSI code page writes what it cannot hold as "?".
  m.MojiCode = false;
  EXPECT_TRUE(m.SaveTempFile(xtest::U16(file)));
  EXPECT_EQ(testutil::ReadBytes(file), "ch 1 2 3 4 \"\x93\xFA\x96\x7B\"\r\n??\r\n\r\n");

  // Saving again writes the same bytes; the buffer is kept.
  const std::string first = testutil::ReadBytes(file);
  EXPECT_TRUE(m.SaveTempFile(xtest::U16(file)));
  EXPECT_EQ(testutil::ReadBytes(file), first);
  EXPECT_EQ(m.t_MemN, 3);
}

// A text must never end a record early (the host would run whatever
// follows) nor carry a NUL or another control character.
TEST(Writer, ControlCharactersInTextsAreDropped) {
  TJGdata m;
  m.S_Text(0, 1, 2, 10, 0, u"a\r\nhd\rx\ny");
  m.S_Comment(u"c\r\nlg0");
  m.S_Dim(0, 0, 3, 4, 1, 1, 10, 0, u"5\nhd");
  m.S_Font(u"<f\r\nhd>");
  m.S_Text(0, 1, 2, 10, 0, std::u16string(u"n\0u\x03l\tl", 7));
  m.SendMem(u"\r\n");
  const std::vector<std::string> want = {"ch 1 2 10 0 \"ahdxy", "h#clg0", "msg", "0 0 3 4",
                                         "cs 1 1 10 0 \"5hd", "cn\"$<fhd>", "ch 1 2 10 0 \"null", ""};
  EXPECT_EQ(xtest::Records(m), want);
  const auto file = TempFile("exchange-writer-inject");
  EXPECT_TRUE(m.SaveTempFile(xtest::U16(file)));
  EXPECT_EQ(testutil::ReadBytes(file),
            "ch 1 2 10 0 \"ahdxy\r\nh#clg0\r\nmsg\r\n0 0 3 4\r\ncs 1 1 10 0 \"5hd\r\ncn\"$<fhd>\r\n"
            "ch 1 2 10 0 \"null\r\n\r\n");
}

// A failed save leaves the host's file exactly as the host wrote it.
TEST(Writer, FailedSaveKeepsTheHostsFile) {
  TJGdata m;
  m.SendMem(u"10 20 30 40");
  const auto file = TempFile("exchange-writer-fail");
  testutil::WriteBytes(file, "host input\r\n");
  platform::InjectWriteFailure(1);
  EXPECT_FALSE(m.SaveTempFile(xtest::U16(file)));
  platform::InjectWriteFailure(0);
  EXPECT_EQ(testutil::ReadBytes(file), "host input\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                          std::filesystem::directory_iterator()), 1)
      << "no temporary file is left behind";

  // A folder in the file's place is a failure too, and stays.
  const auto folder = testutil::ScratchDir("exchange-writer-folder");
  EXPECT_FALSE(m.SaveTempFile(xtest::U16(folder)));
  EXPECT_TRUE(std::filesystem::is_directory(folder));

  EXPECT_TRUE(m.SaveTempFile(xtest::U16(file)));
  EXPECT_EQ(testutil::ReadBytes(file), "10 20 30 40\r\n");
}

TEST(Writer, CommentAndArea) {
  TJGdata m;
  m.S_Comment(u"");
  m.S_Comment(u"note \"x");
  m.AreaX1 = -10.5;
  m.AreaY1 = 0;
  m.AreaX2 = 1e20;
  m.AreaY2 = 3;
  m.S_Area();
  const std::vector<std::string> want = {"h#", "h#note \"x", "hn -10.5 0 1E20 3"};
  EXPECT_EQ(xtest::Records(m), want);
}

TEST(Writer, InitPrimesTheAttributeStateOnly) {
  TJGdata m;
  m.w_FlgCol = false;
  m.w_Col = 7;
  m.w_Font = std::u16string(u"x");  // (assigning the literal trips a GCC 12 -Wrestrict false positive)
  m.w_IPNo = 3;
  m.w_CrvNo = 4;
  m.S_Init();
  EXPECT_TRUE(m.w_FlgCol);
  EXPECT_EQ(m.w_Col, 1);
  EXPECT_EQ(m.w_Font, u"<ＭＳ ゴシック>");
  EXPECT_EQ(m.w_IPNo, 3) << "the reader's own fields are left";
  EXPECT_EQ(m.w_CrvNo, 4);
}

}  // namespace
