// Text from outside that is read without a table around it: amount texts ("1.5K", a saved gold
// amount) and the runner's command line. The first byte picks the reader:
//   even: the rest is an amount text for BigNumberUtility::ConvertStringToBigNumber;
//   odd:  the rest is a command line, its arguments separated by zero bytes.
// Every input either converts or is refused with a message; never a crash or an undefined operation.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/RunnerOptions.h"
#include "core/numbers/BigNumberUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0) {
        const Corvane::BigNumber number = Corvane::BigNumberUtility::ConvertStringToBigNumber(rest);
        // What converts can be written again.
        (void)Corvane::BigNumberUtility::ConvertBigNumberToString(number, 1000, (data[0] & 2) != 0);
        return 0;
    }
    std::vector<std::string> args;
    size_t start = 0;
    while (start <= rest.size()) {
        const size_t end = std::min(rest.find('\0', start), rest.size());
        args.emplace_back(rest.substr(start, end - start));
        start = end + 1;
    }
    Zandrel::App::RunnerOptions options;
    std::string error;
    if (Zandrel::App::ParseRunnerOptions(args, options, error)) {
        if (FramesToRun(options) < 0) std::abort();
    } else if (error.empty()) {
        std::abort(); // a refusal always says why
    }
    return 0;
}
