// The whole tool on a folder of the in-memory file system, as kx52-batch runs it, with the checks
// that hold for any input: the host's file either rewritten well formed or
// left exactly as it was, a refusal only with one of its messages, a complete
// settings file after every confirmed run, no temporary file left behind.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/ExeDir.h"
#include "dialog/MemoryControls.h"
#include "dialog/Unit1.h"
#include "fuzz/FuzzFiles.h"
#include "platform/Encoding.h"
#include "platform/MemoryFiles.h"

namespace fuzzflow {

[[noreturn]] inline void Broken(const std::string& what) {
  std::fprintf(stderr, "INVARIANT BROKEN: %s\n", what.c_str());
  std::abort();
}

// An ordinary host file: a picked dimension extension line and points 1 to 4.
inline std::string OrdinaryHost() {
  return "hs 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100\r\n"
         "lg0\r\nly0\r\nlc2\r\nlt1\r\nlw1\r\ncn3\r\nz3\r\n0 0 0 100\r\n"
         "hp1 0 0\r\nhp2 100 0\r\nhp3 50 120\r\nhp4 50 125\r\n";
}

// Settings that pass every check (text type 0, the host's current one).
inline std::string OrdinarySettings() {
  return "\xEF\xBB\xBF"
         "50\r\n60\r\n0\r\n0\r\n0\r\n3\r\n2\r\n1\r\n\r\n\r\n0.5\r\n2\r\n2\r\n3\r\n15\r\n2\r\n0\r\n0\r\n0\r\n0\r\n"
         "0\r\n0\r\n";
}

// Well formed: the byte-order mark exactly when `utf8`, CR LF after every
// record, "hd" first, no NUL and no non-finite number (a text record's
// characters are the user's prefix and suffix too, and may spell "INF", as may
// a font name).
inline std::string CheckAnswer(std::string_view bytes, bool utf8) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if ((bytes.substr(0, 3) == kBom) != utf8) return "byte-order mark does not follow the host's encoding";
  if (utf8) bytes.remove_prefix(3);
  if (bytes.substr(0, 4) != "hd\r\n") return "the answer does not start with hd";
  if (bytes.substr(bytes.size() - 2) != "\r\n") return "the last record has no CR LF";
  if (bytes.find('\0') != std::string_view::npos) return "a NUL byte in the answer";
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find("\r\n", start);
    std::string_view line = bytes.substr(start, end - start);
    if (line.find_first_of("\r\n") != std::string_view::npos) return "a bare line break inside a record";
    for (std::size_t t = 0; t <= line.size();) {
      std::size_t e = line.find(' ', t);
      if (e == std::string_view::npos) e = line.size();
      std::string_view token = line.substr(t, e - t);
      // From a double quote on, a record holds the user's characters, not numbers: a
      // text record's ("...) and the font record's name (cn"$<name>, blanks and all).
      if (token.find('"') != std::string_view::npos) break;
      if (token == "INF" || token == "-INF" || token == "NAN") return "non-finite number: " + std::string(line);
      t = e + 1;
    }
    start = end + 2;
  }
  return {};
}

inline bool IsRefusal(std::u16string_view m) {
  return m == u"線分が選択されていませんので作図出来ません" || m == u"寸法の計算が出来ませんので作図出来ません" ||
         m == u"寸法が「0」になりますので作図出来ません" ||
         m == u"指定した線分に寸法属性がありません（寸法補助線ではない可能性が高い）ので作図出来ません";
}

// The settings as the dialog holds them, lines 1 to 22 of the file; texts
// through UTF-8, which the file is saved in (an unpaired surrogate becomes U+FFFD).
inline std::vector<std::string> DialogState(const kx52::MemoryForm& f) {
  std::vector<std::string> s;
  auto num = [&s](int v) { s.push_back(std::to_string(v)); };
  num(f.Window.Left());
  num(f.Window.Top());
  for (const auto* c : {&f.ComboBox1, &f.ComboBox2, &f.ComboBox3, &f.ComboBox4, &f.ComboBox5}) num(c->ItemIndex());
  for (const auto* e : {&f.Edit1, &f.Edit2, &f.Edit3, &f.Edit4, &f.Edit5, &f.Edit6, &f.Edit7, &f.Edit8, &f.Edit9}) {
    s.push_back(platform::EncodeUtf8(e->Text()));
  }
  num(f.RadioGroup1.ItemIndex());
  num(f.RadioGroup2.ItemIndex());
  for (const auto* c : {&f.CheckBox1, &f.CheckBox2, &f.CheckBox3, &f.CheckBox4}) num(c->Checked());
  return s;
}

