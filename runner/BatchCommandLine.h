// The command line of kx52-batch, in the app library: arguments in, exit code
// and the texts for standard output and standard error out (UTF-8), so that
// it can be tested without a process. The program's entry point around it is
// BatchProgramMain.cpp.
#pragma once

#include <string>
#include <vector>

namespace kx52 {

int RunBatchCommandLine(const std::vector<std::u16string>& args, std::string& out, std::string& err);

}  // namespace kx52
