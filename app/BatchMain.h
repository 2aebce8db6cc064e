// The command line of kx52-batch: arguments in, exit code and the texts for
// standard output and standard error out (UTF-8), so that it can be tested
// without a process.
#pragma once

#include <string>
#include <vector>

namespace kx52 {

int BatchMain(const std::vector<std::u16string>& args, std::string& out, std::string& err);

}  // namespace kx52