inline void CheckRanges(const DimSettings& d) {
  auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
  if (!in(d.StartMark, 0, 11) || !in(d.EndMark, 0, 11)) Broken("an end mark outside 0..11 passed the checks");
  if (!in(d.TextType, 0, 10) || !in(d.Precision, 0, 8) || !in(d.Rounding, 0, 2)) Broken("a list index passed out of range");
  if (!in(d.ZeroDisplay, 0, 1) || !in(d.ValueUnit, 0, 1)) Broken("a radio index passed out of range");
  if (!(d.MarkScale > 0) || !(d.ArrowLength > 0 && d.ArrowLength <= 1000) || !(d.ArrowAngle > 0 && d.ArrowAngle < 180)) {
    Broken("a scale, arrow length or angle outside its range passed the checks");
  }
  if (!(d.ExtGap >= 0) || !(d.ExtOver >= 0) || !(d.ReverseOver >= 0)) Broken("a negative or NaN distance passed the checks");
}

// Writes the two files into `dir`, runs the tool once and checks the outcome.
// `roundTrip`: a confirmed run's saved settings must load back into the same dialog.
inline void RunAndCheck(const std::u16string& dir, std::string_view host, std::string_view settings, bool roundTrip) {
  const std::u16string hostFile = fuzzfiles::Join(dir, u"JWC_TEMP.TXT");
  const std::u16string datFile = fuzzfiles::Join(dir, u"g513.dat");
  fuzzfiles::Write(hostFile, host);
  fuzzfiles::Write(datFile, settings);
  const std::u16string exeDir = kx52::WithTrailingDelimiter(dir);

  kx52::MemoryForm form;
  std::vector<std::string> state;
  bool confirmed = false;
  GaibuOutcome outcome = GaibuOutcome::NotRun;
  {
    TForm1 tool(form.Controls(), exeDir);
    tool.FormShow();
    DimSettings ds = tool.ReadDimSettings();  // must be harmless before the checks too
    state = DialogState(form);
    tool.Button1Click();
    confirmed = form.Window.CloseRequested();
    if (confirmed) CheckRanges(ds);
    tool.FormClose();
    outcome = tool.LastOutcome;
  }
  auto messages = form.Messages();
  const std::string answer = fuzzfiles::Read(hostFile);
  const std::string saved = fuzzfiles::Read(datFile);

  if (!confirmed) {
    if (messages.size() != 1) Broken("a stopped validation showed " + std::to_string(messages.size()) + " messages");
    if (answer != host || saved != settings) Broken("a stopped validation changed a file");
  } else {
    bool utf8 = host.substr(0, 3) == "\xEF\xBB\xBF";
    if (outcome == GaibuOutcome::Drawn) {
      if (!messages.empty()) Broken("a drawn dimension showed a message");
      if (auto e = CheckAnswer(answer, utf8); !e.empty()) Broken(e);
    } else if (outcome == GaibuOutcome::Refused) {
      if (messages.size() != 1 || !IsRefusal(messages[0].text)) Broken("a refusal without its one message");
      if (answer != host) Broken("a refusal changed the host's file");
    } else {
      Broken("the construction neither drew nor refused");
    }
    if (saved.size() < 5 || saved.substr(0, 3) != "\xEF\xBB\xBF" || saved.substr(saved.size() - 2) != "\r\n") {
      Broken("the saved settings file is incomplete");
    }
    if (roundTrip) {
      kx52::MemoryForm again;
      TForm1 tool(again.Controls(), exeDir);
      tool.FormShow();
      if (DialogState(again) != state) Broken("the saved settings load back differently");
      tool.Button2Click();
      tool.FormClose();
    }
  }
  for (const auto& name : platform::memfs::List(dir)) {
    if (name != u"JWC_TEMP.TXT" && name != u"g513.dat") Broken("left behind: " + platform::EncodeUtf8(name));
  }
}

}  // namespace fuzzflow
