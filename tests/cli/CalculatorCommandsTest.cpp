/*
 * Runs the calculator in-process for the ss, right and left commands and compares the printed text
 * in full, so numbering, the order of summands and line breaks all count.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/CalculatorCommandLine.h"

namespace {

TEST(CalculatorCommands, PerpendicularAndLocallySemiSimpleCommands) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // Two arrows 1>2 with (1,1) give the not-prehomogeneous message, yet the status stays 0. Width
    // 3 shows that wrapping may split a vector, here (0,1,0) after its first comma.
    const Case cases[] = {
        {{"--vertices", "2", "--arrows", "1>2", "--dim", "1,2", "generic", "ss"},
         "1: Generic (1,2)=(1,1)+(0,1)\n2: GenericSS (1,2)=2*(0,1)+(1,0)\n"},
        {{"--vertices", "3", "--arrows", "1>2,2>3", "--dim", "1,1,0", "right", "left"},
         "1: RPerpCtgry of (1,1,0)=(1,1,1),(0,1,0)\n2: LPerpCtgry of (1,1,0)=(1,0,0),(0,0,1)\n"},
        {{"--vertices", "2", "--arrows", "1>2,1>2", "--dim", "1,1", "left"},
         "1: Dimension (1,1) is not prehomogeneous\n"},
        {{"--vertices", "3", "--dim", "0,0,0", "--width", "3", "right"},
         "1: RPerpCtgry of (0,0,0)=(\n1,0,0),(0,\n1,0),(0,0,\n1)\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunCalculator(c.args, out, err), 0) << err.str();
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str(), "");
    }
}

}  // namespace
