// A watcher of the exchange file's read, for a caller that explains a run
// (kx52-batch --explain): the reader tells it every line, after the line has
// done what it does to the model, and the model once the file is read.
//
// With a watcher the reader takes the same steps on every line as without
// one, so the model is the same; it only hands every line over whole instead
// of reading bare numbers ahead. The watcher is called on the thread that
// fills the model, in the file's order. Without one the reader pays a test of
// a null pointer per line and per number of a record that reads as 0.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/RecordTable.h"
#include "exchange/Tokenizer.h"

namespace jwwread {

// One line as the reader took it. The views last for the call only.
struct ReadLine {
  std::size_t number = 0;        // from 1, as an editor counts lines
  std::u16string_view text;      // decoded, without its line end
  const jwwtok::Tokens* tokens = nullptr;  // the line's tokens, as the record table saw them
  bool dimOpen = false;          // a dimension was open before the line
  jwwrec::Row row = jwwrec::Row::Ignore;  // what the line was (Classify)
  // The tokens that the reader read as a number and that gave 0 (Tokens::zeroReads);
  // for the number in a key ("lc5"), token 0.
  const std::vector<int>* zeroReads = nullptr;
  bool answerInAnsi = false;     // the answer is written in the ANSI code page (the file is no UTF-8)
  const TJGdata* model = nullptr;  // after the line
};

class ReadHook {
 public:
  virtual void Line(const ReadLine& line) = 0;
  // The model once the whole file is read (before anything else changes it).
  virtual void Finished(const TJGdata& model) = 0;

 protected:
  ~ReadHook() = default;
};

}  // namespace jwwread
